// String services: counted copies, bounded copies and bounded comparison.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "yfw/host.h"

namespace {

TEST(Strings, CopiesAreCountedUntilReleased) {
    // The count must return to this value: the real copy adds one and its release takes it away,
    // while copying null and freeing null change nothing.
    uint32_t live = yfw_strings_live();
    char *copy = yfw_strdup("http://openconfig.net/yang/platform-types", "YFW MAP");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "http://openconfig.net/yang/platform-types");
    EXPECT_EQ(yfw_strings_live(), live + 1);
    EXPECT_EQ(yfw_strdup(nullptr, "YFW MAP"), nullptr);
    ame_named_free(copy);
    ame_named_free(nullptr);
    EXPECT_EQ(yfw_strings_live(), live);
}

TEST(Strings, BoundedCopiesAreAlwaysTerminated) {
    struct Case {
        size_t size;
        const char *src;
        size_t count;  // SIZE_MAX: the whole text, as yfw_strcpy_s copies it
        const char *expected;
        bool fails;
    };
    // "Optics" needs 7 bytes with its terminator, so size 7 fits, while size 6 keeps "Optic" and
    // reports failure. A cut made by the count is no failure: 6 characters of the longer name fit
    // in 8 bytes. Size 4 with count 6 is one, leaving "Opt".
    const Case cases[] = {
        {8, "Optics", SIZE_MAX, "Optics", false},
        {7, "Optics", SIZE_MAX, "Optics", false},
        {6, "Optics", SIZE_MAX, "Optic", true},
        {8, nullptr, SIZE_MAX, "", true},
        {8, "Optics0/0/0/1", 6, "Optics", false},
        {8, "Opt", 6, "Opt", false},
        {4, "Optics", 6, "Opt", true},
    };
    for (const Case &c : cases) {
        char dest[16];
        // Filled with a visible character, so a missing terminator shows up as trailing text
        // instead of being hidden by zero bytes.
        std::memset(dest, '#', sizeof dest);
        int result = c.count == SIZE_MAX ? yfw_strcpy_s(__func__, dest, c.size, c.src)
                                         : yfw_strncpy_s(__func__, dest, c.size, c.src, c.count);
        std::string label = std::to_string(c.size) + " " + (c.src ? c.src : "(none)");
        EXPECT_STREQ(dest, c.expected) << label;
        EXPECT_EQ(result != 0, c.fails) << label;
    }
}

TEST(Strings, CompareTakesTheLargestBound) {
    // Narrowed to a 32-bit int this bound would turn into -1, so it has to stay a size_t all the
    // way.
    const size_t unbounded = 0x7fffffffffffffff;
    struct Case {
        const char *a;
        const char *b;
        size_t max;
        int sign;
    };
    // At index 4 'e' is greater than 'd', which gives a positive result; "ab" ends before "abc"
    // and is less; a bound of 2 stops before X and Y differ.
    const Case cases[] = {
        {"fec-enabled", "fec-enabled", unbounded, 0},
        {"fec-enabled", "fec-disabled", unbounded, 1},
        {"ab", "abc", unbounded, -1},
        {"abX", "abY", 2, 0},
        {"", "", unbounded, 0},
    };
    for (const Case &c : cases) {
        // If the call left this untouched, 99 would count as positive and fail the rows that
        // expect 0 or -1.
        int result = 99;
        ASSERT_EQ(yfw_strcmp_s(__func__, c.a, c.max, c.b, &result), 0) << c.a << " " << c.b;
        // Reduces the result to -1, 0 or 1, since the size of the difference is not part of what
        // is checked.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " " << c.b;
    }
    int result = 0;
    // The return value reports whether the comparison could be made, apart from the order stored
    // in result; null on either side is an error.
    EXPECT_NE(yfw_strcmp_s(__func__, nullptr, unbounded, "a", &result), 0);
    EXPECT_NE(yfw_strcmp_s(__func__, "a", unbounded, nullptr, &result), 0);
}

}  // namespace
