// Which interface-configuration entries are walked below, and the hand-over
// of their optics configuration.
#include "native/optics_cfg.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

namespace {

// The entry's optics configuration, or none; a child without tag ends the
// search as if there were none.
const yfw_node *optics_child(yfw_map_ctx *ctx, const char *fn, const yfw_node *entry) {
    if (!oct_has_children_flag(entry)) return nullptr;
    for (uint32_t i = 0; i < entry->child_count; ++i) {
        const yfw_node *child = &entry->children[i];
        if (!child->tag) {
            OCT_ERROR(ctx, fn, "Tag name is not available!");
            return nullptr;
        }
        if (yfw_map_do_these_match(child->tag, "optics")) return child;
    }
    return nullptr;
}

}  // namespace

// An entry of another interface is walked for its augments. An Optics
// interface entry is walked only for its optics configuration; without one
// it holds nothing that maps, and it is dropped with its subtree.
OCT_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_list_lvla_interfaceconfigurations_interfaceconfiguration(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        const char *interface = nullptr;
        char component[kValueSize];
        dovex status = oct_interface_component(ctx, &interface, component);
        if (status != DOVEX_OK || !component[0]) return status;
        OCT_TRACE(ctx, fn, "OCOP: intf_name: %s, comp_name: %s", interface, component);
        if (!oct_children_of(in).readable) {
            OCT_ERROR(ctx, fn, "Failed to get subtrees!");
            return dovex{DOVEX_MALFORMED_SUBTREE};
        }
        if (optics_child(ctx, fn, in)) return dovex{DOVEX_OK};
        OCT_TRACE(ctx, fn, "comp_name: %s reduced", component);
        return dovex{DOVEX_SUBTREE_SKIP};
    });
}

OCT_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations_interfaceconfiguration_parse_augments(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!yfw_map_do_these_match(kNsOpticsCfg, in->ns)) return dovex{DOVEX_OK};
        return ymap_xo_oc_transceiver_kelvratelmoscontrolleropticscfg_augment_lvla_interface_configuration(
            ctx, in, out);
    });
}
