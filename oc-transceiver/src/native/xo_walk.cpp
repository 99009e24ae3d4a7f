// The one walker of native trees. It descends a native container or list
// entry by the rows of its model, keeps the framework's node hierarchy,
// current list node and output-list context in step, and calls each row's
// handler; the handlers write the OpenConfig output.
#include "oc_transceiver/xo.h"

namespace {

bool is_key(const xo_row &list, const char *tag) {
    if (list.kind != xo_kind::list) return false;
    for (const char *const *k = list.keys; *k; ++k)
        if (yfw_map_do_these_match(tag, *k)) return true;
    return false;
}

const xo_row *known_child(const xo_row &row, const char *tag) {
    for (const xo_row *const *c = row.children; *c; ++c)
        if (yfw_map_do_these_match(tag, (*c)->tag)) return *c;
    return nullptr;
}

bool may_dispatch(yfw_map_ctx *ctx, const xo_row &row) {
    return !row.module->operational || oct_wants_state(ctx);
}

dovex walk_leaf(yfw_map_ctx *ctx, const xo_row &leaf, bool key, const yfw_node *node,
                yfw_node *out) {
    if (key) oct_mark_key(node);
    return oct_framed(ctx, leaf.name, node, out, [&] {
        if ((node->flags2 & YFW_F2_ERROR) && node->kind == YFW_KIND_XPATH_ERROR) {
            OCT_TRACE(ctx, leaf.name, "got xpath error node ");
            ctx->state->flags |= YFW_STATE_XPATH_ERROR;
        }
        return leaf.handler(ctx, node, out);
    });
}

dovex walk_node(yfw_map_ctx *ctx, const xo_row &row, const yfw_node *node, yfw_node *out);

dovex dispatch(yfw_map_ctx *ctx, const xo_row &parent, const yfw_node *child, yfw_node *out) {
    if (!child->tag) {
        OCT_ERROR(ctx, parent.name, "Tag name is not available!");
        return DOVEX_MALFORMED_SUBTREE;
    }
    const xo_row *row = known_child(parent, child->tag);
    if (row && may_dispatch(ctx, *row)) {
        if (row->kind == xo_kind::leaf)
            return walk_leaf(ctx, *row, is_key(parent, child->tag), child, out);
        // Only a list entry may be dropped; a container's skip is a failure.
        dovex status = walk_node(ctx, *row, child, out);
        bool dropped = row->kind == xo_kind::list && status == DOVEX_SUBTREE_SKIP;
        return dropped ? DOVEX_OK : status;
    }
    if (yfw_map_do_these_match(parent.module->ns, child->ns)) {
        OCT_TRACE(ctx, parent.name, "Unsupported tag. Ignoring.");
        return DOVEX_OK;
    }
    return parent.augment(ctx, child, out);
}

dovex dispatch_all(yfw_map_ctx *ctx, const xo_row &row, const oct_children &c, yfw_node *out) {
    dovex status = DOVEX_OK;
    for (uint32_t i = 0; i < c.count && status == DOVEX_OK; ++i)
        status = dispatch(ctx, row, &c.nodes[i], out);
    return status;
}

dovex walk_container(yfw_map_ctx *ctx, const xo_row &row, const yfw_node *node,
                     const oct_children &c, yfw_node *out) {
    yfw_map_add_to_node_hierarchy(ctx, node, YFW_HIERARCHY_CONTAINER);
    dovex status = row.container_handler(ctx, node, c.count, out);
    if (status == DOVEX_OK) status = dispatch_all(ctx, row, c, out);
    yfw_map_remove_from_node_hierarchy(ctx, node);
    return status;
}

void mark_keys(const xo_row &row, const oct_children &c) {
    for (uint32_t i = 0; i < c.count; ++i)
        if (c.nodes[i].tag && is_key(row, c.nodes[i].tag)) oct_mark_key(&c.nodes[i]);
}

// A list entry stands in the output-list context while its subtree is
// walked; the push may add nothing, and then there is nothing to pop.
dovex walk_entry_subtree(yfw_map_ctx *ctx, const xo_row &row, const yfw_node *node,
                         const oct_children &c, dovex status, yfw_node *out) {
    uint8_t depth = ctx->state->output_list_depth;
    yfw_add_to_output_list_ctx(ctx, node, out);
    bool pushed = ctx->state->output_list_depth > depth;
    if (status == DOVEX_OK) status = dispatch_all(ctx, row, c, out);
    yfw_map_remove_from_node_hierarchy(ctx, node);
    if (pushed) yfw_remove_from_output_list_ctx(ctx, node, out);
    return status;
}

dovex walk_entry(yfw_map_ctx *ctx, const xo_row &row, const yfw_node *node, const oct_children &c,
                 yfw_node *out) {
    if (c.count == 0) OCT_ERROR(ctx, row.name, "No keys specified with a list node.");
    yfw_map_add_to_node_hierarchy(ctx, node, YFW_HIERARCHY_LIST_ENTRY);
    dovex status = yfw_map_update_current_list_node(ctx, row.list_path);
    if (status == DOVEX_OK) {
        mark_keys(row, c);
        status = row.handler(ctx, node, out);
        if (status == DOVEX_SUBTREE_SKIP) {
            yfw_map_remove_from_node_hierarchy(ctx, node);
            return status;
        }
    }
    return walk_entry_subtree(ctx, row, node, c, status, out);
}

dovex walk_node(yfw_map_ctx *ctx, const xo_row &row, const yfw_node *node, yfw_node *out) {
    return oct_framed(ctx, row.name, node, out, [&] {
        oct_children c = oct_children_of(node);
        if (!c.readable) {
            OCT_ERROR(ctx, row.name, "Failed to get subtrees!");
            return dovex{DOVEX_MALFORMED_SUBTREE};
        }
        return row.kind == xo_kind::list ? walk_entry(ctx, row, node, c, out)
                                         : walk_container(ctx, row, node, c, out);
    });
}

}  // namespace

dovex xo_walk(yfw_map_ctx *ctx, const xo_row &row, const yfw_node *node, yfw_node *out) {
    return walk_node(ctx, row, node, out);
}

dovex oct_add_leaf(yfw_map_ctx *ctx, yfw_node *out, const char *path, const char *ns,
                   const char *value, uint32_t flags) {
    return yfw_map_datatree_add_path_flagged(ctx, out, path, ns, value, nullptr, nullptr, 0, flags);
}

const char *oct_native_value(yfw_map_ctx *, const yfw_node *in, yfw_node *) { return in->value; }
