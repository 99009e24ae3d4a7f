/*
 * Checks the tables that translate native values to OpenConfig identities and back, first through
 * the shared row search and then through the converter functions that take data nodes. A lookup
 * goes to the high side, OpenConfig, or to the low side, native, and answers with the text from
 * the first equal row, or null when there is none. The converters are tried here without a node,
 * where they must answer null and leave the output node without children.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "oc_transceiver/table_lookup.h"
#include "support/fixture.h"

namespace {

// The operational FEC-mode rows, read through the shared row search with
// the framework's comparison, so that their content is checked here too.
constexpr oct_value_table kOperFecRows{oper_fec_mode_low_data, oper_fec_mode_high_data,
                                       std::size(oper_fec_mode_low_data), oct_framework_equal};

// One lookup in one direction. The value is what is searched for and may be null, which must find
// nothing.
struct lookup_case {
    const char *table_name;
    const oct_value_table *table;
    bool to_high;
    const char *value;
    const char *expected;  // nullptr: no row matches
};

// The two directions are not inverses, because several native values share an identity: qsfpdd and
// other both give OTHER, and OTHER goes back to cpak, the first row holding it. Moving rows within
// a table can therefore change what a native edit contains.
const lookup_case kLookupCases[] = {
    // Native to OpenConfig, down to each table's last row.
    {"form_factor", &kFormFactorTable, true, "cfp2", "CFP2"},
    {"form_factor", &kFormFactorTable, true, "qsfpdd", "OTHER"},
    {"form_factor", &kFormFactorTable, true, "cfp", "CFP"},
    {"form_factor", &kFormFactorTable, true, "other", "OTHER"},
    {"oper_fec_mode", &kOperFecRows, true, "not-configured", "FEC_DISABLED"},
    {"oper_fec_mode", &kOperFecRows, true, "standard", "FEC_ENABLED"},
    {"oper_fec_mode", &kOperFecRows, true, "disabled", "FEC_DISABLED"},
    {"eth_comp", &kEthCompTable, true, "optics-eth-40g-aoc", "ETH_UNDEFINED"},
    {"eth_comp", &kEthCompTable, true, "optics-eth-100gbase-pl", "ETH_UNDEFINED"},
    {"trans_present", &kTransPresentTable, true, "false", "NOT_PRESENT"},
    {"conn_type", &kConnTypeTable, true, "optics-undefined-connect-or", "CONNECTOR_UNDEFINED"},
    {"fec_mode", &kFecModeTable, true, "fec-disabled", "FEC_DISABLED"},
    {"sdh_comp", &kSdhCompTable, true, "optics-sonet-undefined", "SONET_UNDEFINED"},
    {"otn_comp", &kOtnCompTable, true, "optics-undefined", "OTN_UNDEFINED"},
    // OpenConfig to native: of repeated identities the first row wins.
    {"form_factor", &kFormFactorTable, false, "OTHER", "cpak"},
    {"form_factor", &kFormFactorTable, false, "CFP2", "cfp2"},
    {"eth_comp", &kEthCompTable, false, "ETH_UNDEFINED", "optics-eth-undefined"},
    {"otn_comp", &kOtnCompTable, false, "OTN_UNDEFINED", "optics-not-set"},
    {"sdh_comp", &kSdhCompTable, false, "SONET_UNDEFINED", "optics-sonet-not-set"},
    {"fec_mode", &kFecModeTable, false, "FEC_DISABLED", "fec-disabled"},
    {"trans_present", &kTransPresentTable, false, "PRESENT", "true"},
    // Exact and case-sensitive; no value gives none.
    {"form_factor", &kFormFactorTable, true, "CPAK", nullptr},
    {"trans_present", &kTransPresentTable, true, "True", nullptr},
    {"form_factor", &kFormFactorTable, true, "cfp2 ", nullptr},
    {"form_factor", &kFormFactorTable, true, "cf", nullptr},
    {"form_factor", &kFormFactorTable, false, "cpak", nullptr},
    {"conn_type", &kConnTypeTable, true, "", nullptr},
    {"fec_mode", &kFecModeTable, false, "", nullptr},
    {"otn_comp", &kOtnCompTable, true, nullptr, nullptr},
};

TEST(ValueTables, LookUpByFirstEqualRow) {
    for (const lookup_case &c : kLookupCases) {
        const char *got = c.to_high ? oct_lookup_high("tables_test", *c.table, c.value)
                                    : oct_lookup_low("tables_test", *c.table, c.value);
        // A null value is shown as (none), since a std::string cannot be built from a null
        // pointer.
        SCOPED_TRACE(std::string(c.table_name) + (c.to_high ? " to high: " : " to low: ") +
                     (c.value ? c.value : "(none)"));
        // No match has to be a null pointer; an empty text would not do.
        if (c.expected)
            EXPECT_STREQ(got, c.expected);
        else
            EXPECT_EQ(got, nullptr);
    }
}

// A converter handed no node has no value to look up, and writes nothing.
TEST(ValueTables, ConvertersGivenNoNodeAnswerNone) {
    using converter =
        const char *(*)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
// Expands to a braced pair, so that it can stand directly as an element of the array below. It is
// undefined again once the array is complete.
#define FN(f) \
    { #f, f }
    const std::pair<const char *, converter> converters[] = {
        FN(oc_trans_present_to_low),           FN(oc_trans_formfactor_to_low),
        FN(oc_trans_conntype_to_low),          FN(oc_trans_sdh_comp_code_to_low),
        FN(oc_trans_otn_comp_to_low),          FN(oc_trans_eth_comp_to_low),
        FN(oc_trans_eth_fec_mode_high_to_low), FN(oc_trans_present_to_high),
        FN(oc_trans_formfactor_to_high),       FN(oc_trans_conntype_to_high),
        FN(oc_trans_sdh_comp_code_to_high),    FN(oc_trans_otn_comp_to_high),
        FN(oc_trans_eth_comp_to_high),         FN(oc_trans_eth_fec_mode_low_to_high),
        FN(oc_convert_oper_fec_mode_to_high),
    };
#undef FN
    for (const auto &[name, convert] : converters) {
        // A new request for each converter, so that a child written by one of them is not blamed
        // on the next.
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        EXPECT_EQ(convert(r.ctx(), nullptr, out), nullptr) << name;
        EXPECT_EQ(out->child_count, 0u) << name;
    }
}

// The name is part of what clients send: a line card's mode is addressed as the property with this
// key.
TEST(ValueTables, PropertyNameIsTheLineCardMode) { EXPECT_STREQ(property_name, "LCMODE"); }

}  // namespace
