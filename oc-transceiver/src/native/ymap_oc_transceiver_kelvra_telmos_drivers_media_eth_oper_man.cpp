// The operational FEC mode of the Ethernet controller on a transceiver's
// port becomes the transceiver's state/fec-mode.
#include "native/fec_mode.h"
#include "oc_transceiver/conversions.h"
#include "oc_transceiver/flexbin_rule.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/table_lookup.h"
#include "oc_transceiver/xo.h"
#include "oc_transceiver/xo_entries.h"

namespace {

constexpr char kInterfacePath[] = "/ethernet-interface/interfaces/interface";
constexpr oct_identity_module kPlatformTypes = {
    kNsPlatformTypes, "YFW_NS_KELVRA_TELMOS_DRIVERS_MEDIA_ETH_OPER_OC_PLATFORM_TYPES"};

// On routers with flex-bin intervals an interface that maps to no
// transceiver fails the whole walk; elsewhere such an interface is passed
// over. Skipping the entry keeps its fec leaf from landing under the
// transceiver of an earlier interface.
dovex unmapped_interface(dovex failure) {
    return oct_router_keeps_flexbin() ? failure : dovex{DOVEX_SUBTREE_SKIP};
}

}  // namespace

OCT_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_list_lvla_ethernetinterface_interfaces_interface(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        const char *interface = nullptr;
        dovex status = oct_entry_leaf(ctx, kInterfacePath, "interface-name", &interface);
        if (status != DOVEX_OK) return unmapped_interface(status);
        char component[kValueSize] = {};
        uint32_t converted =
            oc_transceiver_convert_media_eth_interface_to_trans(interface, component);
        if (converted != 0) return unmapped_interface(converted);
        OCT_TRACE(ctx, fn, "OC_TRANS: intf_name: %s, comp_name: %s", interface, component);
        return oct_find_or_create_component(ctx, out, component);
    });
}

OCT_EXPORT dovex oc_trans_state_fec_mode_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        const char *identity = oc_convert_oper_fec_mode_to_high(ctx, in, out);
        OCT_TRACE(ctx, fn, "ETHERNET FEC MODE: Values : low data: %s high data: %s",
                  oct_text(in->value), oct_text(identity));
        return oct_add_identity_leaf(ctx, out, "/components/component/transceiver/state/fec-mode",
                                     identity, 0, kPlatformTypes);
    });
}

// An interface that reports no FEC mode runs without FEC. The rows are
// compared through the safe string library, and each comparison is traced
// with what the library answered.
OCT_EXPORT const char *oc_convert_oper_fec_mode_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                        yfw_node *) {
    const char *fn = __func__;
    if (!oct_has_value(in)) {
        OCT_TRACE(ctx, fn, "FEC MODE VALUE LOW is NULL");
        return oper_fec_mode_high_data[0];
    }
    for (size_t i = 0; i < std::size(oper_fec_mode_low_data); ++i) {
        const char *row = oper_fec_mode_low_data[i];
        int difference = 1;
        int result = oct_safe_lib_compare(in->value, row, &difference);
        OCT_TRACE(ctx, fn, "OC_TRA : i %d FEC MODE %s ret %d ind %d", static_cast<int>(i), row,
                  result, difference);
        if (result == 0 && difference == 0) {
            OCT_TRACE(ctx, fn, "FEC MODE VALUE LOW:%s, HIGH: %s ", row, oper_fec_mode_high_data[i]);
            return oper_fec_mode_high_data[i];
        }
    }
    return nullptr;
}
