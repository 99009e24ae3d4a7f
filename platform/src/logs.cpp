// The framework's logs: each session writes an error log, a trace log and a
// line trace, recorded line by line so that hosts and tests can read them.

#include <cstdarg>

#include "internal.h"

namespace {

uint32_t next_trace_index = 1;

std::string format_line(const char *format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// A line that memory cannot be found for is left out.
void record(yfw_log *log, const uint32_t *site, uint64_t level, const char *format, va_list args) {
    yfw_internal::unless_out_of_memory([&] {
        std::string text = format_line(format, args);
        if (log->echo) std::fprintf(log->echo, "%s\n", text.c_str());
        log->lines.push_back({std::move(text), site, level});
    });
}

}  // namespace

int yfw_debug_should_log(const yfw_debug_filter *filter, int level) {
    return filter && level <= filter->level;
}

uint32_t ret_nc_yfw_trace_index_incr(void) { return next_trace_index++; }

uint32_t yfw_trace_index_peek(void) { return next_trace_index; }

void _ame_dt_log_filter_adv(yfw_log *log, int /*a*/, int /*b*/, int /*c*/, int /*d*/, int /*e*/,
                            uint32_t *site, const char *format, ...) {
    if (!log || !format) return;
    va_list args;
    va_start(args, format);
    record(log, site, 0, format, args);
    va_end(args);
}

void _lstrace(yfw_log *log, uint64_t level, const char *format, ...) {
    if (!log || !format) return;
    va_list args;
    va_start(args, format);
    record(log, nullptr, level, format, args);
    va_end(args);
}

uint32_t yfw_log_count(yfw_session *session, int log) {
    const yfw_log *lines = yfw_internal::session_log(session, log);
    return lines ? static_cast<uint32_t>(lines->lines.size()) : 0;
}

yfw_log_line yfw_log_get(yfw_session *session, int log, uint32_t i) {
    const yfw_log *lines = yfw_internal::session_log(session, log);
    if (!lines || i >= lines->lines.size()) return {nullptr, nullptr, 0};
    const yfw_log_record &line = lines->lines[i];
    return {line.text.c_str(), line.site, line.level};
}

void yfw_log_clear(yfw_session *session) {
    for (int log : {YFW_LOG_ERROR, YFW_LOG_TRACE, YFW_LOG_LINE_TRACE})
        if (yfw_log *lines = yfw_internal::session_log(session, log)) lines->lines.clear();
}

void yfw_log_echo(yfw_session *session, void *stdio_file) {
    for (int log : {YFW_LOG_ERROR, YFW_LOG_TRACE, YFW_LOG_LINE_TRACE})
        if (yfw_log *lines = yfw_internal::session_log(session, log))
            lines->echo = static_cast<FILE *>(stdio_file);
}
