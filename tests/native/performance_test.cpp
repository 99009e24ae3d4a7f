// The current and history performance trees read into transceiver FEC
// counters and physical-channel statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "oc_transceiver/flexbin.h"
#include "support/fixture.h"
#include "support/xml_tree.h"

// Pastes the common prefix and the given suffix into one handler name. The result is a plain
// identifier, so it serves in declarations, in calls and as a function pointer.
#define PM_NAME(suffix) ymap_xo_oc_transceiver_kelvratelmospmengineoper_##suffix
// Declares a handler with the signature that the walkers and list handlers share. The semicolon is
// left to the place of use.
#define PM_HANDLER(suffix) \
    extern "C" dovex PM_NAME(suffix)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *)

PM_HANDLER(lvla_performancemanagement);
PM_HANDLER(lvla_performancemanagementhistory);
// This handler and the three after it are called directly by tests below: the two for Ethernet
// ports with null arguments, the two for optics lanes outside a read of state.
PM_HANDLER(list_lvla_performancemanagement_ethernetports_ethernetport);
PM_HANDLER(list_lvla_performancemanagementhistory_ethernetporthistories_ethernetporthistory);
PM_HANDLER(
    list_lvla_performancemanagement_opticsprevflexintervaloptics_opticsprevflexintervaloptic);
PM_HANDLER(
    list_lvla_performancemanagementhistory_opticssecond30opticshistories_opticssecond30opticshistory);
// The function is given no buffer size, so the caller must provide enough room. The test below
// passes 200 bytes, and a text of up to 199 characters is converted.
extern "C" dovex oc_trans_convert_lbc_values(const vorm_yfw_datatree *node, char *buffer);

namespace {

const auto walk_current = PM_NAME(lvla_performancemanagement);
const auto walk_history = PM_NAME(lvla_performancemanagementhistory);

// ---- native trees ----

std::string wrap(const std::string &tags, const std::string &body) {
    // Nests the body in the tags of a path, outermost first: wrap("a/b", "x") gives
    // <a><b>x</b></a>. Opening tags are appended, closing tags are put in front of the earlier
    // ones, so they close in reverse order.
    std::string open, close;
    for (size_t start = 0; start < tags.size();) {
        size_t end = tags.find('/', start);
        // The last tag has no slash after it. Taking the length of the text as its end lets start
        // move past the end and finish the loop.
        if (end == std::string::npos) end = tags.size();
        std::string tag = tags.substr(start, end - start);
        open.append("<").append(tag).append(">");
        close.insert(0, "</" + tag + ">");
        start = end + 1;
    }
    return open + body + close;
}

std::string current(const std::string &body) {
    return "<performance-management xmlns='urn:kelvra:yang:Kelvra-Telmos-pmengine-oper'>" + body +
           "</performance-management>";
}

// The history has two more levels, global and periodic, between the top container and the port
// histories, so callers pass only what lies below periodic.
std::string history(const std::string &body) {
    return "<performance-management-history "
           "xmlns='urn:kelvra:yang:Kelvra-Telmos-pmengine-oper'><global><periodic>" +
           body + "</periodic></global></performance-management-history>";
}

// The value is not escaped, so it must not contain markup characters.
std::string leaf(const std::string &tag, const std::string &value) {
    return "<" + tag + ">" + value + "</" + tag + ">";
}

// Corrected bits and uncorrectable words each sit in a data leaf inside a container of their own.
// Both are written in the input even where only one of them is expected in the output.
std::string counters(const std::string &corrected, const std::string &uncorrectable) {
    return wrap("ec-bits", leaf("data", corrected)) + wrap("uc-words", leaf("data", uncorrectable));
}

// Only the minimum varies. The other four values are fixed because the expected outlines below
// repeat them: changing one here means changing measurement or optics_component as well.
std::string statistics(const std::string &minimum) {
    return leaf("minimum", minimum) + leaf("average", "-250") + leaf("maximum", "1234") +
           leaf("min-time", "1700000001") + leaf("max-time", "1700000002");
}

// A lane's statistics; bias current in microamps.
std::string lane_statistics(const std::string &first) {
    // Only the bias current minimum is chosen by the caller. The two power minimums are already
    // decimal texts and are expected unchanged in the output.
    return wrap("lbc", statistics(first)) + wrap("opt", statistics("-2.51")) +
           wrap("opr", statistics("-7.40"));
}

// The name stands first because it is the key of the port, and the entries below it are placed by
// that name.
std::string otu_port(const std::string &name, const std::string &fecs) {
    return wrap("otu-port",
                leaf("name", name) +
                    wrap("otu-prev/otu-prev-flex-interval/otu-prev-flex-interval-fecs", fecs));
}
// Each entry gets the number 1 as its key, so a port with several of them would repeat the key.
std::string otu_fec(const std::string &corrected, const std::string &uncorrectable) {
    return wrap("otu-prev-flex-interval-fec",
                leaf("number", "1") + counters(corrected, uncorrectable));
}
std::string otu(const std::string &ports) { return wrap("otu/otu-ports", ports); }

std::string optics_port(const std::string &name, const std::string &lanes) {
    return wrap(
        "optics-port",
        leaf("name", name) +
            wrap("optics-prev/optics-prev-flex-interval/optics-prev-flex-interval-optics", lanes));
}
// The body is taken whole, key included, so that a test can leave the number out.
std::string lane(const std::string &body) { return wrap("optics-prev-flex-interval-optic", body); }
std::string optics(const std::string &ports) { return wrap("optics/optics-ports", ports); }

std::string ethernet_port(const std::string &name, const std::string &fecs) {
    return wrap(
        "ethernet-port",
        leaf("name", name) +
            wrap("ethernet-prev/ethernet-prev-flex-interval/ethernet-prev-flex-interval-fecs",
                 fecs));
}
std::string ethernet_fec(const std::string &corrected, const std::string &uncorrectable) {
    return wrap("ethernet-prev-flex-interval-fec",
                leaf("number", "1") + counters(corrected, uncorrectable));
}
std::string ethernet(const std::string &ports) { return wrap("ethernet/ethernet-ports", ports); }

// A complete lane: a minimum bias of 1500 is expected as 1.50, and the interval of 60 seconds
// differs from the fixed 30, which makes visible which of the two a router reports.
const std::string kLane = lane(leaf("number", "1") + lane_statistics("1500") +
                               leaf("valid", "true") + leaf("flex-bin-interval", "60"));
const std::string kOtuPort = otu_port("OTU40/0/0/1", otu_fec("120", "3"));
const std::string kOpticsPort = optics_port("Optics0/0/0/2", kLane);
const std::string kEthernetPort = ethernet_port("HundredGigECtrlr0/0/0/3", ethernet_fec("55", "7"));
// Constants in one source file are initialized from top to bottom, so this one must stay below the
// three it joins. The order of the ports here is also the order of the components expected in the
// output.
const std::string kCurrent = otu(kOtuPort) + optics(kOpticsPort) + ethernet(kEthernetPort);

// Carries the same ports and readings as kCurrent, so both trees can be checked against the same
// component texts. It differs in having a level of time-line instances below each entry, in its
// interval of 30 seconds, and in its order: Ethernet, OTU, then optics.
const std::string kHistory =
    wrap("ethernet-history/ethernet-port-histories/ethernet-port-history",
         leaf("name", "HundredGigECtrlr0/0/0/3") +
             wrap("ethernet-second30-history/second30-fec-histories/second30-fec-history",
                  leaf("slot-number", "1") +
                      wrap("second30-fec-time-line-instances/second30-fec-time-line-instance",
                           leaf("number", "1") + counters("55", "7")))) +
    wrap("otu-history/otu-port-histories/otu-port-history",
         leaf("name", "OTU40/0/0/1") +
             wrap("otu-second30-history/otu-second30fec-histories/otu-second30fec-history",
                  leaf("number", "1") +
                      wrap("otu-second30fec-time-line-instances/otu-second30fec-time-line-instance",
                           leaf("number", "1") + counters("120", "3")))) +
    wrap("optics-history/optics-port-histories/optics-port-history",
         leaf("name", "Optics0/0/0/2") +
             wrap("optics-second30-history/optics-second30-optics-histories/"
                  "optics-second30-optics-history",
                  leaf("number", "1") +
                      wrap("optics-second30-optics-time-line-instances/"
                           "optics-second30-optics-time-line-instance",
                           leaf("number", "1") + lane_statistics("1500") + leaf("valid", "true") +
                               leaf("flex-bin-interval", "30"))));

// ---- OpenConfig outlines ----

std::string counters_component(const std::string &name, const std::string &state) {
    // The state argument is pasted in as finished lines, so it must bring its own indentation of
    // eight spaces and its line ends.
    return "  component\n"
           "    name: " +
           name +
           "\n"
           "    transceiver\n"
           "      state\n" +
           state;
}

// The port OTU40/0/0/1 is reported under the optics component with the same position,
// 0/0-Optics0/0/0/1, and gives both counters.
const std::string kOtuComponent = counters_component("0/0-Optics0/0/0/1",
                                                     "        fec-corrected-bits: 120\n"
                                                     "        fec-uncorrectable-words: 3\n");
// For an Ethernet port only the uncorrectable words are expected. The 55 corrected bits of the
// input must not appear, and the comparison of the whole text would show them.
const std::string kEthernetComponent =
    counters_component("0/0-Optics0/0/0/3", "        fec-uncorrectable-words: 7\n");

std::string measurement(const std::string &name, const std::string &minimum,
                        const std::string &average, const std::string &maximum,
                        const std::string &interval) {
    // The two times are the ones that statistics puts into the input, and they pass through
    // unchanged.
    std::string text = "            " + name +
                       "\n"
                       "              min: " +
                       minimum +
                       "\n"
                       "              avg: " +
                       average +
                       "\n"
                       "              max: " +
                       maximum +
                       "\n"
                       "              min-time: 1700000001\n"
                       "              max-time: 1700000002\n";
    // An empty interval stands for a leaf that is not expected at all, not for one without a
    // value.
    if (!interval.empty()) text += "              interval: " + interval + "\n";
    return text;
}

// The optics component with lane 1; statistics and intervals when given.
std::string optics_component(bool statistics, const std::string &interval) {
    std::string text =
        "  component\n"
        "    name: 0/0-Optics0/0/0/2\n"
        "    transceiver\n"
        "      physical-channels\n"
        "        channel\n"
        "          index: 1\n"
        "          config\n"
        "            index: 1\n"
        "          state\n"
        "            index: 1\n";
    // Without statistics the outline ends after the index leaves, and the interval argument is not
    // used.
    if (!statistics) return text;
    // Bias current is turned from microamps into milliamps with two decimals: 1500 gives 1.50,
    // -250 gives -0.25 and 1234 gives 1.23. The power values are copied as text, so the same -250
    // and 1234 stay as they are.
    return text + measurement("laser-bias-current", "1.50", "-0.25", "1.23", interval) +
           measurement("output-power", "-2.51", "-250", "1234", interval) +
           measurement("input-power", "-7.40", "-250", "1234", interval);
}

// The outlines are compared as text, so the entries must be given in the order in which the walk
// meets the ports.
std::string components(std::initializer_list<std::string> entries) {
    std::string text = "components\n";
    for (const std::string &entry : entries) text += entry;
    return text;
}

// Holds the process-wide settings on which these walks depend: the interface map, the router type
// and the flex-bin flag. They belong to no request, so they are set up and cleared around each
// test.
class Performance : public ::testing::Test {
  protected:
    void SetUp() override {
        // The map may still hold entries from tests run earlier, so it is emptied before it is
        // filled.
        yfw_ifmap_clear();
        // Names are stored with underscores where the ports have slashes. OTU40/0/0/9 is left out
        // on purpose, as the unknown port of later tests. The optics port is not listed either,
        // and it is still mapped.
        yfw_ifmap_add("OTU40_0_0_1", 11);
        yfw_ifmap_add("HundredGigECtrlr0_0_0_3", 13);
        yfw_ifmap_add("TenGigE0_0_0_4", 14);  // known, but behind no transceiver
    }
    void TearDown() override {
        // Puts back the values that tests outside this fixture start from.
        yfw_platform_set_router_type(0);
        OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;
        yfw_ifmap_clear();
    }
    // The router, and the flag as loading the library leaves it there.
    static void on_router(int type) {
        // The order matters: the type must be known when the last call works out the flag for it.
        // The flag is zeroed in between so that the value from the previous router of a loop
        // cannot carry over.
        yfw_platform_set_router_type(type);
        OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;
        yfw_oc_trans_set_pmengine_history_enable_flag();
    }
};

struct router_case {
    int type;
    // Expected in nanoseconds: 60 seconds are 60000000000, and a router read at 30 seconds reports
    // 30000000000 for the same input.
    const char *interval;  // of a flex-bin-interval of 60 s
};

// Routers 7 and 18 keep flex-bin intervals; the others are read at 30 s.
const router_case kRouters[] = {{3, "30000000000"}, {7, "60000000000"}, {18, "60000000000"}};

// The input is the same for each router and only the expected interval changes. On router 3 the 60
// given by the lane is not reported; the fixed 30 seconds are.
TEST_F(Performance, CurrentTreeOnEachRouter) {
    for (const router_case &router : kRouters) {
        // Adds the router type to failure messages, which would otherwise look alike for each
        // round of the loop.
        SCOPED_TRACE(router.type);
        on_router(router.type);
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        ASSERT_EQ(walk_current(r.ctx(), r.input(current(kCurrent)), out), DOVEX_OK);
        EXPECT_EQ(tree_text(out),
                  components({kOtuComponent, optics_component(true, router.interval),
                              kEthernetComponent}));
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
    }
}

// On routers with flex-bin intervals the history carries no statistics and,
// its "valid" being no interval, no interval either.
TEST_F(Performance, HistoryTreeOnEachRouter) {
    for (const router_case &router : kRouters) {
        SCOPED_TRACE(router.type);
        on_router(router.type);
        // Router 3 is the only one in the list that is read at 30 seconds. There the history gives
        // statistics and an interval; on 7 and 18 the optics component ends after its index
        // leaves, while the FEC counters stay the same.
        bool thirty_seconds = router.type == 3;
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        ASSERT_EQ(walk_history(r.ctx(), r.input(history(kHistory)), out), DOVEX_OK);
        EXPECT_EQ(
            tree_text(out),
            components({kEthernetComponent, kOtuComponent,
                        optics_component(thirty_seconds, thirty_seconds ? "30000000000" : "")}));
    }
}

// Both walks write into one output, so a single comparison at the end covers them: a line from
// either would make the text non-empty.
TEST_F(Performance, NothingWithoutOperationalState) {
    Request r(YFW_REQ_GET_CONFIG);
    vorm_yfw_datatree *out = r.output();
    EXPECT_EQ(walk_current(r.ctx(), r.input(current(kCurrent)), out), DOVEX_OK);
    EXPECT_EQ(walk_history(r.ctx(), r.input(history(kHistory)), out), DOVEX_OK);
    EXPECT_EQ(tree_text(out), "");
}

// An entry that maps to no transceiver or channel is left out whole: its
// values must neither overwrite nor join those of the entry walked before.
TEST_F(Performance, EntriesWithoutTransceiverAreSkipped) {
    struct Case {
        const char *what;
        std::string with_entry;
        std::string without;
    };
    // The minimum 9999 differs from the 1500 of the good lane, so it would show if it replaced or
    // joined the values of lane 1.
    const std::string lane2_without_key = lane(lane_statistics("9999") + leaf("valid", "true"));
    // Each case puts the odd entry after a good one, because the danger is that its values land in
    // the output of the entry before it. TenGigE0/0/0/4 is in the interface map without a
    // transceiver, while OTU40/0/0/9 is not in the map: two separate ways to be skipped with the
    // same result.
    const Case cases[] = {
        {"optics name with three numbers", optics(kOpticsPort + optics_port("Optics0/0/0", kLane)),
         optics(kOpticsPort)},
        {"lane without its number", optics(optics_port("Optics0/0/0/2", kLane + lane2_without_key)),
         optics(kOpticsPort)},
        {"OTU port behind no transceiver",
         otu(kOtuPort + otu_port("TenGigE0/0/0/4", otu_fec("999", "999"))), otu(kOtuPort)},
        {"OTU port the interface map does not know",
         otu(kOtuPort + otu_port("OTU40/0/0/9", otu_fec("999", "999"))), otu(kOtuPort)},
        {"Ethernet port behind no transceiver",
         ethernet(kEthernetPort + ethernet_port("TenGigE0/0/0/4", ethernet_fec("999", "999"))),
         ethernet(kEthernetPort)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        // The expectation is a second walk, over the tree without the odd entry, instead of a
        // written outline. Both walks share the session, so the first one must leave it in order
        // for the second.
        vorm_yfw_datatree *expected = r.output();
        ASSERT_EQ(walk_current(r.ctx(), r.input(current(c.with_entry)), out), DOVEX_OK);
        ASSERT_EQ(walk_current(r.ctx(), r.input(current(c.without)), expected), DOVEX_OK);
        EXPECT_EQ(tree_text(out), tree_text(expected));
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    }
}

TEST_F(Performance, SkippedControllerPortTracesNoEnd) {
    Request r(YFW_REQ_GET);
    r.trace_everything();
    // The unknown port comes first and the good one second, so the list handler runs twice and
    // completes once.
    std::string ports = otu(otu_port("OTU40/0/0/9", otu_fec("1", "1")) + kOtuPort);
    ASSERT_EQ(walk_current(r.ctx(), r.input(current(ports)), r.output()), DOVEX_OK);
    int starts = 0, ends = 0;
    for (const std::string &line : r.lines(YFW_LOG_LINE_TRACE)) {
        // The colon after the name ends the match, so handlers whose longer names begin the same
        // way are not counted.
        if (line.find("_list_lvla_performancemanagement_otuports_otuport:") == std::string::npos)
            continue;
        starts += line.ends_with(",Start");
        ends += line.ends_with(",End");
    }
    // The handler traces its start before it looks at the name, and a skipped port returns before
    // the end is traced. That leaves two starts and one end.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
}

// Counts lines, not occurrences, and only those of the line trace level. The request must have had
// its tracing turned on before the walk.
size_t lines_containing(Request &r, const std::string &text) {
    size_t count = 0;
    for (const std::string &line : r.lines(YFW_LOG_LINE_TRACE))
        count += line.find(text) != std::string::npos;
    return count;
}

// A port whose name cannot be read ends the walk with the lookup's status;
// an OTU or Ethernet port traces it as a failed conversion.
TEST_F(Performance, PortWithoutNameEndsTheWalk) {
    struct Case {
        std::string ports;
        size_t conversion_failures;
    };
    // The ports lack the name leaf but do have a child, so it is the missing key that is tested
    // and not an empty entry. The optics port expects no conversion message because its name does
    // not go through the interface conversion.
    const Case cases[] = {
        {otu(wrap("otu-port", wrap("otu-prev", ""))), 1},
        {optics(wrap("optics-port", wrap("optics-prev", ""))), 0},
        {ethernet(wrap("ethernet-port", wrap("ethernet-prev", ""))), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ports);
        Request r(YFW_REQ_GET);
        r.trace_everything();
        vorm_yfw_datatree *out = r.output();
        // A missing name is treated more strictly than one that maps to nothing: the latter skips
        // its entry and the walk succeeds, while this ends the whole walk with an error.
        EXPECT_EQ(walk_current(r.ctx(), r.input(current(c.ports)), out), DOVEX_LIST_KEY_ERROR);
        EXPECT_EQ(tree_text(out), "");
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
        EXPECT_EQ(lines_containing(r, "OC_TRANS: Conversion failed for interface "),
                  c.conversion_failures);
    }
}

// Outside a read of state a lane handler reads its port's name and nothing
// more: no conversion is traced and nothing is written.
TEST_F(Performance, LaneOutsideStateReadsOnlyItsPort) {
    struct Case {
        dovex (*handler)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
        std::string tree;
        const char *lane;  // path of the lane entry below the top container
    };
    const Case cases[] = {
        {PM_NAME(
             list_lvla_performancemanagement_opticsprevflexintervaloptics_opticsprevflexintervaloptic),
         current(optics(kOpticsPort)),
         "optics/optics-ports/optics-port/optics-prev/optics-prev-flex-interval/"
         "optics-prev-flex-interval-optics/optics-prev-flex-interval-optic"},
        {PM_NAME(
             list_lvla_performancemanagementhistory_opticssecond30opticshistories_opticssecond30opticshistory),
         history(kHistory),
         "global/periodic/optics-history/optics-port-histories/optics-port-history/"
         "optics-second30-history/optics-second30-optics-histories/"
         "optics-second30-optics-history"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lane);
        Request r(YFW_REQ_GET_CONFIG);
        r.trace_everything();
        // Enter the nodes down to the lane as the walk would.
        const vorm_yfw_datatree *node = r.input(c.tree);
        // The top container is entered before the loop, since the paths in the cases begin below
        // it.
        yfw_map_add_to_node_hierarchy(r.ctx(), node, YFW_HIERARCHY_CONTAINER);
        const std::string path = c.lane;
        for (size_t start = 0; start < path.size();) {
            // When no slash is left, find returns the largest size_t, and the minimum then picks
            // the end of the path.
            size_t end = std::min(path.find('/', start), path.size());
            // Children are looked up by tag here, so the order of elements in the input does not
            // matter. The check that follows stops at a misspelt path before the null pointer is
            // used.
            node = yfw_node_child(node, path.substr(start, end - start).c_str());
            ASSERT_NE(node, nullptr);
            yfw_map_add_to_node_hierarchy(r.ctx(), node, YFW_HIERARCHY_CONTAINER);
            start = end + 1;
        }
        vorm_yfw_datatree *out = r.output();
        EXPECT_EQ(c.handler(r.ctx(), node, out), DOVEX_OK);
        EXPECT_EQ(tree_text(out), "");
        // The component name is traced when a port name is converted, so its absence shows that
        // the handler stopped before that step.
        EXPECT_EQ(lines_containing(r, "comp_name"), 0u);
    }
}

// Nodes the walk treats apart: an xpath error leaf is flagged and still
// handled, an entry without children is walked, a child of another
// namespace goes to its parent's hook, and key leaves are marked.
TEST_F(Performance, WalkOfUnusualNodes) {
    const std::string lane_path =
        "optics/optics-ports/optics-port/optics-prev/optics-prev-flex-interval/"
        "optics-prev-flex-interval-optics/optics-prev-flex-interval-optic";
    Request r(YFW_REQ_GET);
    r.trace_everything();
    // Holds the unusual nodes side by side with ordinary ones: a FEC entry without children before
    // a complete one, and a note of another namespace between the lane's number and its bias
    // current. The ordinary ones must still be mapped.
    vorm_yfw_datatree *in = r.input(current(
        otu(otu_port("OTU40/0/0/1", wrap("otu-prev-flex-interval-fec", "") + otu_fec("120", "3"))) +
        optics(optics_port("Optics0/0/0/2",
                           lane(leaf("number", "1") + "<note xmlns='urn:example:other'>x</note>" +
                                wrap("lbc", leaf("minimum", "1500")))))));
    // The lookup returns a const pointer, but the tree itself was handed out as modifiable, so
    // removing the const and writing to the node is allowed.
    auto *minimum = const_cast<vorm_yfw_datatree *>(tree_at(in, lane_path + "/lbc/minimum"));
    ASSERT_NE(minimum, nullptr);
    minimum->flags2 |= YFW_F2_ERROR;
    minimum->kind = YFW_KIND_XPATH_ERROR;
    vorm_yfw_datatree *out = r.output();

    ASSERT_EQ(walk_current(r.ctx(), in, out), DOVEX_OK);
    EXPECT_TRUE(r.state()->flags & YFW_STATE_XPATH_ERROR);
    EXPECT_EQ(lines_containing(r, ",got xpath error node "), 1u);
    // The empty FEC entry leaves this message and nothing else: the counters of the entry after it
    // are still expected in the output.
    EXPECT_EQ(lines_containing(r, ",No keys specified with a list node."), 1u);
    // The lane has one foreign child, and its call to the hook accounts for two trace lines.
    EXPECT_EQ(lines_containing(r, "_opticsprevflexintervaloptic_parse_augments:"), 2u);
    // The outline shows the note nowhere, and the marked leaf is still converted, from 1500 to
    // 1.50. No interval is expected, as the lane gives none.
    EXPECT_EQ(tree_text(out), components({kOtuComponent, optics_component(false, "") +
                                                             "            laser-bias-current\n"
                                                             "              min: 1.50\n"}));
    // One key of a lane and one of a port, to cover two depths of the tree.
    for (const std::string &key :
         {lane_path + "/number", std::string("otu/otu-ports/otu-port/name")}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(tree_at(in, key)->key_mark, 1);
        EXPECT_TRUE(tree_at(in, key)->flags2 & YFW_F2_KEY_SEEN);
    }
    EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
}

// A leaf that writes several OpenConfig leaves stops at the first add that
// fails and reports it.
TEST_F(Performance, FailedAddEndsTheLeaf) {
    const char *channel = "components/component/transceiver/physical-channels/channel";
    struct Case {
        uint32_t failing_add;  // counted from the port's component
        // Null when nothing below the channel can be expected, in which case the check is left
        // out.
        const char *written;   // the last leaf written, below the channel
        const char *absent;
    };
    // The adds run in this order: component, channel, the channel's index, config/index,
    // state/index, then the interval of input-power. Failing the third stops the number leaf
    // before config; failing the sixth stops the interval leaf at its first measurement, so the
    // other two must be absent.
    const Case cases[] = {
        {3, nullptr, "config"},                          // the channel's index
        {6, "state/index", "state/laser-bias-current"},  // the input-power interval
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing_add);
        Request r(YFW_REQ_GET);
        // The lane has only a number and an interval, which keeps the count of adds short. Another
        // leaf between them would shift the number at which the second case fails.
        vorm_yfw_datatree *in = r.input(current(optics(optics_port(
            "Optics0/0/0/2", lane(leaf("number", "1") + leaf("flex-bin-interval", "60"))))));
        vorm_yfw_datatree *out = r.output();
        yfw_fail_add_after(c.failing_add);
        dovex status = walk_current(r.ctx(), in, out);
        // The setting is not tied to the request, so it is cleared before the checks and before
        // the next case.
        yfw_fail_add_after(0);
        EXPECT_EQ(status, DOVEX_INVALID_ARGUMENTS);
        if (c.written) {
            EXPECT_NE(tree_at(out, std::string(channel) + "/" + c.written), nullptr);
        }
        EXPECT_EQ(tree_at(out, std::string(channel) + "/" + c.absent), nullptr);
        EXPECT_EQ(tree_at(out, std::string(channel) + "/state/output-power"), nullptr);
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    }
}

TEST_F(Performance, EthernetPortsCheckTheirArguments) {
    const auto handlers = {
        PM_NAME(list_lvla_performancemanagement_ethernetports_ethernetport),
        PM_NAME(list_lvla_performancemanagementhistory_ethernetporthistories_ethernetporthistory),
    };
    for (auto handler : handlers) {
        Request r(YFW_REQ_GET);
        // The same small entry serves both handlers, although the history would use another tag,
        // because the calls are refused over their null argument.
        vorm_yfw_datatree *entry = r.input("<ethernet-port><name>x</name></ethernet-port>");
        EXPECT_EQ(handler(r.ctx(), nullptr, r.output()), DOVEX_INVALID_ARGUMENTS);
        EXPECT_EQ(handler(r.ctx(), entry, nullptr), DOVEX_INVALID_ARGUMENTS);
        // Each of the two refused calls is recorded once in the session.
        EXPECT_EQ(yfw_session_error_path_calls(r.session()), 2u);
    }
}

TEST_F(Performance, BiasCurrentIntoCallersBuffer) {
    struct Case {
        const char *native;  // nullptr: a node without value
        dovex status;
        const char *milliamps;
    };
    // 194 zeros and five digits make 199 characters, which with the terminator fill the 200 bytes
    // exactly. One more zero in front is too much. The number stays 43493 in both, so only the
    // length decides.
    const std::string fitting = std::string(194, '0') + "43493";
    const std::string too_long = "0" + fitting;
    // Text without digits counts as zero and gives 0.00, while a text that is too long gives an
    // empty result with DOVEX_OK. Only a node without a value is an error. The value 2 is 0.002
    // milliamps and rounds down to 0.00. The cases point into the two strings above, which must
    // therefore outlive them.
    const Case cases[] = {
        {"1500", DOVEX_OK, "1.50"},
        {"-250", DOVEX_OK, "-0.25"},
        {"2", DOVEX_OK, "0.00"},
        {"abc", DOVEX_OK, "0.00"},
        {nullptr, DOVEX_MALFORMED_SUBTREE, ""},
        // A text the buffer cannot hold whole is no number.
        {fitting.c_str(), DOVEX_OK, "43.49"},
        {too_long.c_str(), DOVEX_OK, ""},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *node = r.input(c.native ? leaf("lbc", c.native) : "<lbc/>");
        char buffer[200];
        // The buffer is filled with x so that an empty result can only come from the function
        // itself, which must write a terminator even when it reports an error.
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(oc_trans_convert_lbc_values(node, buffer), c.status);
        EXPECT_STREQ(buffer, c.milliamps);
    }
}

}  // namespace
