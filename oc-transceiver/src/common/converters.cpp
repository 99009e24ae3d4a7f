#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "oc_transceiver/conversions.h"
#include "oc_transceiver/decimals.h"
#include "oc_transceiver/flexbin.h"
#include "oc_transceiver/frame.h"

char pwr_pm_str[kValueSize];
char lbc_data[kValueSize];

namespace {

char interval_text[kValueSize];

constexpr long kNanosecondsPerSecond = 1000000000L;
constexpr long kFixedIntervalNanoseconds = 30 * kNanosecondsPerSecond;

const char *value_of(const yfw_node *in) { return in ? in->value : nullptr; }

}  // namespace

const char *oct_scaled_two_decimals(char *buffer, const char *text, double divisor) {
    // strtod reads what "%lf" reads, and stays defined where the number overflows.
    double value = strtod(text, nullptr) / divisor;
    memset(buffer, 0, kValueSize);
    if (!std::isfinite(value)) return nullptr;
    int length = snprintf(buffer, kValueSize, "%.2f", value);
    if (length < 0 || static_cast<size_t>(length) >= kValueSize) {
        memset(buffer, 0, kValueSize);
        return nullptr;
    }
    return buffer;
}

const char *oc_trans_power_str_to_decimal(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return value_of(in);
}

const char *oc_trans_power_decimal_to_str(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    memset(pwr_pm_str, 0, sizeof pwr_pm_str);
    if (!value_of(in)) return nullptr;
    return oct_scaled_two_decimals(pwr_pm_str, in->value, 100.0);
}

const char *oc_convert_lbc_to_high(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    memset(lbc_data, 0, sizeof lbc_data);
    if (!value_of(in)) return nullptr;
    yfw_strcpy_s(__func__, lbc_data, sizeof lbc_data, in->value);
    return oct_scaled_two_decimals(lbc_data, lbc_data, 1000.0);
}

const char *oc_convert_lbc_to_low(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return value_of(in);
}

const char *oc_interval_to_high(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    memset(interval_text, 0, sizeof interval_text);
    if (OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED) {
        snprintf(interval_text, sizeof interval_text, "%ld", kFixedIntervalNanoseconds);
        return interval_text;
    }
    if (!value_of(in)) return nullptr;
    // An interval whose nanoseconds do not fit 64 bits gives none.
    long seconds = strtol(in->value, nullptr, 10);
    if (seconds > LONG_MAX / kNanosecondsPerSecond || seconds < LONG_MIN / kNanosecondsPerSecond)
        return nullptr;
    snprintf(interval_text, sizeof interval_text, "%ld", seconds * kNanosecondsPerSecond);
    return interval_text;
}

const char *oc_interval_to_low(yfw_map_ctx *, const yfw_node *, yfw_node *) { return nullptr; }

// ---- float_string_to_int ----
//
// Exact integer arithmetic throughout. A result beyond 64 bits saturates at
// UINT64_MAX, so that it reads as out of range rather than wrapping to a
// plausible small frequency. A negative integer part, or a text without any
// number, gives 0: no frequency is negative.

namespace {

constexpr uint64_t kSaturated = UINT64_MAX;

uint64_t add_saturating(uint64_t a, uint64_t b) { return a > kSaturated - b ? kSaturated : a + b; }

uint64_t times_ten_saturating(uint64_t a) { return a > kSaturated / 10 ? kSaturated : a * 10; }

// a times 10^exponent; a negative exponent divides and drops the remainder.
// Both loops end within twenty turns, whatever the exponent.
uint64_t scale_by_ten(uint64_t a, int32_t exponent) {
    for (; exponent > 0 && a != 0 && a != kSaturated; --exponent) a = times_ten_saturating(a);
    for (; exponent < 0 && a != 0; ++exponent) a /= 10;
    return a;
}

// The value of the first `most` decimal digits of text, and how many there were.
uint64_t leading_digits(const char *text, int32_t most, int32_t *count) {
    uint64_t value = 0;
    *count = 0;
    for (; *count < most && isdigit(static_cast<unsigned char>(text[*count])); ++*count)
        value = add_saturating(times_ten_saturating(value), text[*count] - '0');
    return value;
}

// The integer part: white space and a plus sign may lead, as for strtol.
bool integer_part(const char *text, int32_t digits, uint64_t *scaled) {
    while (isspace(static_cast<unsigned char>(*text))) ++text;
    if (*text == '-') return false;
    if (*text == '+') ++text;
    int32_t count;
    *scaled = scale_by_ten(leading_digits(text, INT32_MAX, &count), digits);
    return true;
}

// The fraction counts to `digits` places; the places beyond are dropped.
uint64_t fraction_part(const char *text, int32_t digits) {
    if (!text || digits <= 0) return 0;
    int32_t count;
    uint64_t value = leading_digits(text, digits, &count);
    return scale_by_ten(value, digits - count);
}

}  // namespace

uint64_t float_string_to_int(char *text, int32_t digits) {
    if (!text || !*text) return 0;
    char *rest = nullptr;
    const char *integer = strtok_r(text, ".", &rest);
    uint64_t scaled;
    if (!integer || !integer_part(integer, digits, &scaled)) return 0;
    return add_saturating(scaled, fraction_part(strtok_r(nullptr, ".", &rest), digits));
}
