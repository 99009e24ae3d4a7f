// The configured FEC mode of a terminal-device transceiver becomes the
// transceiver's config/fec-mode.
#include "native/fec_mode.h"
#include "oc_transceiver/conversions.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/table_lookup.h"
#include "oc_transceiver/xo.h"
#include "oc_transceiver/xo_entries.h"

namespace {

constexpr oct_identity_module kPlatformTypes = {
    kNsPlatformTypes, "YFW_NS_KELVRA_TELMOS_TERMINAL_DEVICE_CFG_OC_PLATFORM_TYPES"};

}  // namespace

// A transceiver whose name is no underscore transceiver name maps to
// nothing: its entry is skipped, so that its FEC mode never lands under
// another transceiver.
OCT_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_list_lvla_transceivers_transceiver(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        const char *ifname = nullptr;
        dovex status = oct_entry_leaf(ctx, "/transceivers/transceiver", "ifname", &ifname);
        if (status != DOVEX_OK) return status;
        if (!oc_transceiver_is_interface_new_optics(ifname)) return dovex{DOVEX_SUBTREE_SKIP};
        char component[kValueSize] = {};
        oc_transceiver_convert_opticsinterface_to_trans(ifname, component);
        OCT_TRACE(ctx, fn, "OC_TRANS: intf_name: %s, comp_name: %s", ifname, component);
        return oct_find_or_create_component(ctx, out, component);
    });
}

OCT_EXPORT dovex oc_trans_fec_mode_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!oct_config_gate_open(ctx)) return dovex{DOVEX_OK};
        return oct_add_identity_leaf(ctx, out, "/components/component/transceiver/config/fec-mode",
                                     oc_trans_eth_fec_mode_low_to_high(ctx, in, out), 0,
                                     kPlatformTypes);
    });
}

// Framed like a handler but without the argument check: its answer is a
// value, not a status, and its caller has checked the node.
OCT_EXPORT const char *oc_trans_eth_fec_mode_low_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                         yfw_node *) {
    const char *fn = __func__;
    oct_assert_ctx(ctx, fn);
    OCT_TRACE(ctx, fn, "Start");
    OCT_TRACE(ctx, fn, "FEC MODE Configured VALUE: %s ", oct_text(in->value));
    const char *identity = oct_lookup_high(kFecModeTable, in->value);
    if (identity)
        OCT_TRACE(ctx, fn, "FEC MODE Configured VALUE LOW:%s, HIGH: %s ", in->value, identity);
    OCT_TRACE(ctx, fn, "End");
    return identity;
}
