// A request session: the mapping context with its state, request record, logs
// and the framework's walk records. Every live session is known, so that a
// children array that moves takes the sessions' pointers into it along.

#include <algorithm>

#include "internal.h"

struct yfw_session {
    yfw_map_ctx ctx{};
    yfw_map_state state{};
    yfw_request request{};
    yfw_map_internal internal;
    yfw_log logs[3];
};

namespace {

std::vector<yfw_session *> live_sessions;

void follow(yfw_session &session, const yfw_internal::Move &move) {
    using yfw_internal::rebase;
    rebase(session.state.current_list_node, move);
    for (yfw_hierarchy_entry &entry : session.internal.hierarchy) rebase(entry.node, move);
    for (yfw_output_entry &entry : session.internal.output_list) {
        rebase(entry.node, move);
        rebase(entry.out, move);
    }
    for (yfw_itree_frame &frame : session.internal.itree) rebase(frame.nodes, move);
}

void release_error(yfw_map_state &state) {
    ame_named_free(state.error_node);
    ame_named_free(state.error_message);
    state.error_node = nullptr;
    state.error_message = nullptr;
}

}  // namespace

namespace yfw_internal {

yfw_map_internal *internal_of(yfw_map_ctx *ctx) {
    return ctx && ctx->state ? ctx->state->internal : nullptr;
}

void nodes_moved(const Move &move) {
    for (yfw_session *session : live_sessions) follow(*session, move);
}

void reset_component_state(yfw_map_state &state, const char *component_name) {
    release_error(state);
    yfw_strcpy_s(__func__, state.component_name, sizeof state.component_name,
                 component_name ? component_name : "");
    state.delete_subtree_mode = 0;
    state.select_all_pass = 0;
    state.filter_bits = 0;
    state.replace_marker = 0;
    state.flags = 0;
}

yfw_log *session_log(yfw_session *session, int log) {
    bool known = session && log >= YFW_LOG_ERROR && log <= YFW_LOG_LINE_TRACE;
    return known ? &session->logs[log] : nullptr;
}

}  // namespace yfw_internal

yfw_session *yfw_session_new(uint32_t request_code) {
    auto *session = new yfw_session;
    session->request.code = request_code;
    session->state.request = &session->request;
    session->state.internal = &session->internal;
    session->ctx.state = &session->state;
    session->ctx.debug_filter.level = -1;
    session->ctx.error_log = &session->logs[YFW_LOG_ERROR];
    session->ctx.trace_log = &session->logs[YFW_LOG_TRACE];
    session->ctx.line_trace = &session->logs[YFW_LOG_LINE_TRACE];
    live_sessions.push_back(session);
    return session;
}

void yfw_session_free(yfw_session *session) {
    if (!session) return;
    live_sessions.erase(std::find(live_sessions.begin(), live_sessions.end(), session));
    release_error(session->state);
    delete session;
}

yfw_map_ctx *yfw_session_ctx(yfw_session *session) { return session ? &session->ctx : nullptr; }

yfw_request *yfw_session_request(yfw_session *session) {
    return session ? &session->request : nullptr;
}

void yfw_session_reset_component(yfw_session *session, const char *component_name) {
    if (session) yfw_internal::reset_component_state(session->state, component_name);
}

uint32_t yfw_session_hierarchy_depth(yfw_session *session) {
    return session ? static_cast<uint32_t>(session->internal.hierarchy.size()) : 0;
}

uint32_t yfw_session_output_list_size(yfw_session *session) {
    return session ? static_cast<uint32_t>(session->internal.output_list.size()) : 0;
}

const char *yfw_session_trim_path(yfw_session *session) {
    if (!session || !session->internal.has_trim_path) return nullptr;
    return session->internal.trim_path.c_str();
}

uint32_t yfw_session_error_path_calls(yfw_session *session) {
    return session ? session->internal.error_path_calls : 0;
}
