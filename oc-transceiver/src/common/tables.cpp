#include "oc_transceiver/table_lookup.h"

#include <safe_str_lib.h>

#include <cstring>

// Each table is written once as rows of (native, OpenConfig) and split into
// its two exported arrays, so that no row can slip out of line with its partner.
#define OCT_LOW(low, high) low,
#define OCT_HIGH(low, high) high,
#define OCT_TABLE(name, ROWS)                        \
    const char *name##_low_data[] = {ROWS(OCT_LOW)}; \
    const char *name##_high_data[] = {ROWS(OCT_HIGH)};

// clang-format off
#define FEC_MODE_ROWS(row)              \
    row("fec-enabled", "FEC_ENABLED")   \
    row("fec-disabled", "FEC_DISABLED")

#define OPER_FEC_MODE_ROWS(row)           \
    row("not-configured", "FEC_DISABLED") \
    row("standard", "FEC_ENABLED")        \
    row("disabled", "FEC_DISABLED")

#define FORM_FACTOR_ROWS(row)             \
    row("not-set", "NOT_SET")             \
    row("invalid", "INVALID")             \
    row("cpak", "OTHER")                  \
    row("cxp", "OTHER")                   \
    row("sfp-plus", "SFP_PLUS")           \
    row("qsfp-plus", "QSFP_PLUS")         \
    row("qsfp", "QSFP")                   \
    row("qsfp28", "QSFP28")               \
    row("sfp", "SFP")                     \
    row("cfp", "CFP")                     \
    row("cfp2", "CFP2")                   \
    row("cfp2-aco", "CFP2_ACO")           \
    row("cfp2", "CFP2")                   \
    row("cfp4", "CFP4")                   \
    row("xfp", "XFP")                     \
    row("x2", "X2")                       \
    row("qsfpdd", "OTHER")                \
    row("sfp28", "OTHER")                 \
    row("non-pluggable", "NON_PLUGGABLE") \
    row("other", "OTHER")

#define TRANS_PRESENT_ROWS(row) \
    row("true", "PRESENT")      \
    row("false", "NOT_PRESENT")

#define ETH_COMP_ROWS(row)                                 \
    row("optics-eth-not-set", "ETH_NOT_SET")               \
    row("optics-eth-10gbase-lrm", "ETH_10GBASE_LRM")       \
    row("optics-eth-10gbase-lr", "ETH_10GBASE_LR")         \
    row("optics-eth-10gbase-zr", "ETH_10GBASE_ZR")         \
    row("optics-eth-10gbase-er", "ETH_10GBASE_ER")         \
    row("optics-eth-10gbase-sr", "ETH_10GBASE_SR")         \
    row("optics-eth-40gbase-cr4", "ETH_40GBASE_CR4")       \
    row("optics-eth-40gbase-sr4", "ETH_40GBASE_SR4")       \
    row("optics-eth-40gbase-lr4", "ETH_40GBASE_LR4")       \
    row("optics-eth-40gbase-er4", "ETH_40GBASE_ER4")       \
    row("optics-eth-40gbase-psm4", "ETH_40GBASE_PSM4")     \
    row("optics-eth-4x10gbase-lr", "ETH_4X10GBASE_LR")     \
    row("optics-eth-4x10gbase-sr", "ETH_4X10GBASE_SR")     \
    row("optics-eth-100g-aoc", "ETH_100G_AOC")             \
    row("optics-eth-100g-acc", "ETH_100G_ACC")             \
    row("optics-eth-100gbase-sr10", "ETH_100GBASE_SR10")   \
    row("optics-eth-100gbase-sr4", "ETH_100GBASE_SR4")     \
    row("optics-eth-100gbase-lr4", "ETH_100GBASE_LR4")     \
    row("optics-eth-100gbase-er4", "ETH_100GBASE_ER4")     \
    row("optics-eth-100gbase-cwdm4", "ETH_100GBASE_CWDM4") \
    row("optics-eth-100gbase-clr4", "ETH_100GBASE_CLR4")   \
    row("optics-eth-100gbase-psm4", "ETH_100GBASE_PSM4")   \
    row("optics-eth-100gbase-cr4", "ETH_100GBASE_CR4")     \
    row("optics-eth-undefined", "ETH_UNDEFINED")           \
    row("optics-eth-10gbase", "ETH_UNDEFINED")             \
    row("optics-eth-40gbase-csr4", "ETH_UNDEFINED")        \
    row("optics-eth-40gbase-sr-bd", "ETH_UNDEFINED")       \
    row("optics-eth-40g-aoc", "ETH_UNDEFINED")             \
    row("optics-eth-100gbase-al", "ETH_UNDEFINED")         \
    row("optics-eth-100gbase-pl", "ETH_UNDEFINED")

#define CONN_TYPE_ROWS(row)                                   \
    row("optics-connect-or-not-set", "CONNECTOR_NOT_SET")     \
    row("optics-sc-connect-or", "SC_CONNECTOR")               \
    row("optics-lc-connect-or", "LC_CONNECTOR")               \
    row("optics-mpo-connect-or", "MPO_CONNECTOR")             \
    row("optics-aoc-connect-or", "AOC_CONNECTOR")             \
    row("optics-dac-connect-or", "DAC_CONNECTOR")             \
    row("optics-undefined-connect-or", "CONNECTOR_UNDEFINED")

#define SDH_COMP_ROWS(row)                           \
    row("optics-sonet-not-set", "SONET_UNDEFINED")   \
    row("optics-vsr2000-3r2", "VSR2000_3R2")         \
    row("optics-vsr2000-3r3", "VSR2000_3R3")         \
    row("optics-vsr2000-3r5", "VSR2000_3R5")         \
    row("optics-sonet-undefined", "SONET_UNDEFINED")

#define OTN_COMP_ROWS(row)                   \
    row("optics-not-set", "OTN_UNDEFINED")   \
    row("optics-p1l1-2d1", "P1L1_2D1")       \
    row("optics-p1s1-2d2", "P1S1_2D2")       \
    row("optics-p1l1-2d2", "P1L1_2D2")       \
    row("optics-4i1-9d1f", "OTN_UNDEFINED")  \
    row("optics-4l1-9c1f", "OTN_UNDEFINED")  \
    row("optics-4i1-2d1f", "OTN_UNDEFINED")  \
    row("optics-undefined", "OTN_UNDEFINED")
// clang-format on

OCT_TABLE(fec_mode, FEC_MODE_ROWS)
OCT_TABLE(oper_fec_mode, OPER_FEC_MODE_ROWS)
OCT_TABLE(form_factor, FORM_FACTOR_ROWS)
OCT_TABLE(trans_present, TRANS_PRESENT_ROWS)
OCT_TABLE(eth_comp, ETH_COMP_ROWS)
OCT_TABLE(conn_type, CONN_TYPE_ROWS)
OCT_TABLE(sdh_comp, SDH_COMP_ROWS)
OCT_TABLE(otn_comp, OTN_COMP_ROWS)

const char *property_name = "LCMODE";

int oct_safe_lib_compare(const char *value, const char *row, int *difference) {
    *difference = 1;
    if (!value || !row) return ESNULLP;
    if (strnlen(value, RSIZE_MAX_STR + 1) > RSIZE_MAX_STR) return ESLEMAX;
    return strcmp_s(value, RSIZE_MAX_STR, row, difference);
}
