// The fuzzer's report of a failed check, and the walk state that every
// walker must leave as it found it.
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz.h"

namespace {

int report_fd = STDERR_FILENO;

[[noreturn]] void broken(const char *what, uint32_t value) {
    fuzz_failure("walk state not restored: %s is %u (0x%x)", what, value, value);
}

// Filter bits a read may leave: a selection met, a content match met, and
// a content match met anywhere in the request. Select-all is consumed by
// the pass it starts.
constexpr uint32_t kFilterBitsLeft = 0x2 | 0x4 | 0x10000;

bool holds(const vorm_yfw_datatree *tree, const vorm_yfw_datatree *node) {
    if (tree == node) return true;
    if (!tree->children) return false;
    for (uint32_t i = 0; i < tree->child_count; ++i)
        if (holds(&tree->children[i], node)) return true;
    return false;
}

bool is_read(const yfw_map_state *state) {
    return state->request->code == YFW_REQ_GET || state->request->code == YFW_REQ_GET_CONFIG;
}

// The mapping state of the walk: modes, markers and flags.
void check_modes(const yfw_map_state *state, const walk_expectation &expected) {
    if (state->output_list_depth) broken("output list depth", state->output_list_depth);
    if (state->select_all_pass) broken("select-all pass", state->select_all_pass);
    if (state->replace_marker) broken("replace marker", state->replace_marker);
    uint32_t replace = state->flags & (YFW_STATE_REPLACE_FIRST | YFW_STATE_REPLACE_SECOND);
    if (replace) broken("replace flags", replace);
    uint32_t mode = state->delete_subtree_mode;
    if (mode != 0 && !(mode == 1 && expected.allow_delete_mode))
        broken("delete-subtree mode", mode);
    // Only a read of a request sets filter bits.
    uint32_t bits = state->filter_bits;
    bool filtering = !expected.native && is_read(state);
    if (bits & ~(filtering ? kFilterBitsLeft : 0u)) broken("filter bits", bits);
}

// What the native side keeps for later adds: the current list node and the
// path prefix. The request side sets neither.
void check_native_position(yfw_session *session, const walk_expectation &expected) {
    const yfw_map_state *state = yfw_session_ctx(session)->state;
    const vorm_yfw_datatree *current = state->current_list_node;
    const char *prefix = yfw_session_trim_path(session);
    if (!expected.native) {
        if (current) broken("current list node of a request walk (set)", 1);
        if (prefix)
            fuzz_failure("walk state not restored: path prefix %s after a request walk", prefix);
        return;
    }
    // A node that moved or went away is read here, where AddressSanitizer
    // sees it.
    if (current && !yfw_tree_of(current)) broken("current list node (of no tree)", 1);
    if (current && expected.out && !holds(expected.out, current))
        broken("current list node (outside the output tree)", 1);
    // A prefix is taken off paths added below an entry: it names a list
    // below a component.
    static constexpr char kBelowComponent[] = "/components/component/";
    if (prefix && (std::strncmp(prefix, kBelowComponent, sizeof kBelowComponent - 1) != 0 ||
                   !yfw_list_keys(prefix)))
        fuzz_failure("walk state not restored: path prefix %s", prefix);
}

}  // namespace

void fuzz_keep_report_stream() {
    int fd = dup(STDERR_FILENO);
    if (fd >= 0) report_fd = fd;
}

void fuzz_failure(const char *format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    dprintf(report_fd, "oct_fuzz: %s\n", line);
    std::abort();
}

uint32_t request_code(uint8_t byte) {
    constexpr uint32_t kCodes[] = {YFW_REQ_GET_CONFIG, YFW_REQ_GET, YFW_REQ_EDIT, 8, 15, 2, 16};
    uint32_t i = byte & 7u;
    return i < std::size(kCodes) ? kCodes[i] : byte >> 3;
}

void check_walk_state(yfw_session *session, const walk_expectation &expected) {
    yfw_map_ctx *ctx = yfw_session_ctx(session);
    if (uint32_t n = yfw_session_hierarchy_depth(session)) broken("node hierarchy depth", n);
    if (uint32_t n = yfw_session_output_list_size(session)) broken("output list size", n);
    uint32_t frames = yfw_map_util_itree_stack_size(ctx);
    if (frames != expected.frames_left) broken("itree stack size", frames);
    check_modes(ctx->state, expected);
    check_native_position(session, expected);
}
