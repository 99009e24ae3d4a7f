// Optics ports become transceiver components, their lanes physical
// channels; inventory values are converted on the way.
#include <cstdio>
#include <cstring>

#include "native/optics_oper.h"
#include "oc_transceiver/conversions.h"
#include "oc_transceiver/decimals.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/table_lookup.h"
#include "oc_transceiver/xo.h"
#include "oc_transceiver/xo_entries.h"

namespace {

constexpr char kPortPath[] = "/optics-oper/optics-ports/optics-port";
constexpr char kLanePath[] = "/optics-oper/optics-ports/optics-port/optics-lanes/optics-lane";
constexpr oct_identity_module kTransportTypes = {
    kNsTransportTypes, "YFW_NS_KELVRA_TELMOS_CONTROLLER_OPTICS_OPER_OC_OPT_TYPES"};
constexpr uint32_t kLeafFlags = 1;

// A lane quantity in hundredths, written with two decimals.
dovex add_hundredths(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out, const char *path) {
    char text[kValueSize] = {};
    const char *value = oct_has_value(in) ? oct_scaled_two_decimals(text, in->value, 100.0) : "";
    return oct_add_leaf(ctx, out, path, kNsTransceiver, value, kLeafFlags);
}

// Writes the native value at path tagged as an identity, then gives the
// OpenConfig identity the table has for it; the caller's second add of the
// same leaf replaces the value and keeps the tag.
const char *identity_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out, const char *path,
                             const oct_value_table &table) {
    if (!oct_has_value(in)) return nullptr;
    oct_add_identity_leaf(ctx, out, path, in->value, kLeafFlags, kTransportTypes);
    return oct_lookup_high(table, in->value);
}

bool begins_with_six_digits(const char *text) {
    for (int i = 0; i < 6; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

OCT_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_list_lvla_opticsoper_opticsports_opticsport(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        char component[kValueSize] = {};
        dovex status = oct_optics_port_component(ctx, fn, kPortPath, component);
        if (status != DOVEX_OK || !oct_wants_state(ctx)) return status;
        return oct_find_or_create_component(ctx, out, component);
    });
}

OCT_EXPORT dovex oc_trans_opticslane_state_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                   yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        char component[kValueSize] = {};
        dovex status = oct_optics_port_component(ctx, fn, kPortPath, component);
        if (status != DOVEX_OK || !oct_wants_state(ctx)) return status;
        const char *lane = nullptr;
        if (oct_entry_leaf(ctx, kLanePath, "number", &lane) != DOVEX_OK || !lane)
            return dovex{DOVEX_SUBTREE_SKIP};
        return oct_find_or_create_channel(ctx, out, component, lane);
    });
}

OCT_EXPORT dovex oc_trans_opticslane_state_index_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                         yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return oct_add_twins(ctx, out, kChannelIndexTwins, kNsTransceiver, in->value, kLeafFlags);
    });
}

OCT_EXPORT dovex oc_trans_lbc_instant_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return add_hundredths(ctx, in, out,
                              "/components/component/transceiver/physical-channels/channel/state/"
                              "laser-bias-current/instant");
    });
}

OCT_EXPORT dovex oc_trans_outpower_instant_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                   yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return add_hundredths(ctx, in, out,
                              "/components/component/transceiver/physical-channels/channel/state/"
                              "output-power/instant");
    });
}

OCT_EXPORT dovex oc_trans_inpower_instant_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                  yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return add_hundredths(ctx, in, out,
                              "/components/component/transceiver/physical-channels/channel/state/"
                              "input-power/instant");
    });
}

// Lane frequency in 100 MHz units, as a whole number of MHz.
OCT_EXPORT dovex oc_trans_lane_outfreq_to_phychan_outfreq(yfw_map_ctx *ctx, const yfw_node *in,
                                                          yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        char text[kValueSize] = {};
        yfw_strcpy_s(fn, text, sizeof text, in->value ? in->value : "");
        OCT_TRACE(ctx, fn, "SIL: Native Frequency = %s * 100MHZ", text);
        unsigned long long mhz = float_string_to_int(text, 2);
        snprintf(text, sizeof text, "%llu", mhz);
        OCT_TRACE(ctx, fn, "SIL: Termial-Device Frequency = %s * 1MHZ", text);
        return oct_add_leaf(
            ctx, out,
            "/components/component/transceiver/physical-channels/channel/state/output-frequency",
            kNsTransceiver, text, kLeafFlags);
    });
}

OCT_EXPORT const char *oc_trans_conntype_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    return identity_to_high(ctx, in, out, OCT_CONNECTOR_TYPE, kConnTypeTable);
}

OCT_EXPORT const char *oc_trans_otn_comp_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    return identity_to_high(ctx, in, out, OCT_OTN_CODE, kOtnCompTable);
}

OCT_EXPORT const char *oc_trans_sdh_comp_code_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                      yfw_node *out) {
    return identity_to_high(ctx, in, out, OCT_SONET_CODE, kSdhCompTable);
}

OCT_EXPORT const char *oc_trans_eth_comp_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    return identity_to_high(ctx, in, out, OCT_ETHERNET_CODE, kEthCompTable);
}

OCT_EXPORT const char *oc_trans_formfactor_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                   yfw_node *out) {
    return identity_to_high(ctx, in, out, OCT_FORM_FACTOR, kFormFactorTable);
}

OCT_EXPORT const char *oc_trans_present_to_high(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return oct_has_value(in) ? oct_lookup_high(kTransPresentTable, in->value) : nullptr;
}

// YYMMDD... becomes 20YY-MM-DDT00:00:00Z+00:00 in place. A text that does not
// begin with six digits is no date and becomes empty.
OCT_EXPORT void oc_trans_date_code_conversion(char *date) {
    char copy[kValueSize] = {};
    yfw_strcpy_s(__func__, copy, sizeof copy, date);
    if (!begins_with_six_digits(copy)) {
        date[0] = '\0';
        return;
    }
    snprintf(date, kValueSize, "20%c%c-%c%c-%c%cT00:00:00Z+00:00", copy[0], copy[1], copy[2],
             copy[3], copy[4], copy[5]);
}
