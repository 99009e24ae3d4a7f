#include "oc_transceiver/xo_entries.h"

#include <cstring>

#include "oc_transceiver/conversions.h"
#include "oc_transceiver/namespaces.h"

namespace {

constexpr uint32_t kFlagsChildEntry = 0x20;

// A list whose entries stand below a component, and the key a new entry is
// given: channels are created without their index (the lane's key leaf
// writes it), properties with their name.
struct component_list {
    const char *below;  // the list's path below its component
    const char *path;   // the list's absolute path
    const char *ns;
    const char *key;       // the key leaf
    const char *key_path;  // where a new entry's key is written; NULL: not written
};

constexpr component_list kChannels = {"/transceiver/physical-channels/channel", kChannelPath,
                                      kNsTransceiver, "index", nullptr};
constexpr component_list kProperties = {"/properties/property", kPropertyPath, kNsPlatform, "name",
                                        "/components/component/properties/property/name"};

// A new entry below an existing component becomes the current OpenConfig
// list node.
dovex add_child_entry(yfw_map_ctx *ctx, yfw_node *component, const component_list &list,
                      const char *key) {
    yfw_map_copy_trim_path_list_ctx(ctx, kComponentPath);
    dovex status =
        yfw_map_datatree_add_path_flagged(ctx, component, list.path, list.ns, nullptr, nullptr,
                                          &ctx->state->current_list_node, 1, kFlagsChildEntry);
    if (status == DOVEX_OK && list.key_path)
        status = yfw_map_datatree_add_path_flagged(ctx, component, list.key_path, list.ns, key,
                                                   nullptr, nullptr, 0, 0);
    yfw_map_free_trim_path_list_ctx(ctx);
    return status;
}

dovex add_component(yfw_map_ctx *ctx, yfw_node *out, const char *name, yfw_node **component) {
    dovex status = yfw_map_datatree_add_path_flagged(ctx, out, kComponentPath, kNsPlatform, nullptr,
                                                     nullptr, component, 1, 0);
    if (status != DOVEX_OK) return status;
    return yfw_map_datatree_add_path_flagged(ctx, out, "/components/component/name", kNsPlatform,
                                             name, nullptr, nullptr, 0, 0);
}

dovex find_or_add_child_entry(yfw_map_ctx *ctx, yfw_node *out, const char *component,
                              const component_list &list, const char *key) {
    yfw_node *entry = nullptr;
    if (yfw_map_search_list(ctx, out, &entry, kComponentPath, component, "name", kNsPlatform) !=
        DOVEX_OK) {
        dovex status = add_component(ctx, out, component, &entry);
        if (status != DOVEX_OK) return status;
        return add_child_entry(ctx, entry, list, key);
    }
    yfw_node *child = nullptr;
    if (yfw_map_search_list(ctx, entry, &child, list.below, key, list.key, nullptr) == DOVEX_OK) {
        ctx->state->current_list_node = child;
        return DOVEX_OK;
    }
    return add_child_entry(ctx, entry, list, key);
}

}  // namespace

dovex oct_find_or_create_component(yfw_map_ctx *ctx, yfw_node *out, const char *name) {
    return yfw_map_search_or_add_list(ctx, out, &ctx->state->current_list_node, kComponentPath,
                                      name, "name", kNsPlatform);
}

// The prefix names the entry asked for even when making it failed, so that
// after the failure it points at that entry rather than at the one before.
dovex oct_find_or_create_channel(yfw_map_ctx *ctx, yfw_node *out, const char *component,
                                 const char *index) {
    dovex status = find_or_add_child_entry(ctx, out, component, kChannels, index);
    yfw_map_copy_trim_path_list_ctx(ctx, kChannelPath);
    return status;
}

dovex oct_find_or_create_property(yfw_map_ctx *ctx, yfw_node *out, const char *component,
                                  const char *name) {
    dovex status = find_or_add_child_entry(ctx, out, component, kProperties, name);
    yfw_map_copy_trim_path_list_ctx(ctx, kPropertyPath);
    return status;
}

dovex oct_add_identity_leaf(yfw_map_ctx *ctx, yfw_node *out, const char *path, const char *value,
                            uint32_t flags, const oct_identity_module &module) {
    yfw_node *leaf = nullptr;
    dovex status = yfw_map_datatree_add_path_flagged(ctx, out, path, kNsTransceiver, value, nullptr,
                                                     &leaf, 0, flags);
    if (!leaf) return status;
    ame_named_free(leaf->identity_ns);
    leaf->identity_ns = yfw_strdup(module.ns, module.alloc_tag);
    leaf->flags |= YFW_F_IDENTITY_NS;
    return status;
}

dovex oct_entry_leaf(yfw_map_ctx *ctx, const char *list_path, const char *leaf,
                     const char **value) {
    *value = nullptr;
    return yfw_map_get_node_info(ctx, list_path, leaf, value);
}

dovex oct_add_twins(yfw_map_ctx *ctx, yfw_node *out, const oct_leaf_twins &paths, const char *ns,
                    const char *value, uint32_t flags) {
    const char *const wanted[] = {
        paths.plain,
        oct_config_gate_open(ctx) ? paths.config : nullptr,
        oct_wants_state(ctx) ? paths.state : nullptr,
    };
    dovex status = DOVEX_OK;
    for (const char *path : wanted) {
        if (!path) continue;
        status = yfw_map_datatree_add_path_flagged(ctx, out, path, ns, value, nullptr, nullptr, 0,
                                                   flags);
        if (status != DOVEX_OK) break;
    }
    return status;
}

dovex oct_optics_port_component(yfw_map_ctx *ctx, const char *fn, const char *port_path,
                                char (&component)[kValueSize]) {
    const char *port = nullptr;
    dovex status = oct_entry_leaf(ctx, port_path, "name", &port);
    if (status != DOVEX_OK) return status;
    // The lanes of a port find the name their port converted just before.
    if (!oct_optics_component(port, component)) return DOVEX_SUBTREE_SKIP;
    OCT_TRACE(ctx, fn, "OC_TRANS: intf_name: %s, comp_name: %s", port, component);
    return DOVEX_OK;
}

dovex oct_optics_lane_channel(yfw_map_ctx *ctx, const char *fn, const char *port_path,
                              const char *lane_path, yfw_node *out) {
    if (!oct_wants_state(ctx)) {
        const char *port = nullptr;
        return oct_entry_leaf(ctx, port_path, "name", &port);
    }
    char component[kValueSize] = {};
    dovex status = oct_optics_port_component(ctx, fn, port_path, component);
    if (status != DOVEX_OK) return status;
    const char *lane = nullptr;
    if (oct_entry_leaf(ctx, lane_path, "number", &lane) != DOVEX_OK || !lane)
        return dovex{DOVEX_SUBTREE_SKIP};
    return oct_find_or_create_channel(ctx, out, component, lane);
}

bool oct_optics_component(const char *name, char (&component)[kValueSize]) {
    // The last name converted, and its component; none while empty.
    static char last_name[kValueSize];
    static char last_component[kValueSize];
    if (!name) return false;
    if (last_component[0] && strcmp(name, last_name) == 0) {
        memcpy(component, last_component, kValueSize);
        return true;
    }
    if (oc_transceiver_convert_interface_to_trans(name, component) != 0) return false;
    if (strlen(name) < kValueSize) {
        memcpy(last_name, name, strlen(name) + 1);
        memcpy(last_component, component, kValueSize);
    }
    return true;
}
