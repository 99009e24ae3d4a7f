/*
 * Checks the conversions between the spellings of port, controller and line card names, and two
 * string helpers, by calling them with C strings and comparing the return code and the output
 * buffer. Most of it is table-driven: a row carries a function, an input and the expected text,
 * where a null text stands for failure. Failure is checked from both sides, since the buffer is
 * filled with a marker first and must still hold it after a refusal. The conversions that ask the
 * platform's interface map run in a fixture that empties the map around a test, because the map
 * outlives the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "oc_transceiver/conversions.h"
#include "yfw/host.h"

namespace {

// Marker copied into an output buffer before a call. It equals no expected text in the tables, so
// finding it afterwards shows that a failed call wrote nothing.
constexpr char kUntouched[] = "untouched";

using conversion = uint32_t (*)(const char *in, char *out);

// One row of the table below: the call, its input and what must come out. The function's name is
// kept beside its pointer because a bare pointer says nothing when a row fails.
struct name_case {
    const char *function;
    conversion convert;
    const char *in;
    const char *expected;  // nullptr: the conversion fails
};

// Swaps the arguments: the function takes the output first, while the pointer type that a row
// holds takes the input first.
uint32_t controller_to_component(const char *in, char *out) {
    return oc_controller_to_optics_controllers(out, in);
}

// Binds the two patterns so that the general conversion fits a table row. The reading pattern
// takes four numbers and the writing pattern prints five, because the second number read is
// printed in front as well: Optics0/1/0/3 reads 0, 1, 0, 3 and gives 0/1-Optics0/1/0/3.
uint32_t optics_by_pattern(const char *in, char *out) {
    return oc_transceiver_convert_to_interface(out, in, "Optics%d/%d/%d/%d",
                                               "0/%d-Optics%d/%d/%d/%d");
}

// Expands to two initialisers, the function's name as text and the function itself, so the two
// cannot drift apart. Rows that go through a wrapper spell the public name out instead, or a
// failure would show the wrapper's name.
#define FN(f) #f, f

// White space may stand before a number and a plus sign is read, but a blank before the word,
// another letter case or a blank between sign and digits fails. A fifth number is dropped by the
// interface conversion and kept by the one with underscores, where -1 counts as none. The two
// directions of a conversion can differ in range: 0/12 gives no slot name, while 0_12 gives 0/12.
// A component whose slot part disagrees with its port, as in 0/2-Optics0/1/0/3, has no interface
// name but still has one with underscores.
const name_case kNameCases[] = {
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/1/0/3", "0/1-Optics0/1/0/3"},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/1/0/3/2", "0/1-Optics0/1/0/3"},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics 0/+1/ 0/3", "0/1-Optics0/1/0/3"},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/1/0", nullptr},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/-1/0/3", nullptr},
    {FN(oc_transceiver_convert_interface_to_trans), " Optics0/1/0/3", nullptr},
    {FN(oc_transceiver_convert_interface_to_trans), "optics0/1/0/3", nullptr},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/1/0/- 3", nullptr},
    {FN(oc_transceiver_convert_interface_to_trans), nullptr, nullptr},
    // Numbers beyond 32 bits are not read, rather than wrapped.
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/0/0/2147483647",
     "0/0-Optics0/0/0/2147483647"},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/0/0/-2147483648",
     "0/0-Optics0/0/0/-2147483648"},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/0/0/2147483648", nullptr},
    {FN(oc_transceiver_convert_interface_to_trans), "Optics0/0/0/4294967297", nullptr},
    {FN(oc_transceiver_convert_trans_to_interface), "0/0-Optics0/0/0/4294967297", nullptr},

    {FN(oc_transceiver_convert_media_eth_interface_to_trans), "HundredGigECtrlr0/1/0/3",
     "0/1-Optics0/1/0/3"},
    {FN(oc_transceiver_convert_media_eth_interface_to_trans), "FourHundredGigECtrlr0/1/0/3",
     "0/1-Optics0/1/0/3"},
    {FN(oc_transceiver_convert_media_eth_interface_to_trans), "HundredGigE0/1/0/3", nullptr},
    {FN(oc_transceiver_convert_media_eth_interface_to_trans), "HundredGigECtrlr0_1_0_3", nullptr},
    {FN(oc_transceiver_convert_eth_interface_to_trans), "HundredGigECtrlr0_1_0_3",
     "0/1-Optics0/1/0/3"},
    {FN(oc_transceiver_convert_eth_interface_to_trans), "FourHundredGigECtrlr0_2_0_5",
     "0/2-Optics0/2/0/5"},
    {FN(oc_transceiver_convert_eth_interface_to_trans), "HundredGigECtrlr0/1/0/3", nullptr},

    {"oc_controller_to_optics_controllers", controller_to_component, "FourHundredGigECtrlr0/1/0/3",
     "0/1-Optics0/1/0/3"},
    {"oc_controller_to_optics_controllers", controller_to_component, "HundredGigECtrlr0/1/0/3",
     "0/1-Optics0/1/0/3"},
    {"oc_controller_to_optics_controllers", controller_to_component, "CoherentDSP0/2/0/5",
     "0/2-Optics0/2/0/5"},
    {"oc_controller_to_optics_controllers", controller_to_component, "OTU40/0/0/1",
     "0/0-Optics0/0/0/1"},
    {"oc_controller_to_optics_controllers", controller_to_component, "HundredGigE0/1/0/3", nullptr},
    {"oc_controller_to_optics_controllers", controller_to_component, "Optics0/1/0/3", nullptr},
    // The word found decides the pattern, which is then read from the start.
    {"oc_controller_to_optics_controllers", controller_to_component, "CoherentDSP0/1/0/3-OTU4",
     "0/1-Optics0/1/0/3"},
    {"oc_controller_to_optics_controllers", controller_to_component, "OTU40/1/0/3-HundredGigE",
     nullptr},
    {"oc_controller_to_optics_controllers", controller_to_component, nullptr, nullptr},

    {FN(oc_transceiver_convert_opticsinterface_to_trans), "0_1-Optics0_1_0_2", "0/1-Optics0/1/0/2"},
    {FN(oc_transceiver_convert_opticsinterface_to_trans), "0_1-Optics0_1_0_2_1",
     "0/1-Optics0/1/0/2/1"},
    {FN(oc_transceiver_convert_opticsinterface_to_trans), "0_1-Optics0_1_0_2_-1",
     "0/1-Optics0/1/0/2"},
    {FN(oc_transceiver_convert_opticsinterface_to_trans), "0_1-Optics0_1_0", nullptr},

    {FN(oc_transceiver_convert_trans_to_interface), "0/1-Optics0/1/0/3", "Optics0/1/0/3"},
    {FN(oc_transceiver_convert_trans_to_interface), "0/2-Optics0/1/0/3", nullptr},
    {FN(oc_transceiver_convert_trans_to_interface), "1/1-Optics0/1/0/3", nullptr},
    {FN(oc_transceiver_convert_trans_to_interface), "0/1-Optics0/1/0", nullptr},
    {FN(oc_transceiver_convert_trans_to_opticsinterface), "0/2-Optics0/1/0/3", "0_2-Optics0_1_0_3"},
    {FN(oc_transceiver_convert_trans_to_opticsinterface), "0/1-Optics0/1/0", nullptr},
    // Numbers are written back with their signs, the widest ones whole.
    {FN(oc_transceiver_convert_trans_to_opticsinterface), "0/-2147483648-Optics2147483647/0/-7/3",
     "0_-2147483648-Optics2147483647_0_-7_3"},
    {FN(oc_transceiver_convert_opticsinterface_to_trans), "-3_2147483647-Optics0_1_0_2_7",
     "-3/2147483647-Optics0/1/0/2/7"},
    {FN(oc_transceiver_convert_trans_to_hun_eth_interface), "0/1-Optics0/1/0/3",
     "HundredGigECtrlr0/1/0/3"},
    {FN(oc_transceiver_convert_trans_to_hun_eth_interface), "0/-1-Optics0/1/0/3",
     "HundredGigECtrlr0/1/0/3"},
    {FN(oc_transceiver_convert_trans_to_hun_eth_interface), "1/1-Optics0/1/0/3", nullptr},

    {"oc_transceiver_convert_to_interface", optics_by_pattern, "Optics0/1/0/3",
     "0/1-Optics0/1/0/3"},
    {"oc_transceiver_convert_to_interface", optics_by_pattern, "Optics0/1/0", nullptr},

    {FN(oc_optical_convert_interface_to_lc_slot), "0/3", "0_3"},
    {FN(oc_optical_convert_interface_to_lc_slot), "0/12", nullptr},
    {FN(oc_optical_convert_interface_to_lc_slot), "1/3", nullptr},
    {FN(oc_optical_convert_interface_to_lc_slot), "0/x", nullptr},
    {FN(oc_optical_convert_lc_slot_to_interface), "0_12", "0/12"},
    {FN(oc_optical_convert_lc_slot_to_interface), "0_-2", nullptr},
    {FN(oc_optical_convert_lc_slot_to_interface), "0_-1", nullptr},
    {FN(oc_optical_convert_lc_slot_to_interface), "1_2", nullptr},
    {FN(oc_optical_convert_slot_id_to_comp), "12", "0/12"},
    {FN(oc_optical_convert_slot_id_to_comp), "-1", nullptr},
    {FN(oc_optical_convert_slot_id_to_comp), "slot", nullptr},
    {FN(oc_optical_convert_slot_id_to_comp), nullptr, nullptr},
};

// Drives the whole table with one loop. A row passes when the return code and the buffer tell the
// same outcome, so a conversion that reports failure after writing part of a name is caught.
TEST(NameConversions, ConvertOrFailLeavingTheOutput) {
    for (const name_case &c : kNameCases) {
        // A null input is shown as NULL, because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string(c.function) + "(" + (c.in ? c.in : "NULL") + ")");
        char out[OCT_VALUE_SIZE];
        // The marker has to be in place before the call. The buffer starts uninitialised, and
        // comparing it after a refused conversion would otherwise read undetermined bytes.
        strcpy(out, kUntouched);
        uint32_t result = c.convert(c.in, out);
        // One failure code is accepted: a non-zero result other than OCT_CONVERSION_FAILED does
        // not count as a refusal.
        EXPECT_EQ(result, c.expected ? 0u : OCT_CONVERSION_FAILED);
        EXPECT_STREQ(out, c.expected ? c.expected : kUntouched);
    }
}

// The caller's reading pattern is read as sscanf reads it: a blank matches
// any white space or none, %% a percent sign after any white space, and a
// number beyond 32 bits is not read.
TEST(NameConversions, ConvertToInterfaceReadsTheCallersPattern) {
    // The reading pattern varies from row to row here while the writing pattern stays fixed, so
    // these rows need a type of their own.
    struct Case {
        const char *in;
        const char *pattern;
        const char *expected;  // nullptr: the conversion fails
    };
    // With 50%%%d the doubled sign takes the percent sign of the input, and %d then skips the
    // blank and reads 0. A lone percent sign at the end of a pattern comes after the four numbers
    // have been read and does not undo them, while %u in the third place makes the conversion
    // fail. A slash in the pattern does not match a blank in the input.
    const Case cases[] = {
        {"Optics   0/1/0/3", "Optics %d/%d/%d/%d", "0/1-Optics0/1/0/3"},
        {"Optics0/1/0/3", "Optics %d/%d/%d/%d", "0/1-Optics0/1/0/3"},
        {"Optics0\t/1/0/3", "Optics%d /%d/%d/%d", "0/1-Optics0/1/0/3"},
        {"Optics 0 / 1 / 0 / 3", " Optics %d / %d / %d / %d", "0/1-Optics0/1/0/3"},
        {"  Optics0/1/0/3", " Optics%d/%d/%d/%d", "0/1-Optics0/1/0/3"},
        {"Optics 0/1/0/3", "Optics/%d/%d/%d/%d", nullptr},
        {"%Optics0/1/0/3", "%%Optics%d/%d/%d/%d", "0/1-Optics0/1/0/3"},
        {" %Optics0/1/0/3", "%%Optics%d/%d/%d/%d", "0/1-Optics0/1/0/3"},
        {"Optics0/1/0/3", "%%Optics%d/%d/%d/%d", nullptr},
        {"50% 0/1/0/3", "50%%%d/%d/%d/%d", "0/1-Optics0/1/0/3"},
        {"Optics0/1/0/3", "Optics%d/%d/%d/%d%", "0/1-Optics0/1/0/3"},
        {"Optics0/1/0/3", "Optics%d/%d/%u/%d", nullptr},
        {"Optics0/1/0/2147483648", "Optics %d/%d/%d/%d", nullptr},
    };
    for (const Case &c : cases) {
        char out[OCT_VALUE_SIZE];
        strcpy(out, kUntouched);
        uint32_t result =
            oc_transceiver_convert_to_interface(out, c.in, c.pattern, "0/%d-Optics%d/%d/%d/%d");
        // The pattern is added to the message because the same input appears in several rows with
        // different patterns.
        EXPECT_EQ(result, c.expected ? 0u : OCT_CONVERSION_FAILED) << c.in << " with " << c.pattern;
        EXPECT_STREQ(out, c.expected ? c.expected : kUntouched) << c.in << " with " << c.pattern;
    }
}

// The inputs of these calls are valid names, so the null output alone has to cause the failure.
TEST(NameConversions, MissingOutputFails) {
    EXPECT_EQ(oc_optical_convert_interface_to_lc_slot("0/3", nullptr), OCT_CONVERSION_FAILED);
    EXPECT_EQ(oc_optical_convert_lc_slot_to_interface("0_3", nullptr), OCT_CONVERSION_FAILED);
    EXPECT_EQ(oc_optical_convert_slot_id_to_comp("3", nullptr), OCT_CONVERSION_FAILED);
}

// A row for the functions that answer 1 or 0. They take no output buffer, so there is no text to
// compare and no marker to guard.
struct predicate_case {
    const char *function;
    int (*test)(const char *);
    const char *in;
    int expected;
};

// A name accepted here need not convert: 1/3 counts as a line card name, while
// oc_optical_convert_interface_to_lc_slot fails on it above. Both refuse 0/12. A null name gives 0
// and not a failure code, and 4294967297, which is 2 to the 32nd plus 1, must not wrap round to
// port 1.
const predicate_case kPredicateCases[] = {
    {FN(oc_transceiver_is_interface_optics), "Optics0/1/0/3", 1},
    {FN(oc_transceiver_is_interface_optics), "Optics0/1/0", 0},
    {FN(oc_transceiver_is_interface_optics), "Optics0/1/0/4294967297", 0},
    {FN(oc_transceiver_is_interface_optics), nullptr, 0},
    {FN(oc_transceiver_is_interface_new_optics), "0_1-Optics0_1_0_2", 1},
    {FN(oc_transceiver_is_interface_new_optics), "0_1-Optics0_1_0_2_1", 1},
    {FN(oc_transceiver_is_interface_new_optics), "0_1-Optics0_1_0", 0},
    {FN(oc_transceiver_is_interface_new_optics), nullptr, 0},
    {FN(oc_transceiver_is_interface_lc), "0/3", 1},
    {FN(oc_transceiver_is_interface_lc), "1/3", 1},
    {FN(oc_transceiver_is_interface_lc), "0/12", 0},
    {FN(oc_transceiver_is_interface_lc), "0/x", 0},
    {FN(oc_transceiver_is_interface_lc), nullptr, 0},
};

TEST(NameConversions, Predicates) {
    for (const predicate_case &c : kPredicateCases) {
        SCOPED_TRACE(std::string(c.function) + "(" + (c.in ? c.in : "NULL") + ")");
        // Compared with the exact number, not for truth: a non-zero answer other than 1 fails the
        // row.
        EXPECT_EQ(c.test(c.in), c.expected);
    }
}

// One call writes four names for the same port. The OTU4 name runs its own digit into the first
// number, so OTU4 and 0_1_0_3 read as OTU40_1_0_3. The longest result has 27 characters and fits
// the 64 bytes with room to spare.
TEST(NameConversions, ComponentToTheFourUnderscoreControllers) {
    char hundred[64], dsp[64], otu4[64], four_hundred[64];
    // An ASSERT, because after a failure the four buffers could still be uninitialised and the
    // comparisons below would read undetermined bytes.
    ASSERT_EQ(oc_optical_convert_interface_to_sysdb_ifname("0/1-Optics0/1/0/3", hundred, dsp, otu4,
                                                           four_hundred),
              0u);
    EXPECT_STREQ(hundred, "HundredGigECtrlr0_1_0_3");
    EXPECT_STREQ(dsp, "CoherentDSP0_1_0_3");
    EXPECT_STREQ(otu4, "OTU40_1_0_3");
    EXPECT_STREQ(four_hundred, "FourHundredGigECtrlr0_1_0_3");

    // One marker serves both failing calls, since neither may write the buffer. Optics0/1/0/3 is
    // an interface name: without the slot part in front it is no component.
    strcpy(hundred, kUntouched);
    EXPECT_EQ(oc_optical_convert_interface_to_sysdb_ifname("Optics0/1/0/3", hundred, dsp, otu4,
                                                           four_hundred),
              OCT_CONVERSION_FAILED);
    EXPECT_EQ(
        oc_optical_convert_interface_to_sysdb_ifname(nullptr, hundred, dsp, otu4, four_hundred),
        OCT_CONVERSION_FAILED);
    EXPECT_STREQ(hundred, kUntouched);
}

// The optics interface map is the platform's; each test fills it afresh.
class InterfaceMap : public ::testing::Test {
  protected:
    // Emptied before a test as well as after it, so a test does not depend on what ran earlier in
    // the process.
    void SetUp() override { yfw_ifmap_clear(); }
    // Entries added by a test would otherwise still be found by later tests that do not use this
    // fixture.
    void TearDown() override { yfw_ifmap_clear(); }
};

// A row sets up to two map entries and names the controller that must be found. The names and
// indices belong together by position, and a null name leaves its place unused. The kind is
// compared on success; on failure the caller's value must stay.
struct controller_case {
    const char *known[2];
    uint32_t indices[2];
    const char *expected;  // nullptr: no controller found
    uint32_t kind;
};

// The first three rows settle the preference in pairs: FourHundredGigECtrlr before
// HundredGigECtrlr, that before OTU4, and OTU4 before CoherentDSP. In the first row the preferred
// name is added second and has the higher index, so neither the order of adding nor the index
// decides. The last row knows a controller of port 4, which must not answer for port 3.
const controller_case kControllerCases[] = {
    {{"HundredGigECtrlr0_1_0_3", "FourHundredGigECtrlr0_1_0_3"},
     {17, 18},
     "FourHundredGigECtrlr0_1_0_3",
     OCT_CONTROLLER_ETHERNET},
    {{"HundredGigECtrlr0_1_0_3", "OTU40_1_0_3"},
     {17, 18},
     "HundredGigECtrlr0_1_0_3",
     OCT_CONTROLLER_ETHERNET},
    {{"CoherentDSP0_1_0_3", "OTU40_1_0_3"}, {17, 18}, "OTU40_1_0_3", OCT_CONTROLLER_OTU4},
    {{"CoherentDSP0_1_0_3", nullptr}, {17, 0}, "CoherentDSP0_1_0_3", OCT_CONTROLLER_COHERENT_DSP},
    // An index of 0 means the name does not exist.
    {{"FourHundredGigECtrlr0_1_0_3", "HundredGigECtrlr0_1_0_3"},
     {0, 17},
     "HundredGigECtrlr0_1_0_3",
     OCT_CONTROLLER_ETHERNET},
    {{"HundredGigECtrlr0_1_0_4", nullptr}, {17, 0}, nullptr, 0},
};

TEST_F(InterfaceMap, ComponentToTheControllerTheMapKnows) {
    for (const controller_case &c : kControllerCases) {
        SCOPED_TRACE(c.expected ? c.expected : "none");
        // SetUp runs once for the test and not for each row, so the entries of the previous row
        // have to be cleared here.
        yfw_ifmap_clear();
        for (int i = 0; i < 2; ++i)
            if (c.known[i]) yfw_ifmap_add(c.known[i], c.indices[i]);
        char controller[64];
        strcpy(controller, kUntouched);
        // An arbitrary start value that a failed call must leave as it is, as the marker is for
        // the text.
        uint32_t kind = 99;
        uint32_t result = oc_optical_convert_trans_interface_to_sysdb_interface("0/1-Optics0/1/0/3",
                                                                                controller, &kind);
        EXPECT_EQ(result, c.expected ? 0u : OCT_CONVERSION_FAILED);
        EXPECT_STREQ(controller, c.expected ? c.expected : kUntouched);
        EXPECT_EQ(kind, c.expected ? c.kind : 99u);
    }
}

// The map holds the very controller that 0/1-Optics0/1/0/3 would find, so the failure has to come
// from the form of the name and not from an empty map.
TEST_F(InterfaceMap, ControllerOfANameThatIsNoComponentFails) {
    yfw_ifmap_add("HundredGigECtrlr0_1_0_3", 17);
    char controller[64];
    uint32_t kind = 0;
    EXPECT_EQ(
        oc_optical_convert_trans_interface_to_sysdb_interface("Optics0/1/0/3", controller, &kind),
        OCT_CONVERSION_FAILED);
    EXPECT_EQ(oc_optical_convert_trans_interface_to_sysdb_interface(nullptr, controller, &kind),
              OCT_CONVERSION_FAILED);
}

// The map spells its names with underscores while a caller passes slashes, so
// HundredGigECtrlr0/1/0/3 has to find the entry HundredGigECtrlr0_1_0_3. The answer is the index
// as decimal text.
TEST_F(InterfaceMap, NameToLogicalIdReadsSlashesAsUnderscores) {
    yfw_ifmap_add("HundredGigECtrlr0_1_0_3", 17);
    yfw_ifmap_add("OTU40_1_0_3", 0);
    char index[OCT_VALUE_SIZE];
    ASSERT_EQ(oc_optical_convert_interface_to_logical_id("HundredGigECtrlr0/1/0/3", index), 0u);
    EXPECT_STREQ(index, "17");

    strcpy(index, kUntouched);
    // This name is in the map but with index 0, which counts as no such interface, so the call
    // must fail and not answer with the text 0.
    EXPECT_EQ(oc_optical_convert_interface_to_logical_id("OTU40/1/0/3", index),
              OCT_CONVERSION_FAILED);
    EXPECT_EQ(oc_optical_convert_interface_to_logical_id("HundredGigECtrlr0/1/0/4", index),
              OCT_CONVERSION_FAILED);
    EXPECT_EQ(oc_optical_convert_interface_to_logical_id(nullptr, index), OCT_CONVERSION_FAILED);
    EXPECT_STREQ(index, kUntouched);
}

// Reads up to 64 bits whatever the name says: 18446744073709551615 is 2 to the 64th minus 1.
// Reading stops at the first character that is no digit, so 12abc gives 12 and still succeeds.
TEST(StringHelpers, StringToUint32ReadsAnUnsignedDecimal) {
    uint64_t value = 0;
    EXPECT_EQ(string_to_uint32("18446744073709551615", &value), 0u);
    EXPECT_EQ(value, UINT64_MAX);
    EXPECT_EQ(string_to_uint32("12abc", &value), 0u);
    EXPECT_EQ(value, 12u);
    EXPECT_EQ(string_to_uint32(nullptr, &value), OCT_CONVERSION_FAILED);
}

// After a removal the search goes on from that place and does not step back. In aabb the ab in the
// middle goes, the rest closes up to ab, and this new match stays. An empty substring, or one
// longer than the text, changes nothing.
TEST(StringHelpers, RemoveSubstringDoesNotSearchBehindARemoval) {
    struct {
        const char *text, *sub, *expected;
    } cases[] = {
        {"aabb", "ab", "ab"}, {"abab", "ab", ""},     {"xabcyabc", "abc", "xy"},
        {"abc", "", "abc"},   {"abc", "abcd", "abc"},
    };
    for (const auto &c : cases) {
        // The text is edited in place, so a writable copy is needed. The longest case, xabcyabc,
        // takes 9 of the 16 bytes with its terminator.
        char text[16];
        strcpy(text, c.text);
        // The call answers null even when it removed something, so the result has to be read from
        // the buffer.
        EXPECT_EQ(removeSubstring(text, c.sub), nullptr);
        EXPECT_STREQ(text, c.expected) << c.text << " without " << c.sub;
    }
}

}  // namespace
