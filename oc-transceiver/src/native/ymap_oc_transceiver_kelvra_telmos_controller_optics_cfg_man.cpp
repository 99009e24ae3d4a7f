// Configured optics lanes of an Optics interface become the physical
// channels of its transceiver, with their index and description.
#include "native/optics_cfg.h"
#include "oc_transceiver/conversions.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"
#include "oc_transceiver/xo_entries.h"

namespace {

constexpr char kLanePath[] =
    "/interface-configurations/interface-configuration/optics/optics-lanes/optics-lane";
constexpr uint32_t kLeafFlags = 1;

}  // namespace

dovex oct_interface_component(yfw_map_ctx *ctx, const char **name, char (&component)[kValueSize]) {
    component[0] = '\0';
    dovex status = oct_entry_leaf(ctx, kInterfaceConfigurationPath, "interface-name", name);
    // The lanes of an interface find the name their interface converted.
    if (status == DOVEX_OK) oct_optics_component(*name, component);
    return status;
}

// A lane that maps to no channel is skipped with its leaves, so that they
// never land under the channel of another interface or lane.
OCT_EXPORT dovex oc_trans_opticslane_cfg_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        const char *interface = nullptr;
        char component[kValueSize];
        dovex status = oct_interface_component(ctx, &interface, component);
        if (status != DOVEX_OK) return status;
        if (!component[0]) return dovex{DOVEX_SUBTREE_SKIP};
        OCT_TRACE(ctx, fn, "OC_TRANS: intf_name: %s, comp_name: %s", interface, component);
        const char *lane = nullptr;
        if (oct_entry_leaf(ctx, kLanePath, "index", &lane) != DOVEX_OK || !lane)
            return dovex{DOVEX_SUBTREE_SKIP};
        return oct_find_or_create_channel(ctx, out, component, lane);
    });
}

OCT_EXPORT dovex oc_trans_lane_desc_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        static constexpr oct_leaf_twins kDescription = {
            nullptr,
            "/components/component/transceiver/physical-channels/channel/config/description",
            "/components/component/transceiver/physical-channels/channel/state/description"};
        return oct_add_twins(ctx, out, kDescription, kNsTransceiver, in->value, kLeafFlags);
    });
}

OCT_EXPORT dovex oc_trans_opticslane_cfg_index_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                       yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return oct_add_twins(ctx, out, kChannelIndexTwins, kNsTransceiver, in->value, kLeafFlags);
    });
}
