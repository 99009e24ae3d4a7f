// Session logs, the debug filter and the line-trace numbers.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/fixture.h"

namespace {

TEST(Logs, EachLogRecordsItsFormattedLines) {
    Request request(YFW_REQ_GET);
    yfw_map_ctx *ctx = request.ctx();
    static uint32_t site;
    _ame_dt_log_filter_adv(ctx->trace_log, 0, 0, 0, 0, 0, &site, "TRC: YFW: ctx=%p,%s", nullptr,
                           "Start");
    _ame_dt_log_filter_adv(ctx->error_log, 0, 0, 0, 0, 0, &site, "ERR: %d", 7);
    _lstrace(ctx->line_trace, 0x10101000000, "%s", "#1: TRC: f:10 ctx=0,Start");

    EXPECT_EQ(request.lines(YFW_LOG_TRACE), std::vector<std::string>{"TRC: YFW: ctx=(nil),Start"});
    EXPECT_EQ(request.lines(YFW_LOG_ERROR), std::vector<std::string>{"ERR: 7"});
    yfw_log_line trace = yfw_log_get(request.session(), YFW_LOG_TRACE, 0);
    EXPECT_EQ(trace.site, &site);
    yfw_log_line line = yfw_log_get(request.session(), YFW_LOG_LINE_TRACE, 0);
    EXPECT_STREQ(line.text, "#1: TRC: f:10 ctx=0,Start");
    EXPECT_EQ(line.level, 0x10101000000u);
    EXPECT_EQ(yfw_log_get(request.session(), YFW_LOG_TRACE, 1).text, nullptr);

    yfw_log_clear(request.session());
    EXPECT_EQ(yfw_log_count(request.session(), YFW_LOG_TRACE), 0u);
    EXPECT_EQ(yfw_log_count(request.session(), YFW_LOG_LINE_TRACE), 0u);
}

TEST(Logs, EchoWritesEveryLineToTheStream) {
    Request request(YFW_REQ_GET);
    FILE *stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    yfw_log_echo(request.session(), stream);
    _ame_dt_log_filter_adv(request.ctx()->error_log, 0, 0, 0, 0, 0, nullptr, "first");
    _lstrace(request.ctx()->line_trace, 0, "second %u", 2u);
    yfw_log_echo(request.session(), nullptr);
    _lstrace(request.ctx()->line_trace, 0, "not echoed");

    std::rewind(stream);
    char text[64] = {};
    size_t read = std::fread(text, 1, sizeof text - 1, stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(text, read), "first\nsecond 2\n");
    EXPECT_EQ(yfw_log_count(request.session(), YFW_LOG_LINE_TRACE), 2u);
}

TEST(Logs, FilterLetsThroughLevelsUpToItsOwn) {
    Request request(YFW_REQ_GET);
    EXPECT_FALSE(yfw_debug_should_log(&request.ctx()->debug_filter, 0));
    request.trace_everything();
    EXPECT_TRUE(yfw_debug_should_log(&request.ctx()->debug_filter, 0));
    EXPECT_TRUE(yfw_debug_should_log(&request.ctx()->debug_filter, 3));
    EXPECT_FALSE(yfw_debug_should_log(&request.ctx()->debug_filter, 4));
}

TEST(Logs, TraceNumbersCountUp) {
    uint32_t next = yfw_trace_index_peek();
    EXPECT_EQ(ret_nc_yfw_trace_index_incr(), next);
    EXPECT_EQ(ret_nc_yfw_trace_index_incr(), next + 1);
    EXPECT_EQ(yfw_trace_index_peek(), next + 2);
}

}  // namespace
