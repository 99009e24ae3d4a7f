#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>
#include <string>

#include "oc_transceiver/debug_log.h"

namespace {

constexpr long kWrapPosition = 524289;
// "YYYY-MM-DD HH:MM:SS: " and the blank of the line format.
constexpr size_t kPrefixLength = 22;

// Points the log at a file of the test's own, in a time zone away from UTC
// so that local time can be told from universal time.
class DebugLog : public ::testing::Test {
  protected:
    void SetUp() override {
        const char *tz = getenv("TZ");
        saved_tz_ = tz ? tz : "";
        had_tz_ = tz != nullptr;
        setenv("TZ", "XST-5", 1);
        tzset();
        fp = tmpfile();
        ASSERT_NE(fp, nullptr);
    }
    void TearDown() override {
        fclose(fp);
        fp = nullptr;
        if (had_tz_)
            setenv("TZ", saved_tz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    static std::string contents() {
        long position = ftell(fp);
        std::string text;
        rewind(fp);
        for (int c; (c = fgetc(fp)) != EOF;) text += static_cast<char>(c);
        fseek(fp, position, SEEK_SET);
        return text;
    }

    static std::string stamp(time_t t) {
        struct tm local;
        localtime_r(&t, &local);
        char text[30];
        strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S: ", &local);
        return text;
    }

    std::string saved_tz_;
    bool had_tz_ = false;
};

TEST_F(DebugLog, LineIsLocalTimeTwoBlanksAndTheMessage) {
    time_t before = time(nullptr);
    oc_log_file("port %d is %s\n", 3, "up");
    time_t after = time(nullptr);
    std::string text = contents();
    ASSERT_EQ(text.size(), kPrefixLength + strlen("port 3 is up\n"));
    EXPECT_EQ(text.substr(kPrefixLength - 3), ":  port 3 is up\n");
    std::string time_part = text.substr(0, kPrefixLength - 1);
    EXPECT_TRUE(time_part == stamp(before) || time_part == stamp(after)) << time_part;
}

TEST_F(DebugLog, NoLineEndIsAdded) {
    oc_log_file("first");
    oc_log_file("second\n");
    const std::regex lines(
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:  first"
        "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:  second\n");
    EXPECT_TRUE(std::regex_match(contents(), lines)) << contents();
}

// A line that ends at the wrap position or later sends the next line to the
// start of the file, over the oldest text; the file keeps its length.
TEST_F(DebugLog, WrapsToTheStartWithoutTruncating) {
    struct {
        long line_end;
        long next_line_at;
    } cases[] = {{kWrapPosition - 1, kWrapPosition - 1}, {kWrapPosition, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line_end);
        fclose(fp);
        fp = tmpfile();
        ASSERT_NE(fp, nullptr);
        std::string filler(c.line_end - kPrefixLength, 'x');
        oc_log_file("%s", filler.c_str());
        EXPECT_EQ(ftell(fp), c.next_line_at);
        oc_log_file("new\n");
        std::string text = contents();
        ASSERT_GE(text.size(), static_cast<size_t>(c.line_end));
        EXPECT_EQ(text.substr(c.next_line_at + kPrefixLength - 3, 7), ":  new\n");
        if (c.next_line_at == 0) {
            EXPECT_EQ(text.size(), static_cast<size_t>(c.line_end));
            EXPECT_EQ(text[kPrefixLength + 4], 'x');
        }
    }
}

}  // namespace
