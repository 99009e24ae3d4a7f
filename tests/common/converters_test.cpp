#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "oc_transceiver/conversions.h"
#include "oc_transceiver/flexbin.h"
#include "support/fixture.h"

namespace {

using converter = const char *(*)(yfw_map_ctx *, const yfw_node *, yfw_node *);

class ValueConverters : public ::testing::Test {
  protected:
    void SetUp() override { OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0; }
    void TearDown() override { OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0; }

    // The converter's answer for a native leaf holding value (nullptr: none).
    const char *convert(converter f, const char *value) {
        node_ = yfw_node{};
        node_.value = value;
        return f(request_.ctx(), &node_, request_.output());
    }

    Request request_{YFW_REQ_GET};
    yfw_node node_{};
};

struct value_case {
    const char *function;
    converter convert;
    const char *in;        // nullptr: the leaf has no value
    const char *expected;  // nullptr: no result
};

#define FN(f) #f, f

const value_case kValueCases[] = {
    {FN(oc_trans_power_decimal_to_str), "-250", "-2.50"},
    {FN(oc_trans_power_decimal_to_str), "1234", "12.34"},
    {FN(oc_trans_power_decimal_to_str), "5 dBm", "0.05"},
    {FN(oc_trans_power_decimal_to_str), "power", "0.00"},
    {FN(oc_trans_power_decimal_to_str), nullptr, nullptr},
    // What would not fit the buffer, or is no finite number, gives none.
    {FN(oc_trans_power_decimal_to_str), "1e300", nullptr},
    {FN(oc_trans_power_decimal_to_str), "1e999", nullptr},
    {FN(oc_convert_lbc_to_high), "1500", "1.50"},
    {FN(oc_convert_lbc_to_high), "-7", "-0.01"},
    {FN(oc_convert_lbc_to_high), "bias", "0.00"},
    {FN(oc_convert_lbc_to_high), nullptr, nullptr},
    {FN(oc_interval_to_high), "30", "30000000000"},
    {FN(oc_interval_to_high), "900s", "900000000000"},
    {FN(oc_interval_to_high), "interval", "0"},
    {FN(oc_interval_to_high), nullptr, nullptr},
    // Nanoseconds beyond 64 bits give none.
    {FN(oc_interval_to_high), "9223372036", "9223372036000000000"},
    {FN(oc_interval_to_high), "9223372037", nullptr},
    {FN(oc_interval_to_high), "-9223372037", nullptr},
    {FN(oc_interval_to_high), "99999999999999999999", nullptr},
    {FN(oc_interval_to_low), "30", nullptr},
};

TEST_F(ValueConverters, ConvertTheLeafValue) {
    for (const value_case &c : kValueCases) {
        SCOPED_TRACE(std::string(c.function) + "(" + (c.in ? c.in : "none") + ")");
        const char *got = convert(c.convert, c.in);
        if (c.expected)
            EXPECT_STREQ(got, c.expected);
        else
            EXPECT_EQ(got, nullptr);
    }
}

TEST_F(ValueConverters, PassThroughsGiveTheLeafsOwnValue) {
    for (converter f : {oc_trans_power_str_to_decimal, oc_convert_lbc_to_low}) {
        const char *value = "-2.50";
        EXPECT_EQ(convert(f, value), value);
        EXPECT_EQ(convert(f, nullptr), nullptr);
    }
}

// Nothing of an earlier text is left behind the terminator.
bool clear_behind_text(const char *buffer) {
    for (size_t i = strlen(buffer); i < OCT_VALUE_SIZE; ++i)
        if (buffer[i] != 0) return false;
    return true;
}

TEST_F(ValueConverters, EachCallReusesAndClearsTheConvertersBuffer) {
    const char *first = convert(oc_trans_power_decimal_to_str, "-123456");
    EXPECT_EQ(first, pwr_pm_str);
    EXPECT_STREQ(first, "-1234.56");
    EXPECT_EQ(convert(oc_trans_power_decimal_to_str, "100"), first);
    EXPECT_STREQ(first, "1.00");
    EXPECT_TRUE(clear_behind_text(pwr_pm_str));
    EXPECT_EQ(convert(oc_trans_power_decimal_to_str, nullptr), nullptr);
    EXPECT_STREQ(pwr_pm_str, "");
    EXPECT_TRUE(clear_behind_text(pwr_pm_str));

    // The bias current is read from a copy of the value in the same buffer.
    EXPECT_EQ(convert(oc_convert_lbc_to_high, "1500 microamperes"), lbc_data);
    EXPECT_STREQ(lbc_data, "1.50");
    EXPECT_TRUE(clear_behind_text(lbc_data));

    const char *interval = convert(oc_interval_to_high, "30");
    EXPECT_EQ(convert(oc_interval_to_high, "60"), interval);
    EXPECT_STREQ(interval, "60000000000");
    EXPECT_STREQ(lbc_data, "1.50");
}

TEST_F(ValueConverters, IntervalIsThirtySecondsWithoutFlexBin) {
    OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 1;
    for (const char *value : {"30", "900", "interval", static_cast<const char *>(nullptr)})
        EXPECT_STREQ(convert(oc_interval_to_high, value), "30000000000");
}

struct scaled_case {
    const char *text;
    int32_t digits;
    uint64_t expected;
};

const scaled_case kScaledCases[] = {
    {"7", 2, 700},
    {"7.5", 2, 750},
    {"7.25", 2, 725},
    {"7.125", 2, 712},
    {"7.000", 2, 700},
    {"", 2, 0},
    {"1931000.05", 2, 193100005},
    {"7.9", 0, 7},
    {"75", -1, 7},
    // The C library's tokens: leading dots are skipped, a run of dots splits once.
    {".5", 2, 500},
    {"7..5", 2, 750},
    {"...", 2, 0},
    // Exact far beyond 32 bits and double precision; saturated past 64 bits.
    {"4294967297", 0, 4294967297u},
    {"18446744073709551615", 0, UINT64_MAX},
    {"18446744073709551616", 0, UINT64_MAX},
    {"184467440737095517", 2, UINT64_MAX},
    {"1.5", 25, UINT64_MAX},
    {"7.12345678901234567890123", 2, 712},
    {"-7", 2, 0},
};

TEST(FloatStringToInt, ScalesTheDecimalText) {
    for (const scaled_case &c : kScaledCases) {
        char text[64];
        strcpy(text, c.text);
        EXPECT_EQ(float_string_to_int(text, c.digits), c.expected)
            << "\"" << c.text << "\" with " << c.digits << " digits";
    }
}

}  // namespace
