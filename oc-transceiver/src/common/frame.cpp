/*
 * Gives callers a fatal check for a null context, two ready-made return paths, one failing and one
 * succeeding, and a yes-or-no gate computed from the request's mode and selection fields.
 */
#include "oc_transceiver/frame.h"

#include <cstdlib>

// Unlike assert(), this check stays in force when NDEBUG is defined, and it prints the caller's
// name from fn.
void oct_assert_ctx(const yfw_map_ctx *ctx, const char *fn) {
    if (ctx) return;
    fprintf(stderr, "%s: Assertion `NULL != ctx' failed.\n", fn);
    abort();
}

dovex oct_invalid_arguments(yfw_map_ctx *ctx, const char *fn) {
    OCT_ERROR(ctx, fn, "Invalid arguments passed!");
    yfw_oc_error_path(ctx);
    return DOVEX_INVALID_ARGUMENTS;
}

dovex oct_short_frame(yfw_map_ctx *ctx, const char *fn) {
    // Must come before the trace, which is handed ctx.
    oct_assert_ctx(ctx, fn);
    OCT_TRACE(ctx, fn, "End");
    return DOVEX_OK;
}

namespace {

// Each selection field and the bits of it that take part in the test.
struct selection_test {
    uint32_t (*read)(const yfw_request &);
    uint32_t mask;
};

constexpr selection_test kSelectionTests[] = {
    {[](const yfw_request &r) -> uint32_t { return r.select_scope; }, 0x0f},
    {[](const yfw_request &r) -> uint32_t { return r.select_origin; }, 0x03},
    {[](const yfw_request &r) -> uint32_t { return r.select_with; }, 0x03},
    {[](const yfw_request &r) -> uint32_t { return r.select_source; }, 0x07},
    {[](const yfw_request &r) -> uint32_t { return r.select_fields; }, 0x3fff},
    {[](const yfw_request &r) -> uint32_t { return r.select_target; }, 0x03},
    {[](const yfw_request &r) -> uint32_t { return r.select_defaults; }, 0x0f},
    {[](const yfw_request &r) -> uint32_t { return r.select_depth; }, 0x07},
};

constexpr uint32_t kModeSelective = 2;

// A negative selector is enough by itself; otherwise one masked bit in one field decides. For
// example, select_scope 0x10 gives 0 under mask 0x0f and doesn't count, while 0x01 does.
bool selection_in_force(const yfw_request &r) {
    if (r.selector < 0) return true;
    for (const selection_test &t : kSelectionTests)
        if (t.read(r) & t.mask) return true;
    return false;
}

}  // namespace

// Closed only when mode is 2 and a selection is in force. ctx, its state and the request must be
// non-null, as they are dereferenced unchecked.
bool oct_config_gate_open(const yfw_map_ctx *ctx) {
    const yfw_request &r = *ctx->state->request;
    return r.mode != kModeSelective || !selection_in_force(r);
}
