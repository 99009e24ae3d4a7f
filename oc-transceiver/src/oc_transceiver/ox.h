// OpenConfig to native: an OpenConfig model is a constant table of rows, one
// row a node, and one walker interprets every table. The walker calls one
// handler a node; the handlers add native request paths to the output tree.
#ifndef OC_TRANSCEIVER_OX_H
#define OC_TRANSCEIVER_OX_H

#include "oc_transceiver/hooks.h"

struct ox_module {
    const char *ns;
};

enum class ox_kind : uint8_t {
    container,        // walked by the container walker
    state_container,  // a state container or a container below one
    leaf,             // a leaf that marks selections and content matches
    unmarked_leaf,    // a leaf that only records its kind: list keys, augment nodes
    list,             // one entry of a list
};

struct ox_row;

// What a list walker needs beyond a container's.
struct ox_list {
    const char *current_path;  // made the current list node for each entry
    const char *leafref_path;  // the key's leafref target list
    const ox_row *key;         // the key leaf
    bool repeat_no_keys;       // the missing-keys line is written again when the entry fails
};

struct ox_row {
    const char *name;  // the walker's name, for its traces
    const char *tag;
    ox_kind kind;
    const ox_module *module;
    bool operational;  // dispatched and expanded only in a read that asks for state
    uint32_t unmarked_kind;
    oct_container_handler container_handler;
    oct_handler handler;  // leaf or list handler
    oct_handler augment;  // hook for children of other namespaces
    const ox_list *list;
    const ox_row *const *children;  // in dispatch order, null-terminated
};

// Walks a request node of the table below row.
dovex ox_walk(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *node, yfw_node *out);

// ---- native requests ----

// One path added to the native request.
struct oct_native_add {
    const char *path;
    const char *ns;
    const char *value;
    const yfw_node *source;
    int list_entry;
    uint32_t flags;
};

// Adds each path in order and stops at the first that fails: a request
// that lost one of its entries must not go on as if it had it.
dovex oct_add_native(yfw_map_ctx *ctx, yfw_node *out, const oct_native_add *adds, size_t count);
template <size_t N>
dovex oct_add_native(yfw_map_ctx *ctx, yfw_node *out, const oct_native_add (&adds)[N]) {
    return oct_add_native(ctx, out, adds, N);
}

// ---- request errors ----

// The framework's allocation tag of the strings the library keeps for it.
inline constexpr char kAllocTag[] = "YFW MAP";

// The request error node becomes a copy of text, under alloc_tag.
void oct_record_error_node(yfw_map_ctx *ctx, const char *text, const char *alloc_tag);
// The request error message becomes a copy of text.
void oct_record_error_message(yfw_map_ctx *ctx, const char *text);

// The body of every unmapped leaf: the leaf's tag is the request error.
dovex oct_unsupported_leaf(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out);
// The body of every augment hook: foreign content is refused in an add.
dovex oct_augment_hook(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out);

// ---- row macros ----
//
// A file defines OCT_OX_MODULE (the model name without separators) and a
// module record kModule, then writes its rows from the leaves up, each with
// the suffix of its walker's name: level tag and path words.

#define OCT_OX_NAME(suffix) OCT_HOOK_NAME(ox, OCT_OX_MODULE, suffix)
#define OCT_OX_UNDERSCORED(suffix) OCT_UNDERSCORED_NAME(ox, OCT_OX_MODULE, suffix)
#define OCT_OX_TEXT(suffix) OCT_STR(OCT_OX_NAME(suffix))
#define OCT_OX_HANDLER_DECL(name) OCT_HANDLER_DECL(name)
#define OCT_OX_CONTAINER_HANDLER_DECL(name) OCT_CONTAINER_HANDLER_DECL(name)

// The module's default handlers. The leaf handler answers every unmapped
// leaf; the list handler has the short frame.
#define OX_MODULE_DEFAULTS()                                                                       \
    OCT_EXPORT dovex OCT_OX_NAME(duck_map_container)(yfw_map_ctx * ctx, const yfw_node *in,        \
                                                     uint32_t, yfw_node *out) {                    \
        return oct_framed(ctx, __func__, in, out, [] { return dovex{DOVEX_OK}; });                 \
    }                                                                                              \
    OCT_EXPORT dovex OCT_OX_NAME(duck_map_list)(yfw_map_ctx * ctx, const yfw_node *, yfw_node *) { \
        return oct_short_frame(ctx, __func__);                                                     \
    }                                                                                              \
    OCT_EXPORT dovex OCT_OX_NAME(duck_map_leaf)(yfw_map_ctx * ctx, const yfw_node *in,             \
                                                yfw_node *out) {                                   \
        return oct_unsupported_leaf(ctx, __func__, in, out);                                       \
    }

#define OX_DEFAULT_ALIAS(name, target) OCT_WEAK_ALIAS(name, target)
#define OX_DEFAULT_CONTAINER_ALIAS(name, target) OCT_WEAK_CONTAINER_ALIAS(name, target)

// An augment hook of its own, overridable.
#define OX_GENERATED_HOOK(name)                                                       \
    OCT_WEAK_EXPORT dovex name(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) { \
        return oct_augment_hook(ctx, __func__, in, out);                              \
    }

// An unmapped leaf with a handler of its own name and the unsupported body.
#define OX_UNSUPPORTED_LEAF_HANDLER(suffix)                                                 \
    OCT_WEAK_EXPORT dovex OCT_OX_NAME(leaf_##suffix)(yfw_map_ctx * ctx, const yfw_node *in, \
                                                     yfw_node *out) {                       \
        return oct_unsupported_leaf(ctx, __func__, in, out);                                \
    }

#define OCT_OX_ROW(var, tag, kind, operational, unmarked, suffix, chandler, handler, augment, \
                   list, ...)                                                                 \
    static const ox_row *const var##_children[] = {__VA_ARGS__ __VA_OPT__(, ) nullptr};       \
    static const ox_row var = {OCT_OX_TEXT(suffix),                                           \
                               tag,                                                           \
                               kind,                                                          \
                               &kModule,                                                      \
                               operational,                                                   \
                               unmarked,                                                      \
                               chandler,                                                      \
                               handler,                                                       \
                               augment,                                                       \
                               list,                                                          \
                               var##_children}

// A leaf whose handler is the model's own.
#define OX_LEAF(var, tag, suffix, operational)                           \
    OCT_OX_HANDLER_DECL(OCT_OX_NAME(leaf_##suffix));                     \
    OCT_OX_ROW(var, tag, ox_kind::leaf, operational, 0, suffix, nullptr, \
               &OCT_OX_NAME(leaf_##suffix), nullptr, nullptr)

// A leaf answered by the default leaf handler: unsupported.
#define OX_DEFAULT_LEAF(var, tag, suffix, operational)                        \
    OX_DEFAULT_ALIAS(OCT_OX_NAME(leaf_##suffix), OCT_OX_NAME(duck_map_leaf)); \
    OCT_OX_ROW(var, tag, ox_kind::leaf, operational, 0, suffix, nullptr,      \
               &OCT_OX_NAME(leaf_##suffix), nullptr, nullptr)

// A leaf that records only its kind (1 a list key, 2 an augment node).
#define OX_UNMARKED_LEAF(var, tag, suffix, node_kind)                               \
    OCT_OX_HANDLER_DECL(OCT_OX_NAME(leaf_##suffix));                                \
    OCT_OX_ROW(var, tag, ox_kind::unmarked_leaf, false, node_kind, suffix, nullptr, \
               &OCT_OX_NAME(leaf_##suffix), nullptr, nullptr)

// The same, answered by the default leaf handler: unsupported.
#define OX_DEFAULT_UNMARKED_LEAF(var, tag, suffix, node_kind)                       \
    OX_DEFAULT_ALIAS(OCT_OX_NAME(leaf_##suffix), OCT_OX_NAME(duck_map_leaf));       \
    OCT_OX_ROW(var, tag, ox_kind::unmarked_leaf, false, node_kind, suffix, nullptr, \
               &OCT_OX_NAME(leaf_##suffix), nullptr, nullptr)

#define OCT_OX_CONTAINER_ROW(var, tag, kind, operational, suffix, ...)                       \
    OCT_OX_CONTAINER_HANDLER_DECL(OCT_OX_NAME(cont_##suffix));                               \
    OCT_OX_ROW(var, tag, kind, operational, 0, suffix, &OCT_OX_NAME(cont_##suffix), nullptr, \
               &OCT_OX_NAME(suffix##_parse_augments), nullptr, __VA_ARGS__)

// A container whose handler is the model's own, with a generated hook.
#define OX_CONTAINER(var, tag, suffix, ...)                 \
    OX_GENERATED_HOOK(OCT_OX_NAME(suffix##_parse_augments)) \
    OCT_OX_CONTAINER_ROW(var, tag, ox_kind::container, false, suffix, __VA_ARGS__)

// A container answered by the default container handler.
#define OX_DEFAULT_CONTAINER(var, tag, suffix, ...)                                          \
    OX_DEFAULT_CONTAINER_ALIAS(OCT_OX_NAME(cont_##suffix), OCT_OX_NAME(duck_map_container)); \
    OX_CONTAINER(var, tag, suffix, __VA_ARGS__)

// A state container (or one below it) and its default-handler form.
#define OX_STATE_CONTAINER(var, tag, suffix, ...)           \
    OX_GENERATED_HOOK(OCT_OX_NAME(suffix##_parse_augments)) \
    OCT_OX_CONTAINER_ROW(var, tag, ox_kind::state_container, true, suffix, __VA_ARGS__)
#define OX_DEFAULT_STATE_CONTAINER(var, tag, suffix, ...)                                    \
    OX_DEFAULT_CONTAINER_ALIAS(OCT_OX_NAME(cont_##suffix), OCT_OX_NAME(duck_map_container)); \
    OX_STATE_CONTAINER(var, tag, suffix, __VA_ARGS__)

// One entry of a list: the key row comes first among the children.
#define OX_LIST(var, tag, suffix, current_path, leafref_path, key_row, repeat, ...)             \
    OX_GENERATED_HOOK(OCT_OX_NAME(suffix##_parse_augments))                                     \
    OCT_OX_HANDLER_DECL(OCT_OX_NAME(list_##suffix));                                            \
    static const ox_list var##_list = {current_path, leafref_path, &key_row, repeat};           \
    OCT_OX_ROW(var, tag, ox_kind::list, false, 0, suffix, nullptr, &OCT_OX_NAME(list_##suffix), \
               &OCT_OX_NAME(suffix##_parse_augments), &var##_list, &key_row, __VA_ARGS__)

// ---- handler macros ----

// A weak handler whose work is a converter that returns a status.
#define OX_HANDLER_CALLS(kind_suffix, converter) \
    OCT_HANDLER_CALLS(OCT_OX_NAME(kind_suffix), converter)
// The same work under the name with two leading underscores; the hook name
// is an overridable alias of it.
#define OX_UNDERSCORED_HANDLER_CALLS(kind_suffix, converter)                                 \
    OCT_UNDERSCORED_HANDLER_CALLS(OCT_OX_UNDERSCORED(kind_suffix), OCT_OX_NAME(kind_suffix), \
                                  converter)
#define OX_CONTAINER_HANDLER_CALLS(suffix, converter)                                              \
    OCT_WEAK_EXPORT dovex OCT_OX_NAME(cont_##suffix)(yfw_map_ctx * ctx, const yfw_node *in,        \
                                                     uint32_t count, yfw_node *out) {              \
        return oct_framed(ctx, __func__, in, out, [&] { return converter(ctx, in, count, out); }); \
    }

#endif
