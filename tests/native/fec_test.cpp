// FEC modes read back into transceivers: the operational mode from the
// Ethernet controllers, the configured mode from the terminal device.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/xml_tree.h"

// Feeds small XML trees to the FEC mode handlers and checks the returned status, the output tree
// and the trace log. A test opens a Request, which supplies the context, the parsed input and the
// output tree, calls a walker or a single handler, and then reads the output by path or as text.
// The first half covers the Ethernet controllers' operational mode, the second the terminal
// device's configured mode. Router type and add failures are set through global switches, so the
// shared fixture resets them after each test.
#define OCT_TEST_HANDLER(name) \
    extern "C" dovex name(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *)

// These declarations are written out by hand. C linkage puts no parameter types into the symbol,
// so a handler whose definition takes other parameters would still link; the macro must stay in
// step with the definitions.
OCT_TEST_HANDLER(ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface);
OCT_TEST_HANDLER(
    ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_list_lvla_ethernetinterface_interfaces_interface);
OCT_TEST_HANDLER(
    __ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_leaf_lvla_ethernetinterface_fecdetails_fec);
OCT_TEST_HANDLER(
    ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_leaf_lvla_ethernetinterface_fecdetails_fec);
OCT_TEST_HANDLER(
    ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface_interfaces_interface_parse_augments);
OCT_TEST_HANDLER(oc_trans_state_fec_mode_to_high);
OCT_TEST_HANDLER(ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers);
OCT_TEST_HANDLER(ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_logicalchannels);
OCT_TEST_HANDLER(ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_opticalchannels);
OCT_TEST_HANDLER(
    ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_list_lvla_transceivers_transceiver);
OCT_TEST_HANDLER(
    __ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_leaf_lvla_transceivers_transceiver_fecmode);
OCT_TEST_HANDLER(
    ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_leaf_lvla_transceivers_transceiver_fecmode);
OCT_TEST_HANDLER(
    ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers_transceiver_parse_augments);
OCT_TEST_HANDLER(oc_trans_fec_mode_to_high);

// Returns the identity text instead of a dovex status, so it fits neither the macro above nor the
// handler type below and cannot go into the argument check tables.
extern "C" const char *oc_trans_eth_fec_mode_low_to_high(yfw_map_ctx *, const vorm_yfw_datatree *,
                                                         vorm_yfw_datatree *);

namespace {

using handler = dovex (*)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);

const char kPlatformTypes[] = "http://openconfig.net/yang/platform-types";
// In tree_at paths a step without an index means the first match and indexes count from zero:
// component is the first component, component[1] the second.
const char kStateFecMode[] = "components/component/transceiver/state/fec-mode";
const char kConfigFecMode[] = "components/component/transceiver/config/fec-mode";

const handler walk_ethernet =
    ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface;
const handler walk_transceivers =
    ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers;

// Every test leaves the router as it found it.
class FecTest : public ::testing::Test {
  protected:
    // Both switches take no session, so a value left behind would reach the next test. Zero for
    // the add failure means that no add fails.
    void TearDown() override {
        yfw_platform_set_router_type(0);
        yfw_fail_add_after(0);
    }
};

// Calls h without node and without output tree: both are refused.
void expect_arguments_checked(handler h, const char *name) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    vorm_yfw_datatree *node = r.input("<x/>");
    EXPECT_EQ(h(r.ctx(), nullptr, out), DOVEX_INVALID_ARGUMENTS) << name;
    EXPECT_EQ(h(r.ctx(), node, nullptr), DOVEX_INVALID_ARGUMENTS) << name;
    // The count covers both calls: each refusal has to pass through the session's error path, not
    // just return the status.
    EXPECT_EQ(yfw_session_error_path_calls(r.session()), 2u) << name;
    EXPECT_EQ(tree_text(out), "") << name;
}

// Holds after failed walks too: a walker that returns early must still take back what it pushed on
// the way down.
void expect_walk_unwound(Request &r) {
    EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
}

// The debug log's trace texts, each without its "TRC: YFW: ctx=%p," prefix.
std::vector<std::string> trace_texts(Request &r) {
    std::vector<std::string> texts;
    // Cuts at the first comma only, so commas inside the text survive: "TRC: YFW: ctx=0x1,Start"
    // gives "Start". For a line without a comma find gives npos, npos + 1 wraps to 0, and the
    // whole line is kept.
    for (const std::string &line : r.lines(YFW_LOG_TRACE))
        texts.push_back(line.substr(line.find(',') + 1));
    return texts;
}

// ---- Ethernet FEC state ----

std::string ethernet(const std::string &interfaces) {
    // The default namespace on the root element is inherited by all unprefixed children, so the
    // entries passed in belong to this module unless they carry a prefix of their own.
    return "<ethernet-interface xmlns='urn:kelvra:yang:Kelvra-Telmos-drivers-media-eth-oper'>"
           "<interfaces>" +
           interfaces + "</interfaces></ethernet-interface>";
}

// Both strings go into the XML unescaped. An empty fec still produces the element, which gives a
// leaf without a value, not a missing leaf.
std::string interface(const std::string &name, const std::string &fec) {
    return "<interface><interface-name>" + name + "</interface-name><phy-info><fec-details><fec>" +
           fec + "</fec></fec-details></phy-info></interface>";
}

using EthFecState = FecTest;

// The component name comes from the controller name: "FourHundredGigECtrlr0/1/0/2" keeps its
// numbers, becomes "Optics0/1/0/2" and gets its first two numbers as the prefix "0/1-". Router
// types 0 and 7 treat unconvertible names differently, but must agree on good ones.
TEST_F(EthFecState, ControllersGiveTheirTransceiversFecMode) {
    for (int router : {0, 7}) {
        yfw_platform_set_router_type(router);
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        std::string tree = ethernet(interface("HundredGigECtrlr0/0/0/1", "standard") +
                                    interface("FourHundredGigECtrlr0/1/0/2", "disabled"));
        ASSERT_EQ(walk_ethernet(r.ctx(), r.input(tree), out), DOVEX_OK) << router;
        EXPECT_EQ(tree_text(out),
                  "components\n"
                  "  component\n"
                  "    name: 0/0-Optics0/0/0/1\n"
                  "    transceiver\n"
                  "      state\n"
                  "        fec-mode: FEC_ENABLED\n"
                  "  component\n"
                  "    name: 0/1-Optics0/1/0/2\n"
                  "    transceiver\n"
                  "      state\n"
                  "        fec-mode: FEC_DISABLED\n")
            << router;
        // The text form shows names and values but no identity namespace, so the namespace is
        // checked on the leaves themselves.
        for (const char *at : {"components/component/transceiver/state/fec-mode",
                               "components/component[1]/transceiver/state/fec-mode"})
            EXPECT_STREQ(tree_at(out, at)->identity_ns, kPlatformTypes) << at;
        expect_walk_unwound(r);
    }
}

TEST_F(EthFecState, OperationalModesToIdentities) {
    struct Case {
        const char *native;
        const char *identity;  // nullptr: the leaf has no value
    };
    // The match is exact: a capital letter or a trailing blank makes a mode unknown. An empty leaf
    // is not unknown but counts as disabled.
    const Case cases[] = {
        {"standard", "FEC_ENABLED"},  {"not-configured", "FEC_DISABLED"},
        {"disabled", "FEC_DISABLED"}, {"", "FEC_DISABLED"},  // no value at all
        {"Standard", nullptr},        {"standard ", nullptr},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        std::string tree = ethernet(interface("HundredGigECtrlr0/0/0/1", c.native));
        ASSERT_EQ(walk_ethernet(r.ctx(), r.input(tree), out), DOVEX_OK) << c.native;
        const vorm_yfw_datatree *leaf = tree_at(out, kStateFecMode);
        // An unknown mode still creates the leaf and tags it with the namespace; just its value is
        // missing. The leaf must therefore exist in all cases before its fields are read.
        ASSERT_NE(leaf, nullptr) << c.native;
        if (c.identity)
            EXPECT_STREQ(leaf->value, c.identity) << c.native;
        else
            EXPECT_EQ(leaf->value, nullptr) << c.native;
        EXPECT_STREQ(leaf->identity_ns, kPlatformTypes) << c.native;
    }
}

// The rows are compared in order until one matches, and every comparison is
// traced with the row and the safe string library's answer.
TEST_F(EthFecState, EachComparisonIsTraced) {
    struct Case {
        const char *native;  // "": the leaf has no value
        size_t comparisons;
        const char *found;  // the trace of the match, or nullptr
    };
    // The number of comparisons follows from the row order below: "not-configured" is row 0 and
    // stops after one, "disabled" is row 2 and needs three, and the unknown "Standard" runs
    // through all three without a match. An empty leaf is answered before the first comparison,
    // with a trace of its own.
    const Case cases[] = {
        {"not-configured", 1, "FEC MODE VALUE LOW:not-configured, HIGH: FEC_DISABLED "},
        {"disabled", 3, "FEC MODE VALUE LOW:disabled, HIGH: FEC_DISABLED "},
        {"Standard", 3, nullptr},
        {"", 0, "FEC MODE VALUE LOW is NULL"},
    };
    const char *const rows[] = {"not-configured", "standard", "disabled"};
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        // Has to come before the walk, since the traces are collected from the log that the walk
        // writes.
        r.trace_everything();
        std::string tree = ethernet(interface("HundredGigECtrlr0/0/0/1", c.native));
        ASSERT_EQ(walk_ethernet(r.ctx(), r.input(tree), r.output()), DOVEX_OK) << c.native;
        std::vector<std::string> comparisons;
        bool found = false;
        for (const std::string &text : trace_texts(r)) {
            if (text.starts_with("OC_TRA : ")) comparisons.push_back(text);
            // Testing c.found first keeps the string from being compared with a null pointer in
            // the case that expects no match.
            found |= c.found && text == c.found;
        }
        ASSERT_EQ(comparisons.size(), c.comparisons) << c.native;
        for (size_t i = 0; i < comparisons.size(); ++i) {
            std::string head =
                "OC_TRA : i " + std::to_string(i) + " FEC MODE " + rows[i] + " ret 0 ind ";
            EXPECT_TRUE(comparisons[i].starts_with(head)) << comparisons[i];
            // "ret 0" is the same for a hit and a miss; the number after "ind" tells them apart,
            // with 0 for equal. It may be 0 only in the last comparison, and only if a match is
            // expected. For "Standard" no row may show 0.
            bool last_matched = c.found && i + 1 == comparisons.size();
            EXPECT_EQ(comparisons[i] == head + "0", last_matched) << comparisons[i];
        }
        EXPECT_EQ(found, c.found != nullptr) << c.native;
    }
}

// The operational mode belongs to plain get requests. For the other two codes the walk still
// succeeds, but leaves the output tree empty instead of reporting an error.
TEST_F(EthFecState, NothingWithoutOperationalState) {
    for (uint32_t code : {YFW_REQ_GET_CONFIG, YFW_REQ_EDIT}) {
        Request r(code);
        vorm_yfw_datatree *out = r.output();
        std::string tree = ethernet(interface("HundredGigECtrlr0/0/0/1", "standard"));
        EXPECT_EQ(walk_ethernet(r.ctx(), r.input(tree), out), DOVEX_OK) << code;
        EXPECT_EQ(tree_text(out), "") << code;
    }
}

// An interface that maps to no transceiver ends the walk on router types 7
// and 18. Elsewhere it is passed over, and its FEC mode must not overwrite
// that of the transceiver walked before it.
TEST_F(EthFecState, InterfaceWithoutTransceiver) {
    // The name lacks the "Ctrlr" part that the convertible names have. Both odd entries carry
    // "disabled", so a mode written to the wrong transceiver would show up as FEC_DISABLED on the
    // first one.
    const std::string unconvertible = interface("HundredGigE0/0/0/2", "disabled");
    const std::string nameless =
        "<interface><phy-info><fec-details><fec>disabled</fec></fec-details></phy-info>"
        "</interface>";
    struct Case {
        int router;
        // Refers to one of the two strings above without copying it; they are declared first and
        // outlive the array.
        const std::string &entry;
        dovex status;
    };
    // The two kinds of failure give different statuses on router type 7: a name that does not
    // convert returns 0xFFFFFFFF, a missing name the list key error. On types 0 and 5 the same
    // entries leave the status at DOVEX_OK.
    const Case cases[] = {
        {7, unconvertible, 0xFFFFFFFFu},
        {18, unconvertible, 0xFFFFFFFFu},
        {7, nameless, DOVEX_LIST_KEY_ERROR},
        {0, unconvertible, DOVEX_OK},
        {5, nameless, DOVEX_OK},
    };
    for (const Case &c : cases) {
        yfw_platform_set_router_type(c.router);
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        std::string tree = ethernet(interface("HundredGigECtrlr0/0/0/1", "standard") + c.entry +
                                    interface("HundredGigECtrlr0/0/0/3", "not-configured"));
        EXPECT_EQ(walk_ethernet(r.ctx(), r.input(tree), out), c.status) << c.router;
        EXPECT_STREQ(tree_at(out, kStateFecMode)->value, "FEC_ENABLED") << c.router;
        const vorm_yfw_datatree *next = tree_at(out, "components/component[1]/name");
        // A skipped entry adds no component, so after a complete walk the third interface is
        // component[1], not component[2]. After an aborted walk it must not appear at all.
        if (c.status == DOVEX_OK) {
            ASSERT_NE(next, nullptr) << c.router;
            EXPECT_STREQ(next->value, "0/0-Optics0/0/0/3") << c.router;
        } else {
            EXPECT_EQ(next, nullptr) << c.router;
        }
        EXPECT_EQ(tree_at(out, "components/component[2]"), nullptr) << c.router;
        expect_walk_unwound(r);
    }
}

// A component or leaf that cannot be added fails the walk on every router
// type instead of leaving the FEC mode without its transceiver.
TEST_F(EthFecState, FailedAddsEndTheWalk) {
    // One controller takes two counted adds, so failing on 1 or 2 hits the first controller, and
    // the second one must never be reached.
    for (uint32_t failing : {1u, 2u}) {  // the component, then its fec-mode
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        vorm_yfw_datatree *in = r.input(ethernet(interface("HundredGigECtrlr0/0/0/1", "standard") +
                                                 interface("HundredGigECtrlr0/0/0/2", "standard")));
        // Armed after the input is built, so that the count starts with the adds of the walk.
        yfw_fail_add_after(failing);
        EXPECT_EQ(walk_ethernet(r.ctx(), in, out), DOVEX_INVALID_ARGUMENTS) << failing;
        EXPECT_EQ(tree_at(out, kStateFecMode), nullptr) << failing;
        EXPECT_EQ(tree_at(out, "components/component[1]"), nullptr) << failing;
        expect_walk_unwound(r);
    }
}

// Two controllers of one port share the component and its one fec-mode
// leaf; tagging the leaf again keeps a single namespace copy.
TEST_F(EthFecState, ControllersOfOnePortShareTheLeaf) {
    // The baseline is taken before the request exists. The inner block then destroys the request,
    // so the last check can see that the namespace copy was released with it.
    uint32_t strings = yfw_strings_live();
    {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        // The two names differ just in the speed before "Ctrlr", so both convert to
        // "0/0-Optics0/0/0/1". The later controller's mode replaces the earlier one: FEC_ENABLED
        // is written first, FEC_DISABLED stays.
        std::string tree = ethernet(interface("HundredGigECtrlr0/0/0/1", "standard") +
                                    interface("FourHundredGigECtrlr0/0/0/1", "disabled"));
        ASSERT_EQ(walk_ethernet(r.ctx(), r.input(tree), out), DOVEX_OK);
        EXPECT_EQ(tree_text(out),
                  "components\n"
                  "  component\n"
                  "    name: 0/0-Optics0/0/0/1\n"
                  "    transceiver\n"
                  "      state\n"
                  "        fec-mode: FEC_DISABLED\n");
        EXPECT_EQ(yfw_strings_live(), strings + 1);
    }
    EXPECT_EQ(yfw_strings_live(), strings);
}

TEST_F(EthFecState, ForeignAndMalformedChildren) {
    {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        // speed inherits the module's namespace but is not a leaf the walk uses, while the x:
        // elements belong to another module. Neither kind may stop the walk or supply the mode,
        // not even the x:fec that shares its name with the real leaf.
        std::string tree = ethernet(
            "<interface><interface-name>HundredGigECtrlr0/0/0/1</interface-name>"
            "<speed>100</speed><x:extra xmlns:x='urn:other'>1</x:extra>"
            "<phy-info><fec-details><x:fec xmlns:x='urn:other'>disabled</x:fec>"
            "<fec>standard</fec></fec-details></phy-info></interface>");
        ASSERT_EQ(walk_ethernet(r.ctx(), r.input(tree), out), DOVEX_OK);
        EXPECT_STREQ(tree_at(out, kStateFecMode)->value, "FEC_ENABLED");
    }
    {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *in = r.input(ethernet(interface("HundredGigECtrlr0/0/0/1", "standard")));
        // Goes from the root to interfaces, to its first interface and to that entry's second
        // child; child 0 is interface-name.
        vorm_yfw_datatree *phy_info = &in->children[0].children[0].children[1];
        const char *tag = phy_info->children[0].tag;
        phy_info->children[0].tag = nullptr;  // fec-details loses its tag
        EXPECT_EQ(walk_ethernet(r.ctx(), in, r.output()), DOVEX_MALFORMED_SUBTREE);
        // The tag is put back before the request, and the tree with it, goes away at the end of
        // the block.
        phy_info->children[0].tag = tag;
        expect_walk_unwound(r);
    }
}

// Besides the walker, the inner handlers are called directly, because each has to refuse a missing
// node or output tree on its own and not rely on its caller.
TEST_F(EthFecState, HandlersCheckTheirArguments) {
    const struct {
        handler h;
        const char *name;
    } handlers[] = {
        {walk_ethernet, "walker"},
        {ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_list_lvla_ethernetinterface_interfaces_interface,
         "interface"},
        {__ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_leaf_lvla_ethernetinterface_fecdetails_fec,
         "__fec"},
        {ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_leaf_lvla_ethernetinterface_fecdetails_fec,
         "fec"},
        {oc_trans_state_fec_mode_to_high, "writer"},
        {ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface_interfaces_interface_parse_augments,
         "hook"},
    };
    for (const auto &h : handlers) expect_arguments_checked(h.h, h.name);
}

// ---- terminal-device FEC configuration ----

std::string transceivers(const std::string &entries) {
    return "<transceivers xmlns='urn:kelvra:yang:Kelvra-Telmos-terminal-device-cfg'>" + entries +
           "</transceivers>";
}

// Names here use underscores where the component name has slashes: "0_0-Optics0_0_0_1" is written
// out as "0/0-Optics0/0/0/1".
std::string transceiver(const std::string &ifname, const std::string &fec_mode) {
    return "<transceiver><ifname>" + ifname + "</ifname><fec-mode>" + fec_mode +
           "</fec-mode></transceiver>";
}

using TerminalDeviceFecConfig = FecTest;

// Configuration is read back in every request, reads and edits alike.
TEST_F(TerminalDeviceFecConfig, TransceiversGetTheirConfiguredFecMode) {
    for (uint32_t code : {YFW_REQ_GET_CONFIG, YFW_REQ_EDIT, YFW_REQ_GET}) {
        Request r(code);
        vorm_yfw_datatree *out = r.output();
        // The second name has one number more than the others and must convert as well. The third
        // mode is in capitals, matches no known mode and therefore gives a leaf without a value.
        std::string tree = transceivers(transceiver("0_0-Optics0_0_0_1", "fec-enabled") +
                                        transceiver("0_1-Optics0_1_0_2_1", "fec-disabled") +
                                        transceiver("0_0-Optics0_0_0_3", "FEC-ENABLED"));
        ASSERT_EQ(walk_transceivers(r.ctx(), r.input(tree), out), DOVEX_OK) << code;
        EXPECT_EQ(tree_text(out),
                  "components\n"
                  "  component\n"
                  "    name: 0/0-Optics0/0/0/1\n"
                  "    transceiver\n"
                  "      config\n"
                  "        fec-mode: FEC_ENABLED\n"
                  "  component\n"
                  "    name: 0/1-Optics0/1/0/2/1\n"
                  "    transceiver\n"
                  "      config\n"
                  "        fec-mode: FEC_DISABLED\n"
                  "  component\n"
                  "    name: 0/0-Optics0/0/0/3\n"
                  "    transceiver\n"
                  "      config\n"
                  "        fec-mode\n")
            << code;
        // Looks at a leaf with a value and at the valueless one in component[2]: the namespace is
        // set in both.
        for (const char *at : {"components/component/transceiver/config/fec-mode",
                               "components/component[2]/transceiver/config/fec-mode"})
            EXPECT_STREQ(tree_at(out, at)->identity_ns, kPlatformTypes) << at;
        expect_walk_unwound(r);
    }
}

// The mode's conversion runs in the handler frame, all but the argument
// check: its answer is a value, not a status.
TEST_F(TerminalDeviceFecConfig, ModeConversionIsFramed) {
    Request r(YFW_REQ_GET_CONFIG);
    r.trace_everything();
    const vorm_yfw_datatree *leaf = r.input("<fec-mode>fec-enabled</fec-mode>");
    // The output tree is null on purpose. The conversion just returns a string, so a null there is
    // no argument error, which the error path count of 0 confirms below.
    EXPECT_STREQ(oc_trans_eth_fec_mode_low_to_high(r.ctx(), leaf, nullptr), "FEC_ENABLED");
    // Compares the complete list, so an extra, missing or reordered trace fails the test.
    EXPECT_EQ(trace_texts(r),
              (std::vector<std::string>{
                  "Start", "FEC MODE Configured VALUE: fec-enabled ",
                  "FEC MODE Configured VALUE LOW:fec-enabled, HIGH: FEC_ENABLED ", "End"}));
    EXPECT_EQ(yfw_session_error_path_calls(r.session()), 0u);
}

// Outside the fixture and under a name ending in DeathTest, which makes GoogleTest run the suite
// before the others. The call runs in a child process, and its error output has to match the given
// pattern.
TEST(TerminalDeviceFecConfigDeathTest, ModeConversionAssertsTheContext) {
    const vorm_yfw_datatree leaf{};
    EXPECT_DEATH(oc_trans_eth_fec_mode_low_to_high(nullptr, &leaf, nullptr), "NULL != ctx");
}

TEST_F(TerminalDeviceFecConfig, ClosedConfigGateWritesNoMode) {
    Request r(YFW_REQ_GET);
    // Set by hand on the request before the walk. With these two values the component and its name
    // are still written, but neither the transceiver container nor the mode below it; an unchanged
    // get request writes both.
    r.state()->request->mode = 2;
    r.state()->request->selector = -1;
    vorm_yfw_datatree *out = r.output();
    std::string tree = transceivers(transceiver("0_0-Optics0_0_0_1", "fec-enabled"));
    ASSERT_EQ(walk_transceivers(r.ctx(), r.input(tree), out), DOVEX_OK);
    EXPECT_EQ(tree_text(out),
              "components\n"
              "  component\n"
              "    name: 0/0-Optics0/0/0/1\n");
}

// A transceiver whose name is no underscore transceiver name is passed
// over; its FEC mode must not land under the transceiver before it.
TEST_F(TerminalDeviceFecConfig, ForeignNamesArePassedOver) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    // Three entries are passed over: "0_0-Optics0_0_0" has one number too few, "Optics0/0/0/1"
    // uses slashes and has no prefix, and the third has an empty ifname. The last entry is good
    // again and must become component[1], which shows that the walk went on.
    std::string tree = transceivers(transceiver("0_0-Optics0_0_0_1", "fec-enabled") +
                                    transceiver("0_0-Optics0_0_0", "fec-disabled") +
                                    transceiver("Optics0/0/0/1", "fec-disabled") +
                                    "<transceiver><ifname/>"
                                    "<fec-mode>fec-disabled</fec-mode></transceiver>" +
                                    transceiver("0_0-Optics0_0_0_2", "fec-disabled"));
    ASSERT_EQ(walk_transceivers(r.ctx(), r.input(tree), out), DOVEX_OK);
    EXPECT_STREQ(tree_at(out, kConfigFecMode)->value, "FEC_ENABLED");
    EXPECT_STREQ(tree_at(out, "components/component[1]/name")->value, "0/0-Optics0/0/0/2");
    EXPECT_EQ(tree_at(out, "components/component[2]"), nullptr);
    expect_walk_unwound(r);
}

TEST_F(TerminalDeviceFecConfig, FailuresEndTheWalk) {
    struct Case {
        const char *what;
        std::string second;
        uint32_t failing_add;
        dovex status;
    };
    // A transceiver takes two counted adds, the component and then its fec-mode. The first entry
    // uses up 1 and 2, so 3 fails the second entry's component and 4 its mode. A missing ifname is
    // an error, unlike the empty one that is passed over.
    const Case cases[] = {
        {"nameless entry", "<transceiver><fec-mode>fec-disabled</fec-mode></transceiver>", 0,
         DOVEX_LIST_KEY_ERROR},
        {"component add", transceiver("0_0-Optics0_0_0_2", "fec-disabled"), 3,
         DOVEX_INVALID_ARGUMENTS},
        {"fec-mode add", transceiver("0_0-Optics0_0_0_2", "fec-disabled"), 4,
         DOVEX_INVALID_ARGUMENTS},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        vorm_yfw_datatree *in =
            r.input(transceivers(transceiver("0_0-Optics0_0_0_1", "fec-enabled") + c.second +
                                 transceiver("0_0-Optics0_0_0_3", "fec-disabled")));
        yfw_fail_add_after(c.failing_add);
        EXPECT_EQ(walk_transceivers(r.ctx(), in, out), c.status) << c.what;
        // Switched off again before the next case builds its input.
        yfw_fail_add_after(0);
        EXPECT_STREQ(tree_at(out, kConfigFecMode)->value, "FEC_ENABLED") << c.what;
        // The path goes down to transceiver because component[1] itself may exist: when the fourth
        // add fails, the component was already added by the third.
        EXPECT_EQ(tree_at(out, "components/component[1]/transceiver"), nullptr) << c.what;
        EXPECT_EQ(tree_at(out, "components/component[2]"), nullptr) << c.what;
        expect_walk_unwound(r);
    }
}

// The key leaf and unknown leaves of the module are ignored; children of
// other modules go to the augment hooks, which accept them.
TEST_F(TerminalDeviceFecConfig, KeyAndForeignChildren) {
    Request r(YFW_REQ_GET_CONFIG);
    r.trace_everything();
    vorm_yfw_datatree *out = r.output();
    // Puts a foreign note at both levels, beside the list entries and inside one, so the walk
    // meets another module's child in each place.
    vorm_yfw_datatree *in = r.input(transceivers(
        "<x:note xmlns:x='urn:other'>a</x:note>"
        "<transceiver><ifname>0_0-Optics0_0_0_1</ifname><fec-mode>fec-enabled</fec-mode>"
        "<admin>up</admin><x:note xmlns:x='urn:other'>b</x:note></transceiver>"));
    ASSERT_EQ(walk_transceivers(r.ctx(), in, out), DOVEX_OK);
    EXPECT_STREQ(tree_at(out, kConfigFecMode)->value, "FEC_ENABLED");
    // The walk marks the key leaf in the input tree, so the input is not left untouched.
    EXPECT_EQ(tree_at(in, "transceiver/ifname")->key_mark, 1);
    int ignored = 0;
    for (const std::string &line : r.lines(YFW_LOG_TRACE))
        ignored += line.ends_with(",Unsupported tag. Ignoring.");
    // The two notes are not counted, since children of other modules do not take this path.
    EXPECT_EQ(ignored, 2);  // ifname and admin
}

TEST_F(TerminalDeviceFecConfig, ChannelTreesWriteNothing) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    // Covers nested containers and a list within a list, so the walk has to descend through all
    // levels without finding anything to write.
    vorm_yfw_datatree *logical = r.input(
        "<logical-channels xmlns='urn:kelvra:yang:Kelvra-Telmos-terminal-device-cfg'>"
        "<channel><channel-index>1</channel-index><admin-state>enabled</admin-state>"
        "<ethernet><client-als>laser-shutdown</client-als></ethernet>"
        "<logical-channel-assignments><logical-channel-assignment>"
        "<assignment-index>2</assignment-index><allocation>100</allocation>"
        "</logical-channel-assignment></logical-channel-assignments>"
        "<otn><tti-msg-auto>true</tti-msg-auto></otn></channel></logical-channels>");
    vorm_yfw_datatree *optical = r.input(
        "<optical-channels xmlns='urn:kelvra:yang:Kelvra-Telmos-terminal-device-cfg'>"
        "<optical-channel><ifname>0_0-Optics0_0_0_1</ifname><power>-2</power>"
        "</optical-channel></optical-channels>");
    EXPECT_EQ(ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_logicalchannels(
                  r.ctx(), logical, out),
              DOVEX_OK);
    EXPECT_EQ(ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_opticalchannels(
                  r.ctx(), optical, out),
              DOVEX_OK);
    EXPECT_EQ(tree_text(out), "");
    // Although the output stays empty, the key leaves of the outer and the inner list must be
    // marked, which proves that the walk really got down to them.
    for (const char *key :
         {"channel/channel-index",
          "channel/logical-channel-assignments/logical-channel-assignment/assignment-index"})
        EXPECT_EQ(tree_at(logical, key)->key_mark, 1) << key;
    EXPECT_EQ(tree_at(optical, "optical-channel/ifname")->key_mark, 1);
    expect_walk_unwound(r);
}

// The same check for the configuration side. The mode conversion is not in the table, as it
// returns a string and accepts a null output tree.
TEST_F(TerminalDeviceFecConfig, HandlersCheckTheirArguments) {
    const struct {
        handler h;
        const char *name;
    } handlers[] = {
        {walk_transceivers, "walker"},
        {ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_list_lvla_transceivers_transceiver,
         "transceiver"},
        {__ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_leaf_lvla_transceivers_transceiver_fecmode,
         "__fec-mode"},
        {ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_leaf_lvla_transceivers_transceiver_fecmode,
         "fec-mode"},
        {oc_trans_fec_mode_to_high, "writer"},
        {ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers_transceiver_parse_augments,
         "hook"},
    };
    for (const auto &h : handlers) expect_arguments_checked(h.h, h.name);
}

}  // namespace
