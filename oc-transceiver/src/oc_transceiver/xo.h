// Native to OpenConfig: a native tree is a constant table of rows, one row a
// node, and one walker interprets every table. A model's walker file writes
// its rows with the macros at the end; its handler file defines the handlers
// the rows name.
#ifndef OC_TRANSCEIVER_XO_H
#define OC_TRANSCEIVER_XO_H

#include "oc_transceiver/hooks.h"

struct xo_module {
    const char *ns;
    bool operational;  // dispatched only in a read that asks for state
};

enum class xo_kind : uint8_t { container, list, leaf };

struct xo_row {
    const char *name;  // the walker's name, for its traces
    const char *tag;
    xo_kind kind;
    const xo_module *module;
    oct_container_handler container_handler;
    oct_handler handler;  // list or leaf handler
    oct_handler augment;  // hook for children of other namespaces
    const char *list_path;
    const char *const *keys;        // null-terminated
    const xo_row *const *children;  // null-terminated
};

// Walks a native container or list entry of the table below row.
dovex xo_walk(yfw_map_ctx *ctx, const xo_row &row, const yfw_node *node, yfw_node *out);

// ---- handler building blocks ----

// Adds an OpenConfig leaf below the current entries of the output tree.
dovex oct_add_leaf(yfw_map_ctx *ctx, yfw_node *out, const char *path, const char *ns,
                   const char *value, uint32_t flags);

// The native value itself, for leaves that carry it over unchanged.
const char *oct_native_value(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);

// ---- row macros ----
//
// A file defines OCT_XO_MODULE (the model name without separators) and a
// module record kModule, then writes its rows from the leaves up. The
// suffix of a row is the walker's level tag and path words; the handler's
// name is the kind word and the suffix, the augment hook's the suffix and
// "_parse_augments".

#define OCT_XO_NAME(suffix) OCT_HOOK_NAME(xo, OCT_XO_MODULE, suffix)
#define OCT_XO_UNDERSCORED(suffix) OCT_UNDERSCORED_NAME(xo, OCT_XO_MODULE, suffix)
#define OCT_XO_TEXT(suffix) OCT_STR(OCT_XO_NAME(suffix))
#define OCT_XO_HANDLER_DECL(name) OCT_HANDLER_DECL(name)
#define OCT_XO_CONTAINER_HANDLER_DECL(name) OCT_CONTAINER_HANDLER_DECL(name)

// Key names of a list row: XO_LIST(..., KEYS("active", "interface-name"), ...).
#define KEYS(...) __VA_ARGS__

// The module's default handlers: "End" and success, nothing checked.
#define XO_MODULE_DEFAULTS()                                                                       \
    OCT_EXPORT dovex OCT_XO_NAME(duck_map_container)(yfw_map_ctx * ctx, const yfw_node *,          \
                                                     uint32_t, yfw_node *) {                       \
        return oct_short_frame(ctx, __func__);                                                     \
    }                                                                                              \
    OCT_EXPORT dovex OCT_XO_NAME(duck_map_list)(yfw_map_ctx * ctx, const yfw_node *, yfw_node *) { \
        return oct_short_frame(ctx, __func__);                                                     \
    }                                                                                              \
    OCT_EXPORT dovex OCT_XO_NAME(duck_map_leaf)(yfw_map_ctx * ctx, const yfw_node *, yfw_node *) { \
        return oct_short_frame(ctx, __func__);                                                     \
    }

// An overridable hook name that answers as a default handler.
#define XO_DEFAULT_ALIAS(name, target) OCT_WEAK_ALIAS(name, target)
#define XO_DEFAULT_CONTAINER_ALIAS(name, target) OCT_WEAK_CONTAINER_ALIAS(name, target)

// A hook that exists to be overridden: full frame, success.
#define XO_GENERATED_HOOK(name)                                                       \
    OCT_WEAK_EXPORT dovex name(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) { \
        return oct_framed(ctx, __func__, in, out, [] { return dovex{DOVEX_OK}; });    \
    }

// Leaf hook names of nodes the walker passes over.
#define XO_UNMAPPED_LEAF(suffix) \
    XO_DEFAULT_ALIAS(OCT_XO_NAME(leaf_##suffix), OCT_XO_NAME(duck_map_leaf))

#define OCT_XO_ROW(var, tag, kind, suffix, chandler, handler, augment, path, keys, ...)   \
    static const xo_row *const var##_children[] = {__VA_ARGS__ __VA_OPT__(, ) nullptr};   \
    static const xo_row var = {                                                           \
        OCT_XO_TEXT(suffix), tag, kind, &kModule, chandler, handler, augment, path, keys, \
        var##_children}
#define OCT_XO_KEYS(var, ...) static const char *const var##_keys[] = {__VA_ARGS__, nullptr}

// A leaf with a handler of its own (defined in the handler file).
#define XO_LEAF(var, tag, suffix)                                                              \
    OCT_XO_HANDLER_DECL(OCT_XO_NAME(leaf_##suffix));                                           \
    OCT_XO_ROW(var, tag, xo_kind::leaf, suffix, nullptr, &OCT_XO_NAME(leaf_##suffix), nullptr, \
               nullptr, nullptr)

// A container answered by the default handler, with a generated hook.
#define XO_CONTAINER(var, tag, suffix, ...)                                                  \
    XO_DEFAULT_CONTAINER_ALIAS(OCT_XO_NAME(cont_##suffix), OCT_XO_NAME(duck_map_container)); \
    XO_GENERATED_HOOK(OCT_XO_NAME(suffix##_parse_augments))                                  \
    OCT_XO_ROW(var, tag, xo_kind::container, suffix, &OCT_XO_NAME(cont_##suffix), nullptr,   \
               &OCT_XO_NAME(suffix##_parse_augments), nullptr, nullptr, __VA_ARGS__)

// A list whose handler is the model's own (defined in a handler file).
#define XO_LIST(var, tag, suffix, path, keys, ...)                                    \
    OCT_XO_HANDLER_DECL(OCT_XO_NAME(list_##suffix));                                  \
    XO_GENERATED_HOOK(OCT_XO_NAME(suffix##_parse_augments))                           \
    OCT_XO_KEYS(var, keys);                                                           \
    OCT_XO_ROW(var, tag, xo_kind::list, suffix, nullptr, &OCT_XO_NAME(list_##suffix), \
               &OCT_XO_NAME(suffix##_parse_augments), path, var##_keys, __VA_ARGS__)

// A list whose handler and augment hook are both the model's own.
#define XO_LIST_OWN_HOOK(var, tag, suffix, path, keys, ...)                           \
    OCT_XO_HANDLER_DECL(OCT_XO_NAME(list_##suffix));                                  \
    OCT_XO_HANDLER_DECL(OCT_XO_NAME(suffix##_parse_augments));                        \
    OCT_XO_KEYS(var, keys);                                                           \
    OCT_XO_ROW(var, tag, xo_kind::list, suffix, nullptr, &OCT_XO_NAME(list_##suffix), \
               &OCT_XO_NAME(suffix##_parse_augments), path, var##_keys, __VA_ARGS__)

// A container answered by the default handler whose hook is the model's own.
#define XO_CONTAINER_OWN_HOOK(var, tag, suffix, ...)                                         \
    XO_DEFAULT_CONTAINER_ALIAS(OCT_XO_NAME(cont_##suffix), OCT_XO_NAME(duck_map_container)); \
    OCT_XO_HANDLER_DECL(OCT_XO_NAME(suffix##_parse_augments));                               \
    OCT_XO_ROW(var, tag, xo_kind::container, suffix, &OCT_XO_NAME(cont_##suffix), nullptr,   \
               &OCT_XO_NAME(suffix##_parse_augments), nullptr, nullptr, __VA_ARGS__)

// A list answered by the default handler whose hook is the model's own.
#define XO_DEFAULT_LIST_OWN_HOOK(var, tag, suffix, path, keys, ...)                   \
    XO_DEFAULT_ALIAS(OCT_XO_NAME(list_##suffix), OCT_XO_NAME(duck_map_list));         \
    OCT_XO_HANDLER_DECL(OCT_XO_NAME(suffix##_parse_augments));                        \
    OCT_XO_KEYS(var, keys);                                                           \
    OCT_XO_ROW(var, tag, xo_kind::list, suffix, nullptr, &OCT_XO_NAME(list_##suffix), \
               &OCT_XO_NAME(suffix##_parse_augments), path, var##_keys, __VA_ARGS__)

// A list answered by the default handler, with a generated hook.
#define XO_DEFAULT_LIST(var, tag, suffix, path, keys, ...)                            \
    XO_DEFAULT_ALIAS(OCT_XO_NAME(list_##suffix), OCT_XO_NAME(duck_map_list));         \
    XO_GENERATED_HOOK(OCT_XO_NAME(suffix##_parse_augments))                           \
    OCT_XO_KEYS(var, keys);                                                           \
    OCT_XO_ROW(var, tag, xo_kind::list, suffix, nullptr, &OCT_XO_NAME(list_##suffix), \
               &OCT_XO_NAME(suffix##_parse_augments), path, var##_keys, __VA_ARGS__)

// The exported walker of a top-level container.
#define XO_TOP_WALKER(row, suffix)                                                               \
    OCT_EXPORT dovex OCT_XO_NAME(suffix)(yfw_map_ctx * ctx, const yfw_node *in, yfw_node *out) { \
        return xo_walk(ctx, row, in, out);                                                       \
    }

// ---- handler macros ----

// A weak handler that adds its OpenConfig leaf with what value_of gives.
#define XO_LEAF_WRITES(suffix, path, ns, flags, value_of)                                   \
    OCT_WEAK_EXPORT dovex OCT_XO_NAME(leaf_##suffix)(yfw_map_ctx * ctx, const yfw_node *in, \
                                                     yfw_node *out) {                       \
        return oct_framed(ctx, __func__, in, out, [&] {                                     \
            return oct_add_leaf(ctx, out, path, ns, value_of(ctx, in, out), flags);         \
        });                                                                                 \
    }

// A weak handler whose work is a converter that returns a status.
#define XO_HANDLER_CALLS(kind_suffix, converter) \
    OCT_HANDLER_CALLS(OCT_XO_NAME(kind_suffix), converter)

// The same work under the name with two leading underscores; the hook name
// is an overridable alias of it.
#define XO_UNDERSCORED_HANDLER_CALLS(kind_suffix, converter)                                 \
    OCT_UNDERSCORED_HANDLER_CALLS(OCT_XO_UNDERSCORED(kind_suffix), OCT_XO_NAME(kind_suffix), \
                                  converter)

// An augment hook under the underscored name that accepts and ignores
// foreign content.
#define XO_UNDERSCORED_HOOK(suffix)                                                \
    OCT_EXPORT dovex OCT_XO_UNDERSCORED(suffix##_parse_augments)(                  \
        yfw_map_ctx * ctx, const yfw_node *in, yfw_node *out) {                    \
        return oct_framed(ctx, __func__, in, out, [] { return dovex{DOVEX_OK}; }); \
    }                                                                              \
    XO_DEFAULT_ALIAS(OCT_XO_NAME(suffix##_parse_augments),                         \
                     OCT_XO_UNDERSCORED(suffix##_parse_augments))

#endif
