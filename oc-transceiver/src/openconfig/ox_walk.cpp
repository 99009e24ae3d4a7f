// The one walker of OpenConfig requests: containers and leaves here, list
// entries in ox_list.cpp. Beyond calling a handler a node it marks the
// request for the framework, keeps the filter bits of a subtree filter,
// expands what asks for everything below it (the select-all pass), walks a
// replace as a remove and a merge, and refuses what it cannot map.
#include "openconfig/ox_internal.h"

namespace {

void enter_container(yfw_map_ctx *ctx, const yfw_node *node) {
    yfw_map_add_to_node_hierarchy(ctx, node, YFW_HIERARCHY_CONTAINER);
    ox_mark_kind(node, YFW_KIND_CONTAINER);
    if (oct_is_read(ctx)) ctx->state->filter_bits &= kFilterMask;
}

// Leaves met since the container was entered were content matches only:
// the container is then walked whole.
void filter_test(yfw_map_ctx *ctx) {
    uint32_t &bits = ctx->state->filter_bits;
    if ((bits & kMatchSeen) && !(bits & kSelectionSeen)) {
        bits |= kSelectAll;
        bits &= ~(kMatchSeen | kSelectionSeen);
    }
}

bool wants_select_all(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, uint32_t n) {
    if (n != 0 && !(ctx->state->filter_bits & kSelectAll)) return false;
    if (row.kind == ox_kind::state_container) return oct_is_read(ctx);
    return oct_is_read(ctx) || yfw_map_is_request_delete(node);
}

// Every child walker with the container's own node, so that every mapped
// node below adds its native path; their statuses are not the walk's.
void select_all(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, yfw_node *out) {
    bool owner = ox_begin_pass(ctx);
    if (row.kind == ox_kind::state_container) {
        if (oct_wants_state(ctx)) ox_walk_rows_with(ctx, row, ox_rows::state, node, out);
    } else {
        bool switched = ox_delete_as_remove(node);
        ox_walk_rows_with(ctx, row, ox_rows::config, node, out);
        if (switched) oct_set_op(node, YFW_OP_DELETE);
        if (oct_wants_state(ctx)) ox_walk_rows_with(ctx, row, ox_rows::state, node, out);
    }
    row.augment(ctx, node, out);
    ox_end_pass(ctx, owner);
    // A nested pass leaves the filter bits to the pass around it, so that
    // every container that pass reaches is expanded too.
    if (owner) ctx->state->filter_bits &= kFilterMask;
}

// One pass: the handler, the children unless it failed, the filter test
// and the select-all pass. A handler of a module whose skip passes the
// container over ends the pass at once, with success.
dovex walk_pass(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, yfw_node *out,
                const oct_children &c, uint32_t n, dovex status) {
    if (status == DOVEX_OK) {
        status = row.container_handler(ctx, node, n, out);
        if (status == DOVEX_SUBTREE_SKIP && row.module->skip_passes_over) return DOVEX_OK;
    }
    if (status == DOVEX_OK && n != 0) status = ox_dispatch_children(ctx, row, c.nodes, n, out);
    filter_test(ctx);
    if (wants_select_all(ctx, row, node, n)) {
        ox_saved_error saved = ox_keep_error(ctx, status);
        select_all(ctx, row, node, out);
        ox_restore_error(ctx, saved);
    }
    return status;
}

// A replace is a remove of everything below the node, then a merge of what
// the request holds.
dovex walk_replace(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, yfw_node *out,
                   const oct_children &c, uint32_t n) {
    yfw_map_state *state = ctx->state;
    oct_set_op(node, YFW_OP_REMOVE);
    state->flags |= YFW_STATE_REPLACE_FIRST;
    state->replace_marker = 1;
    ox_detached detached = ox_detach_children(node);
    dovex first = walk_pass(ctx, row, node, out, oct_children{}, 0, DOVEX_OK);
    oct_set_op(node, YFW_OP_NONE);
    state->flags = (state->flags | YFW_STATE_REPLACE_SECOND) & ~YFW_STATE_REPLACE_FIRST;
    ox_restore_children(node, detached);
    dovex second = walk_pass(ctx, row, node, out, c, n, first);
    state->flags &= ~(YFW_STATE_REPLACE_FIRST | YFW_STATE_REPLACE_SECOND);
    state->replace_marker = 0;
    return second;
}

bool refuses_deleted_subtree(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node,
                             const oct_children &c) {
    return row.kind == ox_kind::container && !ox_in_pass(ctx) && c.count != 0 &&
           ctx->state->delete_subtree_mode == 0 && yfw_map_is_request_delete(node);
}

dovex walk_container(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, yfw_node *out) {
    oct_children c = oct_children_of(node);
    if (!c.readable) {
        OCT_ERROR(ctx, row.name, "Failed to get subtrees!");
        return DOVEX_MALFORMED_SUBTREE;
    }
    if (refuses_deleted_subtree(ctx, row, node, c)) {
        OCT_TRACE(ctx, row.name, "Delete request with subtree present");
        return DOVEX_INVALID_ARGUMENTS;
    }
    bool in_pass = ox_in_pass(ctx);
    uint32_t n = in_pass && (ctx->state->filter_bits & kSelectAll) ? 0 : c.count;
    if (!in_pass) enter_container(ctx, node);
    dovex status = node->op == YFW_OP_REPLACE ? walk_replace(ctx, row, node, out, c, n)
                                              : walk_pass(ctx, row, node, out, c, n, DOVEX_OK);
    if (!in_pass) yfw_map_remove_from_node_hierarchy(ctx, node);
    return status;
}

// Outside a pass a leaf records what it is; in a read it also tells a
// content match (it has a value) from a selection.
void mark_leaf(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node) {
    if (ox_in_pass(ctx) || ctx->state->delete_subtree_mode != 0) return;
    if (row.kind == ox_kind::unmarked_leaf) {
        ox_mark_kind(node, row.unmarked_kind);
        return;
    }
    ox_mark_kind(node, YFW_KIND_LEAF);
    if (!oct_is_read(ctx)) return;
    if (oct_has_value(node)) {
        ctx->state->filter_bits |= kMatchSeen | kMatchInRequest;
        oct_mutable(node)->kind = YFW_KIND_CONTENT_MATCH;
    } else {
        ctx->state->filter_bits |= kSelectionSeen;
    }
}

// A leaf of an edit holds text alone: one that holds an element has no
// value to write. Inside a pass or a subtree delete the node handed over is
// the container's, whose children are its own.
bool holds_element(yfw_map_ctx *ctx, const yfw_node *node) {
    return !oct_is_read(ctx) && !ox_in_pass(ctx) && ctx->state->delete_subtree_mode == 0 &&
           oct_children_of(node).count != 0;
}

dovex walk_leaf(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, yfw_node *out) {
    if (holds_element(ctx, node)) {
        OCT_ERROR(ctx, row.name, "Leaf holds an element.");
        oct_record_error_node(ctx, node->tag, kAllocTag);
        yfw_oc_error_path(ctx);
        return DOVEX_VALUE_NOT_ALLOWED;
    }
    dovex status = row.handler(ctx, node, out);
    mark_leaf(ctx, row, node);
    return status;
}

}  // namespace

dovex ox_walk(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, yfw_node *out) {
    if (row.kind == ox_kind::list) return ox_walk_list(ctx, row, node, out);
    return oct_framed(ctx, row.name, node, out, [&] {
        bool leaf = row.kind == ox_kind::leaf || row.kind == ox_kind::unmarked_leaf;
        return leaf ? walk_leaf(ctx, row, node, out) : walk_container(ctx, row, node, out);
    });
}

const ox_row *ox_known_child(yfw_map_ctx *ctx, const ox_row &row, const char *tag) {
    for (const ox_row *const *c = row.children; *c; ++c)
        if (yfw_map_do_these_match(tag, (*c)->tag))
            return (*c)->operational && !oct_wants_state(ctx) ? nullptr : *c;
    return nullptr;
}

dovex ox_unmatched_child(yfw_map_ctx *ctx, const char *fn, const ox_module &module,
                         oct_handler augment, const yfw_node *child, yfw_node *out) {
    if (!yfw_map_do_these_match(module.ns, child->ns)) return augment(ctx, child, out);
    OCT_ERROR(ctx, fn, "Unsupported tag is specified in the request.");
    if (oct_is_read(ctx)) return DOVEX_OK;
    oct_record_error_node(ctx, child->tag, kAllocTag);
    yfw_oc_error_path(ctx);
    return DOVEX_UNSUPPORTED;
}

dovex ox_dispatch_children(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *children,
                           uint32_t n, yfw_node *out) {
    dovex status = DOVEX_OK;
    for (uint32_t i = 0; i < n && status == DOVEX_OK; ++i) {
        const yfw_node *child = &children[i];
        if (!child->tag) {
            OCT_ERROR(ctx, row.name, "Tag name is not available!");
            return DOVEX_MALFORMED_SUBTREE;
        }
        const ox_row *known = ox_known_child(ctx, row, child->tag);
        status = known ? ox_walk(ctx, *known, child, out)
                       : ox_unmatched_child(ctx, row.name, *row.module, row.augment, child, out);
    }
    return status;
}
