// The frame every walker, handler, hook and converter runs in: the context
// assertion, the two trace channels, the argument check and the config gate.
#ifndef OC_TRANSCEIVER_FRAME_H
#define OC_TRANSCEIVER_FRAME_H

#include <cstdint>
#include <cstdio>

#include "oc_transceiver/export.h"
#include "oc_transceiver/handler.h"
#include "yfw/yfw.h"

inline constexpr int kLevelTrace = 3;
inline constexpr int kLevelError = 0;
inline constexpr uint64_t kLineTraceLevel = 0x10101000000ull;
inline constexpr size_t kLineSize = 250;
// The value and name buffer size as a size, for the library's buffers.
inline constexpr size_t kValueSize = OCT_VALUE_SIZE;

// Aborts on a missing context, in every build: the framework never passes
// one, so carrying on would only move the crash somewhere less clear.
void oct_assert_ctx(const yfw_map_ctx *ctx, const char *fn);

// A text argument of a trace that may be absent.
inline const char *oct_text(const char *s) { return s ? s : "(null)"; }

// One event on both channels. The debug log gets the format itself and its
// arguments; the line trace gets a finished line, always passed as data.
// Nothing is formatted and no line number is drawn unless a channel is on.
// Each expansion has a site word of its own for the logging service.
#define OCT_EVENT(ctx, level, prefix, fn, fmt, ...)                                                \
    do {                                                                                           \
        static uint32_t oct_site_ = 0xFFFFFFFFu;                                                   \
        yfw_map_ctx *const oct_ctx_ = (ctx);                                                       \
        if (yfw_debug_should_log(&oct_ctx_->debug_filter, (level)))                                \
            _ame_dt_log_filter_adv(                                                                \
                (level) == kLevelTrace ? oct_ctx_->trace_log : oct_ctx_->error_log, 0, 0, 0, 0, 0, \
                &oct_site_, prefix ": YFW: ctx=%p," fmt,                                           \
                static_cast<void *>(oct_ctx_) __VA_OPT__(, ) __VA_ARGS__);                         \
        if (oct_ctx_->line_trace_on) {                                                             \
            char oct_line_[kLineSize];                                                             \
            snprintf(oct_line_, sizeof oct_line_, "#%u: " prefix ": %s:%d ctx=%p," fmt,            \
                     ret_nc_yfw_trace_index_incr(), (fn), __LINE__,                                \
                     static_cast<void *>(oct_ctx_) __VA_OPT__(, ) __VA_ARGS__);                    \
            _lstrace(oct_ctx_->line_trace, kLineTraceLevel, "%s", oct_line_);                      \
        }                                                                                          \
    } while (0)

#define OCT_TRACE(ctx, fn, fmt, ...) \
    OCT_EVENT(ctx, kLevelTrace, "TRC", fn, fmt __VA_OPT__(, ) __VA_ARGS__)
#define OCT_ERROR(ctx, fn, fmt, ...) \
    OCT_EVENT(ctx, kLevelError, "ERR", fn, fmt __VA_OPT__(, ) __VA_ARGS__)

// The invalid-arguments answer: error line, error path, status.
dovex oct_invalid_arguments(yfw_map_ctx *ctx, const char *fn);

// The full frame around body: assertion, "Start", both arguments present,
// the work, "End". A missing argument returns without "End".
template <class Body>
dovex oct_framed(yfw_map_ctx *ctx, const char *fn, const void *in, const void *out, Body body) {
    oct_assert_ctx(ctx, fn);
    OCT_TRACE(ctx, fn, "Start");
    if (!in || !out) return oct_invalid_arguments(ctx, fn);
    dovex status = body();
    OCT_TRACE(ctx, fn, "End");
    return status;
}

// The same frame for a list handler whose skip of an entry leaves without
// "End", so that a trace tells skipped entries from walked ones.
template <class Body>
dovex oct_framed_quiet_skip(yfw_map_ctx *ctx, const char *fn, const void *in, const void *out,
                            Body body) {
    oct_assert_ctx(ctx, fn);
    OCT_TRACE(ctx, fn, "Start");
    if (!in || !out) return oct_invalid_arguments(ctx, fn);
    dovex status = body();
    if (status != DOVEX_SUBTREE_SKIP) OCT_TRACE(ctx, fn, "End");
    return status;
}

// The short frame of the default handlers: assertion, "End", success.
dovex oct_short_frame(yfw_map_ctx *ctx, const char *fn);

// ---- the request ----

inline uint32_t oct_request_code(const yfw_map_ctx *ctx) { return ctx->state->request->code; }
inline bool oct_is_read_code(uint32_t code) {
    return code == YFW_REQ_GET_CONFIG || code == YFW_REQ_GET;
}
inline bool oct_is_read(const yfw_map_ctx *ctx) { return oct_is_read_code(oct_request_code(ctx)); }
inline bool oct_wants_state(const yfw_map_ctx *ctx) { return oct_request_code(ctx) == YFW_REQ_GET; }

// Whether a native-to-OpenConfig converter also writes the config twin of a
// leaf: shut only when the request's mode is 2 and a selection is in force.
bool oct_config_gate_open(const yfw_map_ctx *ctx);

// ---- nodes ----

inline bool oct_has_value(const yfw_node *n) { return n->value != nullptr; }
inline bool oct_has_children_flag(const yfw_node *n) {
    return (n->flags & YFW_F_HAS_CHILDREN) != 0;
}
// A node's children as a walker reads them: none while the children-present
// flag is clear; unreadable when the count announces children whose array
// is missing, a malformed subtree.
struct oct_children {
    yfw_node *nodes = nullptr;
    uint32_t count = 0;
    bool readable = true;
};

inline oct_children oct_children_of(const yfw_node *n) {
    if (!oct_has_children_flag(n)) return {};
    return {n->children, n->children ? n->child_count : 0, n->children || n->child_count == 0};
}

// Walkers write their bookkeeping (kinds, marks, operations) into the nodes
// they are handed; the framework reads it back after the walk.
inline yfw_node *oct_mutable(const yfw_node *n) { return const_cast<yfw_node *>(n); }

inline void oct_mark_key(const yfw_node *n) {
    yfw_node *m = oct_mutable(n);
    m->key_mark = 1;
    m->flags2 |= YFW_F2_KEY_SEEN;
}

inline void oct_set_op(const yfw_node *n, uint32_t op) {
    yfw_node *m = oct_mutable(n);
    m->op = op;
    m->flags |= YFW_F_OP_SET;
}

#endif
