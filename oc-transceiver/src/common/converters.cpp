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

// A double holds every integer of fifteen digits exactly.
constexpr size_t kExactDigits = 15;

// The integer that text holds whole: an optional sign and up to fifteen
// digits, nothing before or after them.
bool whole_integer(const char *text, bool *negative, uint64_t *magnitude) {
    *negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    size_t digits = 0;
    *magnitude = 0;
    for (; isdigit(static_cast<unsigned char>(text[digits])); ++digits) {
        if (digits == kExactDigits) return false;
        *magnitude = *magnitude * 10 + static_cast<uint64_t>(text[digits] - '0');
    }
    return digits != 0 && text[digits] == '\0';
}

uint64_t power_of_ten(int exponent) {
    uint64_t power = 1;
    for (; exponent > 0; --exponent) power *= 10;
    return power;
}

// A magnitude in units of 10^-places (places >= 2) to the nearest
// hundredth, as "%.2f" rounds the quotient the double division gives. Not
// where the quotient lies halfway between two hundredths: which way that
// rounds depends on the quotient's binary form.
bool nearest_hundredths(uint64_t magnitude, int places, uint64_t *hundredths) {
    uint64_t unit = power_of_ten(places - 2);
    uint64_t rest = magnitude % unit;
    if (unit > 1 && 2 * rest == unit) return false;
    *hundredths = magnitude / unit + (2 * rest > unit ? 1 : 0);
    return true;
}

// Writes "%.2f" of an integer text in units of 10^-places, exactly as the
// C library prints the double quotient: with its sign when the text has
// one, "-0.00" included. False where that cannot be done without printing.
bool write_exact_two_decimals(char *buffer, const char *text, int places) {
    bool negative;
    uint64_t magnitude, hundredths;
    if (!whole_integer(text, &negative, &magnitude) ||
        !nearest_hundredths(magnitude, places, &hundredths))
        return false;
    memset(buffer, 0, kValueSize);
    char *end = buffer;
    if (negative) *end++ = '-';
    end = oct_write_digits(end, hundredths / 100);
    *end++ = '.';
    *end++ = static_cast<char>('0' + hundredths / 10 % 10);
    *end = static_cast<char>('0' + hundredths % 10);
    return true;
}

// Writes value as "%ld" does.
void write_long(char *text, long value) {
    if (value < 0) *text++ = '-';
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    oct_write_digits(text, magnitude);
}

}  // namespace

char *oct_write_digits(char *text, uint64_t value) {
    char reversed[20];
    size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count != 0) *text++ = reversed[--count];
    *text = '\0';
    return text;
}

bool oct_copy_whole(const char *fn, char *buffer, const char *text) {
    if (yfw_strcpy_s(fn, buffer, kValueSize, text) == 0) return true;
    memset(buffer, 0, kValueSize);
    return false;
}

const char *oct_scaled_two_decimals(char *buffer, const char *text, int places) {
    if (write_exact_two_decimals(buffer, text, places)) return buffer;
    // strtod reads what "%lf" reads, and stays defined where the number overflows.
    double value = strtod(text, nullptr) / static_cast<double>(power_of_ten(places));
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
    return oct_value_of(in);
}

const char *oc_trans_power_decimal_to_str(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    memset(pwr_pm_str, 0, sizeof pwr_pm_str);
    if (!oct_value_of(in)) return nullptr;
    return oct_scaled_two_decimals(pwr_pm_str, in->value, 2);
}

const char *oc_convert_lbc_to_high(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    memset(lbc_data, 0, sizeof lbc_data);
    if (!oct_value_of(in)) return nullptr;
    if (!oct_copy_whole(__func__, lbc_data, in->value)) return nullptr;
    return oct_scaled_two_decimals(lbc_data, lbc_data, 3);
}

const char *oc_convert_lbc_to_low(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return oct_value_of(in);
}

const char *oc_interval_to_high(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    memset(interval_text, 0, sizeof interval_text);
    if (OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED) {
        write_long(interval_text, kFixedIntervalNanoseconds);
        return interval_text;
    }
    if (!oct_value_of(in)) return nullptr;
    // An interval whose nanoseconds do not fit 64 bits gives none.
    long seconds = strtol(in->value, nullptr, 10);
    if (seconds > LONG_MAX / kNanosecondsPerSecond || seconds < LONG_MIN / kNanosecondsPerSecond)
        return nullptr;
    write_long(interval_text, seconds * kNanosecondsPerSecond);
    return interval_text;
}

const char *oc_interval_to_low(yfw_map_ctx *, const yfw_node *, yfw_node *) { return nullptr; }

// ---- float_string_to_int ----
//
// Exact integer arithmetic throughout, with every step checked against 64
// bits. A negative integer part, or a text without any number, gives 0: no
// frequency is negative.

namespace {

bool times_ten(uint64_t *a) { return !__builtin_mul_overflow(*a, uint64_t{10}, a); }

bool add(uint64_t *a, uint64_t b) { return !__builtin_add_overflow(*a, b, a); }

// a times 10^exponent; a negative exponent divides and drops the remainder.
// Both loops end within twenty turns, whatever the exponent.
bool scale_by_ten(uint64_t *a, int32_t exponent) {
    for (; exponent > 0 && *a != 0; --exponent)
        if (!times_ten(a)) return false;
    for (; exponent < 0 && *a != 0; ++exponent) *a /= 10;
    return true;
}

// The value of the first `most` decimal digits of text, and how many there were.
bool leading_digits(const char *text, int32_t most, uint64_t *value, int32_t *count) {
    *value = 0;
    *count = 0;
    for (; *count < most && isdigit(static_cast<unsigned char>(text[*count])); ++*count)
        if (!times_ten(value) || !add(value, text[*count] - '0')) return false;
    return true;
}

bool is_negative(const char *text) {
    while (isspace(static_cast<unsigned char>(*text))) ++text;
    return *text == '-';
}

// The integer part: white space and a plus sign may lead, as for strtol.
bool integer_part(const char *text, int32_t digits, uint64_t *scaled) {
    while (isspace(static_cast<unsigned char>(*text))) ++text;
    if (*text == '+') ++text;
    int32_t count;
    return leading_digits(text, INT32_MAX, scaled, &count) && scale_by_ten(scaled, digits);
}

// The digits that begin the fraction count to `digits` places; the places
// beyond, and whatever follows the digits, are dropped.
bool fraction_part(const char *text, int32_t digits, uint64_t *scaled) {
    *scaled = 0;
    if (!text || digits <= 0) return true;
    int32_t count;
    return leading_digits(text, digits, scaled, &count) && scale_by_ten(scaled, digits - count);
}

}  // namespace

bool oct_scale_decimal(char *text, int32_t digits, uint64_t *result) {
    *result = 0;
    if (!text || !*text) return true;
    char *rest = nullptr;
    const char *integer = strtok_r(text, ".", &rest);
    if (!integer || is_negative(integer)) return true;
    uint64_t whole, fraction;
    if (!integer_part(integer, digits, &whole) ||
        !fraction_part(strtok_r(nullptr, ".", &rest), digits, &fraction) || !add(&whole, fraction))
        return false;
    *result = whole;
    return true;
}

uint64_t float_string_to_int(char *text, int32_t digits) {
    uint64_t scaled;
    return oct_scale_decimal(text, digits, &scaled) ? scaled : UINT64_MAX;
}
