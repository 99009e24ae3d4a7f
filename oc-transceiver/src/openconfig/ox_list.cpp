// The list walker: one request entry of an OpenConfig list. It checks the
// entry's keys against the request, runs the list handler, walks the
// entry's children or the list instances the handler left on the itree
// stack, expands an entry that carries only its key or nothing at all, walks
// a replace as a remove and a merge, and in a read adds the key the reply
// needs.
#include "openconfig/ox_internal.h"

namespace {

constexpr uint32_t kDeleteSubtreeExpanding = 1, kDeleteSubtreeKeyOnly = 2;

bool keys_mandatory(uint32_t code) { return code < 16 && ((0x8102u >> code) & 1u); }

struct list_walk {
    yfw_map_ctx *ctx;
    const ox_row &row;
    const yfw_node *entry;
    yfw_node *out;
    oct_children children;
    uint32_t keys = 0;
    uint32_t valued_keys = 0;
    bool empty_key = false;
    bool non_key = false;
    bool handler_in_delete_mode = false;
    bool own_expanding_mode = false;  // this walker set delete-subtree mode 1
    bool entered = false;
    // The list-instance frame the handler of the latest pass left (none
    // while its node array is missing), and how many frames the handlers
    // left that the walker pops at its end.
    yfw_itree_frame frame = {};
    uint32_t frames_to_pop = 0;
    dovex status = DOVEX_OK;
};

const ox_row &key_row(const list_walk &w) { return *w.row.list->key; }
const char *key_name(const list_walk &w) { return key_row(w).tag; }
bool is_key(const list_walk &w, const yfw_node *child) {
    return yfw_map_do_these_match(child->tag, key_name(w));
}
bool entry_deleted(const list_walk &w) { return yfw_map_is_request_delete(w.entry); }
bool has_children(const list_walk &w) { return w.children.count != 0; }
bool scanning_keys(const list_walk &w) {
    return !ox_in_pass(w.ctx) && w.ctx->state->delete_subtree_mode == 0;
}

void enter(list_walk &w, const yfw_node *node) {
    yfw_map_add_to_node_hierarchy(w.ctx, node, YFW_HIERARCHY_LIST_ENTRY);
    ox_mark_kind(node, YFW_KIND_LIST_ENTRY);
    if (oct_is_read(w.ctx)) w.ctx->state->filter_bits &= kFilterMask;
}

// An entry without children names no key. In an edit that must name one,
// that ends the walk; elsewhere the entry stands for every entry.
bool refuse_keyless(list_walk &w) {
    OCT_ERROR(w.ctx, w.row.name, "No keys specified with a list node.");
    if (ox_in_pass(w.ctx) || w.ctx->state->delete_subtree_mode != 0) return false;
    if (!keys_mandatory(oct_request_code(w.ctx))) return false;
    if (w.row.list->repeat_no_keys)
        OCT_ERROR(w.ctx, w.row.name, "No keys specified with a list node.");
    return true;
}

// Counts the key leaves before anything is walked. A key that disagrees
// with its leafref target ends the walk at once.
bool prescan_keys(list_walk &w) {
    for (uint32_t i = 0; i < w.children.count && scanning_keys(w); ++i) {
        const yfw_node *child = &w.children.nodes[i];
        if (!child->tag || !is_key(w, child)) {
            w.non_key = true;
            continue;
        }
        if (keys_mandatory(oct_request_code(w.ctx))) {
            dovex refused = yfw_map_check_oc_leafref(w.ctx, w.row.list->leafref_path, "config",
                                                     child->tag, w.entry);
            if (refused) {
                OCT_ERROR(w.ctx, w.row.name, "leafref value check fail");
                w.status = refused;
                return false;
            }
        }
        ++w.keys;
        oct_mark_key(child);
        if (oct_has_value(child))
            ++w.valued_keys;
        else
            w.empty_key = true;
    }
    return true;
}

void check_keys(list_walk &w) {
    if (!has_children(w) || !scanning_keys(w)) return;
    bool ok =
        keys_mandatory(oct_request_code(w.ctx)) ? w.keys == 1 && w.valued_keys == 1 : w.keys <= 1;
    if (ok) return;
    OCT_ERROR(w.ctx, w.row.name, "List key node error.");
    oct_record_error_node(w.ctx, key_name(w), kAllocTag);
    yfw_oc_error_path(w.ctx);
    w.status = DOVEX_LIST_KEY_ERROR;
}

// The delete-subtree mode this walker set for a childless delete goes back
// to 0 once the calls it covers are done.
void release_expanding_mode(list_walk &w) {
    if (w.own_expanding_mode) w.ctx->state->delete_subtree_mode = 0;
    w.own_expanding_mode = false;
}

// A frame the handler left on the itree stack replaces the one an earlier
// pass took. A frame without its node array holds no instances.
void take_frame(list_walk &w, uint32_t stack_before) {
    yfw_itree_frame frame;
    if (yfw_map_util_itree_stack_size(w.ctx) <= stack_before ||
        yfw_map_util_itree_stack_peak(w.ctx, &frame) != 0)
        return;
    w.frame = frame;
    if (frame.nodes) ++w.frames_to_pop;
}

// Runs the list handler; false when it dropped the entry.
bool run_handler(list_walk &w) {
    uint32_t &mode = w.ctx->state->delete_subtree_mode;
    uint32_t stack_before = yfw_map_util_itree_stack_size(w.ctx);
    dovex status;
    if (entry_deleted(w) && !w.non_key && w.keys != 0 && mode == 0) {
        mode = kDeleteSubtreeKeyOnly;
        status = w.row.handler(w.ctx, w.entry, w.out);
        mode = 0;
        w.handler_in_delete_mode = true;
    } else {
        if (!has_children(w) && entry_deleted(w) && mode == 0 && ox_in_pass(w.ctx)) {
            mode = kDeleteSubtreeExpanding;
            w.own_expanding_mode = w.handler_in_delete_mode = true;
        }
        status = w.row.handler(w.ctx, w.entry, w.out);
    }
    if (status == DOVEX_SUBTREE_SKIP) {
        release_expanding_mode(w);
        return false;
    }
    w.status = status;
    take_frame(w, stack_before);
    if (status == DOVEX_OK)
        w.ctx->list_entry_op =
            (w.entry->flags & YFW_F_OP_SET) ? w.entry->op : uint32_t{YFW_OP_NONE};
    return true;
}

dovex walk_key(list_walk &w, const yfw_node *key) {
    if (keys_mandatory(oct_request_code(w.ctx)) && !oct_has_value(key)) {
        OCT_ERROR(w.ctx, w.row.name, "Empty list key specified.");
        oct_record_error_node(w.ctx, key->tag, kAllocTag);
        yfw_oc_error_path(w.ctx);
        return DOVEX_LIST_KEY_ERROR;
    }
    if (yfw_map_is_request_delete(key)) {
        OCT_ERROR(w.ctx, w.row.name, "The key node should not have delete operation.");
        yfw_oc_error_path(w.ctx);
        return DOVEX_KEY_DELETE;
    }
    dovex status = ox_walk(w.ctx, key_row(w), key, w.out);
    if (oct_has_value(key) && w.keys == 0) w.keys = 1;
    oct_mark_key(key);
    return status;
}

dovex walk_child(list_walk &w, const yfw_node *child) {
    if (!child->tag) {
        OCT_ERROR(w.ctx, w.row.name, "Tag name is not available!");
        return DOVEX_MALFORMED_SUBTREE;
    }
    if (is_key(w, child)) return walk_key(w, child);
    if (w.ctx->state->flags & YFW_STATE_REPLACE_FIRST) return DOVEX_OK;
    const ox_row *known = ox_known_child(w.ctx, w.row, child->tag);
    if (known) {
        w.non_key = true;
        return ox_walk(w.ctx, *known, child, w.out);
    }
    bool foreign = !yfw_map_do_these_match(w.row.module->ns, child->ns);
    dovex status =
        ox_unmatched_child(w.ctx, w.row.name, *w.row.module, w.row.augment, child, w.out);
    if (foreign) w.non_key = true;
    return status;
}

void walk_instance_children(list_walk &w, const oct_children &c) {
    for (uint32_t i = 0; i < c.count && w.status == DOVEX_OK; ++i)
        w.status = walk_child(w, &c.nodes[i]);
}

// An entry that carries only its key asks for everything below it.
void rewalk_key_only(list_walk &w, const yfw_node *instance, const oct_children &c) {
    if (w.status != DOVEX_OK || w.empty_key || w.non_key || w.keys == 0) return;
    if (!oct_is_read(w.ctx) && !entry_deleted(w)) return;
    uint32_t &mode = w.ctx->state->delete_subtree_mode;
    bool owner = ox_begin_pass(w.ctx);
    bool own_mode = w.handler_in_delete_mode && mode == 0;
    if (own_mode) mode = kDeleteSubtreeExpanding;
    if (entry_deleted(w)) oct_set_op(instance, YFW_OP_REMOVE);
    yfw_map_util_itree_stack_push(w.ctx, c.nodes, c.count, nullptr);
    ox_detached detached = ox_detach_children(instance);
    ox_walk_rows_with(w.ctx, w.row, ox_rows::asked, instance, w.out, &key_row(w));
    w.row.augment(w.ctx, instance, w.out);
    ox_restore_children(instance, detached);
    yfw_map_util_itree_stack_pop(w.ctx);
    if (own_mode) mode = 0;
    ox_end_pass(w.ctx, owner);
}

// An instance without children stands for every entry of the list.
void expand_childless(list_walk &w) {
    if (!oct_is_read(w.ctx) && !entry_deleted(w)) return;
    uint32_t &mode = w.ctx->state->delete_subtree_mode;
    ox_saved_error saved = ox_keep_error(w.ctx, w.status);
    bool owner = ox_begin_pass(w.ctx);
    bool switched = false;
    if (entry_deleted(w)) {
        switched = ox_delete_as_remove(w.entry);
        if (mode == 0) {
            mode = kDeleteSubtreeExpanding;
            w.own_expanding_mode = true;
        }
    }
    ox_walk_rows_with(w.ctx, w.row, ox_rows::config, w.entry, w.out);
    if (switched) oct_set_op(w.entry, YFW_OP_DELETE);
    if (oct_wants_state(w.ctx)) ox_walk_rows_with(w.ctx, w.row, ox_rows::state, w.entry, w.out);
    w.row.augment(w.ctx, w.entry, w.out);
    release_expanding_mode(w);
    ox_end_pass(w.ctx, owner);
    ox_restore_error(w.ctx, saved);
}

// A pushed instance is handed to the frame's callback, as a remove when the
// entry is deleted; without a callback the instance is left as it is.
void walk_instance(list_walk &w, const yfw_node *instance, bool pushed) {
    if (pushed && w.frame.callback) {
        if (entry_deleted(w)) oct_set_op(instance, YFW_OP_REMOVE);
        w.frame.callback(w.ctx, oct_mutable(instance), w.out, 0);
    }
    oct_children c = instance == w.entry ? w.children : oct_children_of(instance);
    walk_instance_children(w, c);
    rewalk_key_only(w, instance, c);
    if (c.count == 0) expand_childless(w);
}

void walk_instances(list_walk &w) {
    if (w.status != DOVEX_OK || !w.frame.nodes || w.frame.count == 0) {
        walk_instance(w, w.entry, false);
        return;
    }
    for (uint32_t i = 0; i < w.frame.count; ++i) {
        const yfw_node *instance = &w.frame.nodes[i];
        bool pushed = i > 0 && w.status == DOVEX_OK;
        if (pushed) {
            yfw_map_add_to_node_hierarchy(w.ctx, instance, YFW_HIERARCHY_LIST_ENTRY);
            w.status = yfw_map_update_current_list_node(w.ctx, w.row.list->current_path);
        }
        if (i == 0 || pushed) walk_instance(w, instance, pushed);
        if (pushed) yfw_map_remove_from_node_hierarchy(w.ctx, instance);
    }
}

// In a read of an entry that named no key, the reply still needs it.
void add_key_selection(list_walk &w) {
    if (w.status != DOVEX_OK || !oct_is_read(w.ctx) || ox_in_pass(w.ctx)) return;
    if (!w.non_key || w.keys != 0) return;
    yfw_node *key = nullptr;
    w.status = yfw_map_datatree_add_path_flagged(w.ctx, oct_mutable(w.entry), key_name(w),
                                                 w.entry->ns, nullptr, nullptr, &key, 0, 0);
    if (key) oct_mark_key(key);
}

void walk_pass(list_walk &w) {
    if (w.status == DOVEX_OK && !run_handler(w)) {
        w.status = DOVEX_OK;
        return;
    }
    walk_instances(w);
    // A frame's instances may all have had children, so that no childless
    // expansion ended the mode the handler ran in.
    release_expanding_mode(w);
    add_key_selection(w);
}

void walk_replace(list_walk &w) {
    yfw_map_state *state = w.ctx->state;
    oct_set_op(w.entry, YFW_OP_REMOVE);
    state->flags |= YFW_STATE_REPLACE_FIRST;
    state->replace_marker = 1;
    w.empty_key = w.non_key = false;
    for (int pass = 0; pass < 2; ++pass) {
        walk_pass(w);
        oct_set_op(w.entry, YFW_OP_NONE);
        state->flags &= ~YFW_STATE_REPLACE_FIRST;
    }
    state->flags &= ~(YFW_STATE_REPLACE_FIRST | YFW_STATE_REPLACE_SECOND);
    state->replace_marker = 0;
}

dovex walk_entry(list_walk &w) {
    w.children = oct_children_of(w.entry);
    if (!w.children.readable) {
        OCT_ERROR(w.ctx, w.row.name, "Failed to get subtrees!");
        return DOVEX_MALFORMED_SUBTREE;
    }
    if (!has_children(w) && refuse_keyless(w)) return DOVEX_MALFORMED_SUBTREE;
    if (!ox_in_pass(w.ctx)) {
        enter(w, w.entry);
        w.entered = true;
    }
    w.status = yfw_map_update_current_list_node(w.ctx, w.row.list->current_path);
    if (w.status == DOVEX_OK && has_children(w) && !prescan_keys(w)) {
        if (w.entered) yfw_map_remove_from_node_hierarchy(w.ctx, w.entry);
        return w.status;
    }
    check_keys(w);
    if (w.entry->op == YFW_OP_REPLACE)
        walk_replace(w);
    else
        walk_pass(w);
    for (; w.frames_to_pop != 0; --w.frames_to_pop) yfw_map_util_itree_stack_pop(w.ctx);
    if (w.entered) yfw_map_remove_from_node_hierarchy(w.ctx, w.entry);
    return w.status;
}

}  // namespace

dovex ox_walk_list(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *entry, yfw_node *out) {
    return oct_framed(ctx, row.name, entry, out, [&] {
        list_walk w{ctx, row, entry, out, {}};
        return walk_entry(w);
    });
}
