#include "oc_transceiver/xo_entries.h"

#include "oc_transceiver/namespaces.h"

namespace {

constexpr char kChannelBelowComponent[] = "/transceiver/physical-channels/channel";
constexpr uint32_t kFlagsChildEntry = 0x20;

// A new channel below an existing component. Channels are created without
// their index: the lane's key leaf writes it.
dovex add_channel(yfw_map_ctx *ctx, yfw_node *component) {
    yfw_map_copy_trim_path_list_ctx(ctx, kComponentPath);
    dovex status = yfw_map_datatree_add_path_flagged(
        ctx, component, kChannelPath, kNsTransceiver, nullptr, nullptr,
        &ctx->state->current_list_node, 1, kFlagsChildEntry);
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

dovex find_or_add_channel(yfw_map_ctx *ctx, yfw_node *out, const char *component,
                          const char *index) {
    yfw_node *entry = nullptr;
    if (yfw_map_search_list(ctx, out, &entry, kComponentPath, component, "name", kNsPlatform) !=
        DOVEX_OK) {
        dovex status = add_component(ctx, out, component, &entry);
        if (status != DOVEX_OK) return status;
        return add_channel(ctx, entry);
    }
    yfw_node *channel = nullptr;
    if (yfw_map_search_list(ctx, entry, &channel, kChannelBelowComponent, index, "index",
                            nullptr) == DOVEX_OK) {
        ctx->state->current_list_node = channel;
        return DOVEX_OK;
    }
    return add_channel(ctx, entry);
}

}  // namespace

dovex oct_find_or_create_component(yfw_map_ctx *ctx, yfw_node *out, const char *name) {
    return yfw_map_search_or_add_list(ctx, out, &ctx->state->current_list_node, kComponentPath,
                                      name, "name", kNsPlatform);
}

dovex oct_find_or_create_channel(yfw_map_ctx *ctx, yfw_node *out, const char *component,
                                 const char *index) {
    dovex status = find_or_add_channel(ctx, out, component, index);
    if (status == DOVEX_OK) yfw_map_copy_trim_path_list_ctx(ctx, kChannelPath);
    return status;
}

void oct_tag_identity(yfw_node *leaf, const char *ns, const char *alloc_tag) {
    if (!leaf) return;
    ame_named_free(leaf->identity_ns);
    leaf->identity_ns = yfw_strdup(ns, alloc_tag);
    leaf->flags |= YFW_F_IDENTITY_NS;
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
