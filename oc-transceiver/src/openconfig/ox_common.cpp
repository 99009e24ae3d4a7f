#include "openconfig/ox_internal.h"

ox_detached ox_detach_children(const yfw_node *n) {
    yfw_node *m = oct_mutable(n);
    ox_detached d{m->children, m->child_count, static_cast<uint8_t>(m->flags & YFW_F_HAS_CHILDREN)};
    m->children = nullptr;
    m->child_count = 0;
    m->flags &= ~YFW_F_HAS_CHILDREN;
    return d;
}

void ox_restore_children(const yfw_node *n, const ox_detached &d) {
    yfw_node *m = oct_mutable(n);
    m->children = d.nodes;
    m->child_count = d.count;
    m->flags |= d.flags;
}

bool ox_begin_pass(yfw_map_ctx *ctx) {
    if (ox_in_pass(ctx)) return false;
    ctx->state->select_all_pass = 1;
    return true;
}

void ox_end_pass(yfw_map_ctx *ctx, bool owner) {
    if (owner) ctx->state->select_all_pass = 0;
}

void ox_mark_kind(const yfw_node *n, uint32_t kind) {
    yfw_node *m = oct_mutable(n);
    m->kind = kind;
    m->mark |= YFW_MARK_VISITED;
}

void ox_walk_rows_with(yfw_map_ctx *ctx, const ox_row &row, ox_rows which, const yfw_node *node,
                       yfw_node *out, const ox_row *skip) {
    for (const ox_row *const *c = row.children; *c; ++c) {
        if (*c == skip) continue;
        bool state = (*c)->operational;
        bool wanted = which == ox_rows::asked ? !state || oct_wants_state(ctx)
                                              : state == (which == ox_rows::state);
        if (wanted) ox_walk(ctx, **c, node, out);
    }
}

bool ox_delete_as_remove(const yfw_node *n) {
    if (!yfw_map_is_request_delete(n) || n->op != YFW_OP_DELETE) return false;
    oct_set_op(n, YFW_OP_REMOVE);
    return true;
}

ox_saved_error ox_keep_error(yfw_map_ctx *ctx, dovex status) {
    if (status == DOVEX_OK) return {false, nullptr, nullptr};
    ox_saved_error saved = {true, ctx->state->error_node, ctx->state->error_message};
    ctx->state->error_node = nullptr;
    ctx->state->error_message = nullptr;
    return saved;
}

void ox_restore_error(yfw_map_ctx *ctx, const ox_saved_error &saved) {
    if (!saved.kept) return;
    ame_named_free(ctx->state->error_node);
    ame_named_free(ctx->state->error_message);
    ctx->state->error_node = saved.node;
    ctx->state->error_message = saved.message;
}

void oct_record_error_node(yfw_map_ctx *ctx, const char *text, const char *alloc_tag) {
    ame_named_free(ctx->state->error_node);
    ctx->state->error_node = yfw_strdup(text, alloc_tag);
}

void oct_record_error_message(yfw_map_ctx *ctx, const char *text) {
    ame_named_free(ctx->state->error_message);
    ctx->state->error_message = yfw_strdup(text, kAllocTag);
}

dovex oct_unsupported_leaf(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, fn, in, out, [&] {
        yfw_oc_error_path(ctx);
        // The copy is filed under the tag itself, which names the leaf in
        // the framework's allocation records.
        oct_record_error_node(ctx, in->tag, in->tag);
        return dovex{DOVEX_UNSUPPORTED};
    });
}

dovex oct_augment_hook(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, fn, in, out, [&] {
        if (!yfw_map_is_request_add(ctx, in)) return dovex{DOVEX_OK};
        oct_record_error_node(ctx, in->tag, kAllocTag);
        yfw_oc_error_path(ctx);
        return dovex{DOVEX_AUGMENT_ADD};
    });
}

dovex oct_add_native(yfw_map_ctx *ctx, yfw_node *out, const oct_native_add *adds, size_t count) {
    dovex status = DOVEX_OK;
    for (size_t i = 0; i < count && status == DOVEX_OK; ++i) {
        const oct_native_add &a = adds[i];
        status = yfw_map_datatree_add_path_flagged(ctx, out, a.path, a.ns, a.value, a.source,
                                                   nullptr, a.list_entry, a.flags);
    }
    return status;
}
