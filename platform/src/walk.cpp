// What a walker keeps in step with the framework: the node hierarchy, the
// output-list context and the itree stack, and the checks it asks for.

#include <algorithm>
#include <cstring>

#include "internal.h"

using namespace yfw_internal;

void yfw_map_add_to_node_hierarchy(yfw_map_ctx *ctx, const vorm_yfw_datatree *node, int kind) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal || !node) return;
    auto &hierarchy = internal->hierarchy;
    std::string &paths = internal->hierarchy_paths;
    unless_out_of_memory([&] {
        paths.resize(hierarchy.empty() ? 0 : hierarchy.back().path_end);
        std::string_view tag = local_name(node->tag ? node->tag : "");
        paths.append("/").append(tag);
        bool plain = (hierarchy.empty() || hierarchy.back().plain) && !tag.empty() &&
                     tag.find(':') == std::string_view::npos;
        hierarchy.push_back({node, kind, static_cast<uint32_t>(paths.size()), plain});
    });
}

void yfw_map_remove_from_node_hierarchy(yfw_map_ctx *ctx, const vorm_yfw_datatree *node) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal) return;
    auto &hierarchy = internal->hierarchy;
    auto found =
        std::find_if(hierarchy.rbegin(), hierarchy.rend(),
                     [node](const yfw_hierarchy_entry &entry) { return entry.node == node; });
    if (found != hierarchy.rend()) hierarchy.erase(std::next(found).base());
}

dovex yfw_map_update_current_list_node(yfw_map_ctx * /*ctx*/, const char *list_path) {
    return list_path && yfw_list_keys(list_path) ? DOVEX_OK : DOVEX_INVALID_ARGUMENTS;
}

namespace {

// Whether a schema path ("/a/b", no prefixes) is that of path, compared word by
// word without writing path out.
bool spells(std::string_view schema, const char *path) {
    PathWords words(path);
    for (std::string_view word; words.next(word); schema.remove_prefix(word.size() + 1))
        if (schema.size() <= word.size() || schema[0] != '/' ||
            schema.substr(1, word.size()) != word)
            return false;
    return schema.empty();
}

// The length of path's schema path, which only an entry of that length can spell.
size_t schema_length(const char *path) {
    size_t length = 0;
    PathWords words(path);
    for (std::string_view word; words.next(word);) length += word.size() + 1;
    return length;
}

// The innermost entry of the hierarchy whose schema path is that of path. A
// path written as an entry's plain path is that entry's, as most callers
// write it; any other spelling is read word by word.
const yfw_hierarchy_entry *innermost(const yfw_map_internal &internal, const char *path) {
    std::string_view paths = internal.hierarchy_paths;
    std::string_view wanted = path;
    const auto &hierarchy = internal.hierarchy;
    auto written = std::find_if(hierarchy.rbegin(), hierarchy.rend(), [&](const auto &entry) {
        return entry.path_end == wanted.size() && paths.substr(0, entry.path_end) == wanted;
    });
    if (written != hierarchy.rend() && written->plain) return &*written;
    size_t length = schema_length(path);
    auto spelled = std::find_if(hierarchy.rbegin(), hierarchy.rend(), [&](const auto &entry) {
        return entry.path_end == length && spells(paths.substr(0, length), path);
    });
    return spelled == hierarchy.rend() ? nullptr : &*spelled;
}

}  // namespace

dovex yfw_map_get_node_info(yfw_map_ctx *ctx, const char *list_path, const char *leaf_name,
                            const char **value) {
    if (!value) return DOVEX_INVALID_ARGUMENTS;
    *value = nullptr;
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal || !list_path || !leaf_name) return DOVEX_LIST_KEY_ERROR;
    const yfw_hierarchy_entry *entry = innermost(*internal, list_path);
    if (!entry) return DOVEX_LIST_KEY_ERROR;
    const vorm_yfw_datatree *leaf = find_child(entry->node, leaf_name);
    if (!leaf) return DOVEX_LIST_KEY_ERROR;
    *value = leaf->value;
    return DOVEX_OK;
}

void yfw_add_to_output_list_ctx(yfw_map_ctx *ctx, const vorm_yfw_datatree *node,
                                vorm_yfw_datatree *out) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal || ctx->state->output_list_depth == UINT8_MAX) return;
    unless_out_of_memory([&] {
        internal->output_list.push_back({node, out});
        ++ctx->state->output_list_depth;
    });
}

void yfw_remove_from_output_list_ctx(yfw_map_ctx *ctx, const vorm_yfw_datatree * /*node*/,
                                     vorm_yfw_datatree * /*out*/) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal || internal->output_list.empty()) return;
    internal->output_list.pop_back();
    --ctx->state->output_list_depth;
}

int yfw_map_do_these_match(const char *a, const char *b) {
    return a && b && std::strcmp(a, b) == 0;
}

int yfw_map_is_request_delete(const vorm_yfw_datatree *node) {
    return node && (node->op == YFW_OP_DELETE || node->op == YFW_OP_REMOVE);
}

int yfw_map_is_request_add(yfw_map_ctx *ctx, const vorm_yfw_datatree *node) {
    if (!ctx || !ctx->state || !ctx->state->request || !node) return 0;
    uint32_t code = ctx->state->request->code;
    bool edit = code != YFW_REQ_GET_CONFIG && code != YFW_REQ_GET;
    return edit && !yfw_map_is_request_delete(node);
}

int yfw_map_check_oc_leafref(yfw_map_ctx * /*ctx*/, const char * /*list_path*/,
                             const char *container, const char *key_name,
                             const vorm_yfw_datatree *entry) {
    if (!container || !key_name || !entry) return static_cast<int>(DOVEX_INVALID_ARGUMENTS);
    const vorm_yfw_datatree *box = find_child(entry, container);
    const vorm_yfw_datatree *target = box ? find_child(box, key_name) : nullptr;
    if (!target || !target->value) return 0;
    const vorm_yfw_datatree *own = find_child(entry, key_name);
    bool agrees = own && yfw_map_do_these_match(own->value, target->value);
    return agrees ? 0 : static_cast<int>(DOVEX_VALIDATION_FAILED);
}

int yfw_map_validate_data_ns(yfw_map_ctx * /*ctx*/, const vorm_yfw_datatree *node, const char *ns,
                             int /*flags*/) {
    return node && yfw_map_do_these_match(node->identity_ns, ns) ? 0 : 1;
}

void yfw_map_util_itree_stack_push(yfw_map_ctx *ctx, vorm_yfw_datatree *nodes, uint32_t count,
                                   yfw_itree_callback callback) {
    if (yfw_map_internal *internal = internal_of(ctx))
        unless_out_of_memory([&] { internal->itree.push_back({nodes, count, callback}); });
}

void yfw_map_util_itree_stack_pop(yfw_map_ctx *ctx) {
    yfw_map_internal *internal = internal_of(ctx);
    if (internal && !internal->itree.empty()) internal->itree.pop_back();
}

uint32_t yfw_map_util_itree_stack_size(yfw_map_ctx *ctx) {
    yfw_map_internal *internal = internal_of(ctx);
    return internal ? static_cast<uint32_t>(internal->itree.size()) : 0;
}

int yfw_map_util_itree_stack_peak(yfw_map_ctx *ctx, yfw_itree_frame *frame) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal || internal->itree.empty() || !frame) return 1;
    *frame = internal->itree.back();
    return 0;
}

dovex yfw_oc_error_path(yfw_map_ctx *ctx) {
    if (yfw_map_internal *internal = internal_of(ctx)) ++internal->error_path_calls;
    return DOVEX_OK;
}
