// The names handlers are exported under, and the shapes a generated handler
// takes, for both directions. A name is the direction, the model and the
// node's suffix: ymap_xo_oc_transceiver_<model>_<suffix>.
#ifndef OC_TRANSCEIVER_HOOKS_H
#define OC_TRANSCEIVER_HOOKS_H

#include "oc_transceiver/frame.h"

#define OCT_PASTE5(a, b, c, d, e) a##b##c##d##e
#define OCT_HOOK_NAME(direction, model, suffix) \
    OCT_PASTE5(ymap_, direction, _oc_transceiver_, model, _##suffix)
// The same name with two leading underscores, for a hand-written definition
// that the plain name stands for.
#define OCT_UNDERSCORED_NAME(direction, model, suffix) \
    OCT_PASTE5(__ymap_, direction, _oc_transceiver_, model, _##suffix)
#define OCT_STR2(x) #x
#define OCT_STR(x) OCT_STR2(x)

// An overridable definition: a strong one elsewhere takes its place.
#define OCT_WEAK_EXPORT extern "C" __attribute__((visibility("default"), weak))

#define OCT_HANDLER_DECL(name) \
    extern "C" dovex name(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out)
#define OCT_CONTAINER_HANDLER_DECL(name) \
    extern "C" dovex name(yfw_map_ctx *ctx, const yfw_node *in, uint32_t count, yfw_node *out)

// An overridable name that answers as target, defined in the same file.
#define OCT_WEAK_ALIAS(name, target)                                                            \
    extern "C" __attribute__((visibility("default"), weak, alias(OCT_STR(target)))) dovex name( \
        yfw_map_ctx *, const yfw_node *, yfw_node *)
#define OCT_WEAK_CONTAINER_ALIAS(name, target)                                                  \
    extern "C" __attribute__((visibility("default"), weak, alias(OCT_STR(target)))) dovex name( \
        yfw_map_ctx *, const yfw_node *, uint32_t, yfw_node *)

// A weak handler whose work is a converter that returns a status.
#define OCT_HANDLER_CALLS(name, converter)                                                  \
    OCT_WEAK_EXPORT dovex name(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {       \
        return oct_framed(ctx, __func__, in, out, [&] { return converter(ctx, in, out); }); \
    }

// The same work defined under underscored, with name as its overridable alias.
#define OCT_UNDERSCORED_HANDLER_CALLS(underscored, name, converter)                         \
    OCT_EXPORT dovex underscored(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {     \
        return oct_framed(ctx, __func__, in, out, [&] { return converter(ctx, in, out); }); \
    }                                                                                       \
    OCT_WEAK_ALIAS(name, underscored)

#endif
