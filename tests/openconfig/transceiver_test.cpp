// Requests on a component's transceiver turned into native requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "support/fixture.h"
#include "support/xml_tree.h"

extern "C" {
dovex ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_oc_transceiver_delete_component_transceiver(yfw_map_ctx *, const vorm_yfw_datatree *,
                                                       vorm_yfw_datatree *);
dovex ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_state(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvlb_state(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
const char *oc_trans_eth_fec_mode_high_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                              vorm_yfw_datatree *);
extern uint32_t OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED;
}

namespace {

const auto walk_transceiver =
    ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component;

constexpr char kPort[] = "0/0-Optics0/0/0/1";
constexpr char kCurrentLane[] =
    "performance-management/optics/optics-ports/optics-port/optics-prev/"
    "optics-prev-flex-interval/optics-prev-flex-interval-optics/optics-prev-flex-interval-optic/";
constexpr char kLaneConfig[] =
    "interface-configurations/interface-configuration/optics/optics-lanes/optics-lane";

std::string transceiver(const std::string &inner, const std::string &attributes = "") {
    return "<transceiver xmlns='http://openconfig.net/yang/platform/transceiver' "
           "xmlns:nc='urn:ietf:params:xml:ns:netconf:base:1.0' "
           "xmlns:oc-pt='http://openconfig.net/yang/platform-types' " +
           attributes + ">" + inner + "</transceiver>";
}

std::string channel(const std::string &inner) {
    return "<physical-channels><channel>" + inner + "</channel></physical-channels>";
}

// One component's request, mapped as the framework maps it.
struct Mapping {
    Request request;
    vorm_yfw_datatree *in = nullptr;
    vorm_yfw_datatree *native = nullptr;
    dovex status = 0;

    Mapping(uint32_t code, const std::string &xml, const char *component = kPort) : request(code) {
        yfw_session_reset_component(request.session(), component);
        in = request.input(xml);
        native = request.output();
        status = walk_transceiver(request.ctx(), in, native);
    }
    std::string text() const { return tree_text(native); }
    const char *error_node() { return request.state()->error_node; }
    const vorm_yfw_datatree *at(const std::string &path) const { return tree_at(native, path); }
};

// However a walk ends, it leaves the walk state as it found it.
void expect_walk_state_clean(Mapping &m) {
    yfw_map_state *s = m.request.state();
    EXPECT_EQ(yfw_session_hierarchy_depth(m.request.session()), 0u);
    EXPECT_EQ(s->select_all_pass, 0u);
    EXPECT_EQ(s->replace_marker, 0u);
    EXPECT_EQ(s->flags & (YFW_STATE_REPLACE_FIRST | YFW_STATE_REPLACE_SECOND), 0u);
    EXPECT_EQ(s->delete_subtree_mode, 0u);
    EXPECT_EQ(yfw_map_util_itree_stack_size(m.request.ctx()), 0u);
}

TEST(Transceiver, StateReadAsksTheFourNativeObjects) {
    Mapping m(YFW_REQ_GET, transceiver("<state><vendor/><present>PRESENT</present></state>"));
    ASSERT_EQ(m.status, DOVEX_OK);
    EXPECT_EQ(m.text(),
              "interface-configurations\n"
              "  interface-configuration\n"
              "    interface-name: Optics0/0/0/1\n"
              "    active: act\n"
              "transceivers\n"
              "  transceiver\n"
              "    ifname: 0_0-Optics0_0_0_1\n"
              "optics-oper\n"
              "  optics-ports\n"
              "    optics-port\n"
              "      name: Optics0/0/0/1\n"
              "      optics-info\n"
              "        transceiver-info\n"
              "          vendor-name\n"
              "        optics-present: true\n"
              "ethernet-interface\n"
              "  interfaces\n"
              "    interface\n"
              "      interface-name: HundredGigECtrlr0/0/0/1\n");
    expect_walk_state_clean(m);
}

TEST(Transceiver, ConfigReadWithoutStateAsksConfigurationOnly) {
    Mapping m(YFW_REQ_GET_CONFIG,
              transceiver("<config><fec-mode/></config><state><vendor/></state>"));
    ASSERT_EQ(m.status, DOVEX_OK);
    EXPECT_EQ(m.text(),
              "interface-configurations\n"
              "  interface-configuration\n"
              "    interface-name: Optics0/0/0/1\n"
              "    active: act\n"
              "transceivers\n"
              "  transceiver\n"
              "    ifname: 0_0-Optics0_0_0_1\n"
              "    fec-mode\n");
}

TEST(Transceiver, FecModeEdits) {
    struct Case {
        const char *request;
        const char *fec_mode;
    };
    const Case cases[] = {
        {"<config><fec-mode>oc-pt:FEC_ENABLED</fec-mode></config>", "fec-enabled"},
        {"<config><fec-mode>oc-pt:FEC_DISABLED</fec-mode></config>", "fec-disabled"},
        {"<config><fec-mode nc:operation='delete'/></config>", "fec-disabled"},
        {"<config><fec-mode nc:operation='delete'>oc-pt:FEC_ENABLED</fec-mode></config>",
         "fec-disabled"},
    };
    for (const Case &c : cases) {
        Mapping m(YFW_REQ_EDIT, transceiver(c.request));
        ASSERT_EQ(m.status, DOVEX_OK) << c.request;
        const vorm_yfw_datatree *leaf = m.at("transceivers/transceiver/fec-mode");
        ASSERT_NE(leaf, nullptr) << c.request;
        EXPECT_STREQ(leaf->value, c.fec_mode) << c.request;
        EXPECT_STREQ(m.at("transceivers/transceiver/ifname")->value, "0_0-Optics0_0_0_1");
        expect_walk_state_clean(m);
    }
}

// The mode's conversion runs in the handler frame, all but the argument
// check: its answer is a value, not a status.
TEST(Transceiver, FecModeConversionIsFramed) {
    Request r(YFW_REQ_EDIT);
    r.trace_everything();
    const vorm_yfw_datatree *leaf = r.input("<fec-mode>FEC_ENABLED</fec-mode>");
    EXPECT_STREQ(oc_trans_eth_fec_mode_high_to_low(r.ctx(), leaf, nullptr), "fec-enabled");
    std::vector<std::string> texts;
    for (const std::string &line : r.lines(YFW_LOG_TRACE))
        texts.push_back(line.substr(line.find(',') + 1));
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Start", "OC_TRANS: fec mode value  FEC_ENABLED",
                                        "OC_TRANS: fec mode low value  fec-enabled", "End"}));
}

// A delete disables FEC without looking the value it carries up.
TEST(Transceiver, FecModeDeleteLooksNoValueUp) {
    Request r(YFW_REQ_EDIT);
    r.trace_everything();
    yfw_session_reset_component(r.session(), kPort);
    vorm_yfw_datatree *native = r.output();
    ASSERT_EQ(walk_transceiver(r.ctx(),
                               r.input(transceiver("<config><fec-mode nc:operation='delete'>"
                                                   "oc-pt:FEC_ENABLED</fec-mode></config>")),
                               native),
              DOVEX_OK);
    EXPECT_STREQ(tree_at(native, "transceivers/transceiver/fec-mode")->value, "fec-disabled");
    for (const std::string &line : r.lines(YFW_LOG_TRACE))
        EXPECT_EQ(line.find("OC_TRANS: fec mode"), std::string::npos) << line;
}

TEST(Transceiver, EditsThatAreRefused) {
    struct Case {
        const char *component;
        const char *request;
        dovex status;
        const char *error_node;
        const char *error_message;
    };
    const Case cases[] = {
        {kPort, "<config><fec-mode>oc-pt:FEC_AUTO</fec-mode></config>", DOVEX_VALUE_NOT_ALLOWED,
         "FEC Mode Value 'FEC_AUTO' is not allowed", nullptr},
        {kPort, "<config><fec-mode>fec-enabled</fec-mode></config>", DOVEX_VALIDATION_FAILED,
         nullptr,
         "namespace http://openconfig.net/yang/platform-types is missing for fec-mode node"},
        // Setting the mode to nothing is refused, not taken as a success.
        {kPort, "<config><fec-mode/></config>", DOVEX_VALUE_NOT_ALLOWED,
         "FEC Mode Value '' is not allowed", nullptr},
        {"0/1-Optics0/2/0/1", "<config><fec-mode>oc-pt:FEC_ENABLED</fec-mode></config>",
         DOVEX_VALUE_NOT_ALLOWED, "comp_name 0/1-Optics0/2/0/1 is not allowed", nullptr},
        // A name with more after its port must not change that port.
        {"0/1-Optics0/1/0/2/1", "<config><fec-mode>oc-pt:FEC_ENABLED</fec-mode></config>",
         DOVEX_VALUE_NOT_ALLOWED, "comp_name 0/1-Optics0/1/0/2/1 is not allowed", nullptr},
        {kPort, "<config><enabled>true</enabled></config>", DOVEX_UNSUPPORTED, "enabled", nullptr},
        {kPort, "<config><no-such-leaf>1</no-such-leaf></config>", DOVEX_UNSUPPORTED,
         "no-such-leaf", nullptr},
        {kPort, "<state><vendor>x</vendor></state>", DOVEX_UNSUPPORTED, "state", nullptr},
        {kPort, "<config><x xmlns='urn:elsewhere'>1</x></config>", DOVEX_AUGMENT_ADD, "x", nullptr},
    };
    for (const Case &c : cases) {
        Mapping m(YFW_REQ_EDIT, transceiver(c.request), c.component);
        EXPECT_EQ(m.status, c.status) << c.request;
        if (c.error_node) {
            EXPECT_STREQ(m.error_node(), c.error_node) << c.request;
        }
        if (c.error_message) {
            EXPECT_STREQ(m.request.state()->error_message, c.error_message) << c.request;
        }
        EXPECT_EQ(m.at("transceivers/transceiver/fec-mode"), nullptr) << c.request;
        expect_walk_state_clean(m);
    }
}

// The refusal of a delete on a component that is no transceiver is what
// the client hears, not what the expansion that follows runs into.
TEST(Transceiver, DeleteOnAWrongComponentKeepsItsRefusal) {
    Mapping m(YFW_REQ_EDIT, transceiver("", "nc:operation='delete'"), "0/1");
    EXPECT_EQ(m.status, DOVEX_VALUE_NOT_ALLOWED);
    EXPECT_STREQ(m.error_node(), "comp_name 0/1 is not allowed");
    EXPECT_EQ(m.in->op, uint32_t{YFW_OP_DELETE});
    expect_walk_state_clean(m);
}

TEST(Transceiver, ReplaceWalksARemoveThenAMerge) {
    Mapping m(YFW_REQ_EDIT,
              transceiver("<config nc:operation='replace'><fec-mode>oc-pt:FEC_ENABLED</fec-mode>"
                          "</config>"));
    ASSERT_EQ(m.status, DOVEX_OK);
    EXPECT_STREQ(m.at("transceivers/transceiver/fec-mode")->value, "fec-enabled");
    EXPECT_EQ(m.in->children[0].op, uint32_t{YFW_OP_NONE});
    expect_walk_state_clean(m);
}

// Children the framework holds but has not announced stay the node's
// through a replace: the walk reads none and hands back the array it found.
TEST(Transceiver, ReplaceKeepsChildrenItWasNotShown) {
    Request request(YFW_REQ_EDIT);
    yfw_session_reset_component(request.session(), kPort);
    vorm_yfw_datatree *in = request.input(transceiver(
        "<config nc:operation='replace'><fec-mode>oc-pt:FEC_ENABLED</fec-mode></config>"));
    vorm_yfw_datatree *config = &in->children[0];
    vorm_yfw_datatree *children = config->children;
    config->flags &= ~YFW_F_HAS_CHILDREN;
    walk_transceiver(request.ctx(), in, request.output());
    EXPECT_EQ(config->children, children);
    EXPECT_EQ(config->child_count, 1u);
    EXPECT_EQ(config->flags & YFW_F_HAS_CHILDREN, 0);
}

TEST(Transceiver, ChannelReadAsksLaneConfigurationStateAndHistory) {
    Mapping m(YFW_REQ_GET, transceiver(channel("<index>1</index><config><description/></config>")));
    ASSERT_EQ(m.status, DOVEX_OK);
    EXPECT_STREQ(m.at(std::string(kLaneConfig) + "/index")->value, "1");
    EXPECT_NE(m.at(std::string(kLaneConfig) + "/description"), nullptr);
    EXPECT_STREQ(
        m.at("optics-oper/optics-ports/optics-port/optics-lanes/optics-lane/number")->value, "1");
    const char *history =
        "performance-management-history/global/periodic/optics-history/optics-port-histories/"
        "optics-port-history";
    EXPECT_STREQ(tree_at(m.native, std::string(history) + "/name")->value, "Optics0/0/0/1");
    expect_walk_state_clean(m);
}

// A content match inside a channel's state asks every statistics container
// whole, not only the first one the expansion reaches.
TEST(Transceiver, ContentMatchInChannelStateAsksAllStatistics) {
    Mapping m(YFW_REQ_GET, transceiver(channel("<index>1</index><state><index>1</index></state>")));
    ASSERT_EQ(m.status, DOVEX_OK);
    for (const char *leaf : {"opt/average", "opr/average", "lbc/average", "opr/max-time"})
        EXPECT_NE(m.at(std::string(kCurrentLane) + leaf), nullptr) << leaf;
    expect_walk_state_clean(m);
}

// A content match reaches the native tree in the form a reply shows it in
// reverse, or not at all where no such form exists. A selection leaf beside
// it keeps the container from being expanded over it.
TEST(Transceiver, ContentMatchValuesInNativeUnits) {
    struct Case {
        const char *container;
        const char *leaf;
        const char *value;
        const char *native_path;
        const char *native_value;  // nullptr: carried without value
    };
    const std::string lane = "optics-oper/optics-ports/optics-port/optics-lanes/optics-lane/";
    const Case cases[] = {
        {"laser-bias-current", "instant", "1.15", "laser-bias-current-milli-amps", "115"},
        {"laser-bias-current", "instant", "12.34", "laser-bias-current-milli-amps", "1234"},
        {"laser-bias-current", "instant", "-0.5", "laser-bias-current-milli-amps", "-50"},
        {"laser-bias-current", "instant", "abc", "laser-bias-current-milli-amps", nullptr},
        {"output-power", "instant", "-3.1", "transmit-power", "-310"},
        {"input-power", "instant", "1e20", "receive-power", nullptr},
        {"output-power", "avg", "-2.35", "AVG:opt/average", "-2.35"},
        {"laser-bias-current", "max", "1.25", "AVG:lbc/maximum", nullptr},
        {"output-power", "min-time", "1700000000", "AVG:opt/min-time", "1700000000"},
    };
    for (const Case &c : cases) {
        std::string request = std::string("<index>1</index><state><") + c.container + "><" +
                              c.leaf + ">" + c.value + "</" + c.leaf + "><interval/></" +
                              c.container + "></state>";
        Mapping m(YFW_REQ_GET, transceiver(channel(request)));
        ASSERT_EQ(m.status, DOVEX_OK) << request;
        std::string path = c.native_path;
        path = path.starts_with("AVG:") ? kCurrentLane + path.substr(4) : lane + path;
        const vorm_yfw_datatree *leaf = m.at(path);
        ASSERT_NE(leaf, nullptr) << request;
        if (c.native_value)
            EXPECT_STREQ(leaf->value, c.native_value) << request;
        else
            EXPECT_EQ(leaf->value, nullptr) << request;
    }
}

TEST(Transceiver, IntervalFollowsTheFlexBinFlag) {
    Mapping current(YFW_REQ_GET,
                    transceiver(channel("<index>1</index><state><output-power><interval/>"
                                        "</output-power></state>")));
    EXPECT_NE(current.at(std::string(kCurrentLane) + "flex-bin-interval"), nullptr);
    OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 1;
    Mapping history(YFW_REQ_GET,
                    transceiver(channel("<index>1</index><state><output-power><interval/>"
                                        "</output-power></state>")));
    OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;
    EXPECT_EQ(history.at(std::string(kCurrentLane) + "flex-bin-interval"), nullptr);
    EXPECT_NE(history.at("performance-management-history/global/periodic/optics-history/"
                         "optics-port-histories/optics-port-history/optics-second30-history/"
                         "optics-second30-optics-histories/optics-second30-optics-history/"
                         "optics-second30-optics-time-line-instances/"
                         "optics-second30-optics-time-line-instance/valid"),
              nullptr);
}

TEST(Transceiver, ChannelKeys) {
    {
        Mapping m(YFW_REQ_EDIT, transceiver(channel("<index>1</index><index>2</index>")));
        EXPECT_EQ(m.status, DOVEX_LIST_KEY_ERROR);
        EXPECT_STREQ(m.error_node(), "index");
        EXPECT_EQ(m.at(kLaneConfig), nullptr);
        expect_walk_state_clean(m);
    }
    {
        Mapping m(YFW_REQ_EDIT, transceiver(channel("")));
        EXPECT_EQ(m.status, DOVEX_MALFORMED_SUBTREE);
        expect_walk_state_clean(m);
    }
    {
        Mapping m(YFW_REQ_EDIT, transceiver(channel("<index nc:operation='delete'>1</index><config>"
                                                    "<description>x</description></config>")));
        EXPECT_EQ(m.status, DOVEX_KEY_DELETE);
        expect_walk_state_clean(m);
    }
    {
        // A read that names no key still gets each channel's key back.
        Mapping m(YFW_REQ_GET, transceiver(channel("<config><description/></config>")));
        ASSERT_EQ(m.status, DOVEX_OK);
        const vorm_yfw_datatree *key = tree_at(m.in, "physical-channels/channel/index");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->key_mark, 1);
        expect_walk_state_clean(m);
    }
}

TEST(Transceiver, ChannelDescriptionEdits) {
    Mapping set(YFW_REQ_EDIT,
                transceiver(channel("<index>2</index><config><description>uplink</description>"
                                    "</config>")));
    ASSERT_EQ(set.status, DOVEX_OK);
    EXPECT_STREQ(set.at(std::string(kLaneConfig) + "/index")->value, "2");
    EXPECT_STREQ(set.at(std::string(kLaneConfig) + "/description")->value, "uplink");

    Mapping removed(YFW_REQ_EDIT, transceiver(channel("<index>2</index><config><description "
                                                      "nc:operation='delete'/></config>")));
    ASSERT_EQ(removed.status, DOVEX_OK);
    const vorm_yfw_datatree *description = removed.at(std::string(kLaneConfig) + "/description");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->op, uint32_t{YFW_OP_DELETE});
    EXPECT_EQ(description->value, nullptr);
}

TEST(Transceiver, DeleteOfTheComponentRemovesEveryLaneDescription) {
    Request r(YFW_REQ_EDIT);
    yfw_session_reset_component(r.session(), kPort);
    vorm_yfw_datatree *in = r.input(transceiver("", "nc:operation='delete'"));
    vorm_yfw_datatree *native = r.output();
    ASSERT_EQ(ymap_oc_transceiver_delete_component_transceiver(r.ctx(), in, native), DOVEX_OK);
    const std::string lanes =
        "interface-configurations/interface-configuration/optics/optics-lanes";
    EXPECT_STREQ(
        tree_at(native, "interface-configurations/interface-configuration/interface-name")->value,
        "Optics0/0/0/1");
    EXPECT_STREQ(tree_at(native, lanes + "/optics-lane[11]/index")->value, "12");
    EXPECT_EQ(tree_at(native, lanes + "/optics-lane[12]"), nullptr);
    EXPECT_EQ(tree_at(native, lanes + "/optics-lane[5]/description")->op, uint32_t{YFW_OP_DELETE});
    EXPECT_EQ(r.state()->delete_subtree_mode, 1u);
}

// A name with more after its port, or no transceiver name at all, deletes
// nothing: 0/1-Optics0/1/0/2/1 must not clear the lanes of port 0/1/0/2.
TEST(Transceiver, DeleteOfANameThatIsNoPortRemovesNothing) {
    for (const char *component : {"0/1-Optics0/1/0/2/1", "0/1"}) {
        Request r(YFW_REQ_EDIT);
        yfw_session_reset_component(r.session(), component);
        vorm_yfw_datatree *in = r.input(transceiver("", "nc:operation='delete'"));
        vorm_yfw_datatree *native = r.output();
        EXPECT_EQ(ymap_oc_transceiver_delete_component_transceiver(r.ctx(), in, native), DOVEX_OK)
            << component;
        EXPECT_EQ(tree_text(native), "") << component;
        EXPECT_EQ(r.state()->delete_subtree_mode, 0u) << component;
    }
}

// Neither node of the two state augments is mapped, in any request; the
// failure leaves no second walk to record the error again.
TEST(Transceiver, StateAugmentsAreUnsupported) {
    struct Case {
        dovex (*entry)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
        const char *tag;
        uint32_t kind;
    };
    const Case cases[] = {
        {ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_state, "transceiver",
         YFW_KIND_LEAF},
        {ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvlb_state,
         "physical-channel", YFW_KIND_AUGMENT_NODE},
    };
    for (const Case &c : cases) {
        for (uint32_t code : {YFW_REQ_GET_CONFIG, YFW_REQ_GET, YFW_REQ_EDIT}) {
            Request r(code);
            vorm_yfw_datatree *in = r.input(std::string("<") + c.tag +
                                            " xmlns='http://openconfig.net/yang/platform/"
                                            "transceiver'/>");
            EXPECT_EQ(c.entry(r.ctx(), in, r.output()), DOVEX_UNSUPPORTED) << c.tag << code;
            EXPECT_STREQ(r.state()->error_node, c.tag) << code;
            EXPECT_EQ(in->kind, c.kind) << c.tag << code;
            EXPECT_EQ(yfw_session_error_path_calls(r.session()), 1u) << c.tag << code;
        }
    }
}

TEST(Transceiver, WholeTransceiverReadIsWalkedTwice) {
    Mapping m(YFW_REQ_GET, transceiver(""));
    ASSERT_EQ(m.status, DOVEX_OK);
    // The container's entries come once per walk.
    EXPECT_NE(m.at("interface-configurations/interface-configuration[1]"), nullptr);
    EXPECT_EQ(m.at("interface-configurations/interface-configuration[2]"), nullptr);
    EXPECT_NE(m.at("transceivers/transceiver/fec-mode"), nullptr);
    EXPECT_NE(m.at("optics-oper/optics-ports/optics-port/optics-info/form-factor"), nullptr);
    expect_walk_state_clean(m);
}

// A channel's statistics container asked for as a whole: the container,
// its lane leaf and each statistic from both trees, in this order. Only the
// bias current's lane leaf carries a value, the empty text.
TEST(Transceiver, ChannelStatisticsInTheOrderOfTheirAdds) {
    const std::string history =
        "/performance-management-history/global/periodic/optics-history/optics-port-histories/"
        "optics-port-history/optics-second30-history/optics-second30-optics-histories/"
        "optics-second30-optics-history/optics-second30-optics-time-line-instances/"
        "optics-second30-optics-time-line-instance";
    const std::string current = "/" + std::string(kCurrentLane);
    const std::string lane = "/optics-oper/optics-ports/optics-port/optics-lanes/optics-lane";
    struct Case {
        const char *container;
        const char *native;
        const char *lane_leaf;  // as the journal shows it
    };
    const Case cases[] = {
        {"output-power", "opt", "/transmit-power"},
        {"input-power", "opr", "/receive-power"},
        {"laser-bias-current", "lbc", "/laser-bias-current-milli-amps="},
    };
    for (const Case &c : cases) {
        const std::string stat = c.native;
        const std::vector<std::string> expected = {
            history,
            history + "/number=1",
            history + "/" + stat,
            lane + c.lane_leaf,
            current + stat + "/average",
            history + "/" + stat + "/average",
            current + stat + "/minimum",
            history + "/" + stat + "/minimum",
            current + stat + "/maximum",
            history + "/" + stat + "/maximum",
            current + "flex-bin-interval",
            current + stat + "/min-time",
            history + "/" + stat + "/min-time",
            current + stat + "/max-time",
            history + "/" + stat + "/max-time",
        };
        yfw_add_journal(1);
        Mapping m(YFW_REQ_GET, transceiver(channel(std::string("<index>1</index><state><") +
                                                   c.container + "/></state>")));
        std::vector<std::string> adds;
        for (uint32_t i = 0; i < yfw_add_journal_count(); ++i) {
            const char *value = yfw_add_journal_value(i);
            adds.push_back(std::string(yfw_add_journal_path(i)) +
                           (value ? std::string("=") + value : ""));
        }
        yfw_add_journal(0);
        ASSERT_EQ(m.status, DOVEX_OK) << c.container;
        auto first = std::find(adds.begin(), adds.end(), history);
        ASSERT_NE(first, adds.end()) << c.container;
        EXPECT_EQ(std::vector<std::string>(first, adds.end()), expected) << c.container;
    }
}

// An edit whose interface entry lost its name must fail, not go on to set
// the mode of an entry that names no port.
TEST(Transceiver, FailedAddEndsTheEdit) {
    for (uint32_t failing = 1; failing <= 6; ++failing) {
        yfw_fail_add_after(failing);
        Mapping m(YFW_REQ_EDIT,
                  transceiver("<config><fec-mode>oc-pt:FEC_ENABLED</fec-mode></config>"));
        yfw_fail_add_after(0);
        EXPECT_EQ(m.status, DOVEX_INVALID_ARGUMENTS) << failing;
        if (failing < 6) {
            EXPECT_EQ(m.at("transceivers/transceiver/fec-mode"), nullptr) << failing;
        }
        expect_walk_state_clean(m);
    }
}

}  // namespace

// The transceiver config handler answers with the skip status while the flag is set.
namespace {
bool transceiver_config_skips = false;
}

SKIPPING_CONTAINER_HANDLER(
    ymap_ox_oc_transceiver_openconfigplatformtransceiver_cont_lvla_transceiver_config,
    ymap_ox_oc_transceiver_openconfigplatformtransceiver_duck_map_container,
    transceiver_config_skips)

// A channel list handler that hands the walker list instances, as the
// framework does for a list it expands: each call pushes the next frame of
// frames_to_push, if any.
namespace {
std::deque<yfw_itree_frame> frames_to_push;
std::vector<uint32_t> instance_ops;  // of each instance given to the callback
dovex note_instance(yfw_map_ctx *, vorm_yfw_datatree *instance, vorm_yfw_datatree *, int) {
    instance_ops.push_back(instance->op);
    return DOVEX_OK;
}
}  // namespace

extern "C" dovex oc_trans_phychan_list_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                              vorm_yfw_datatree *);

extern "C" dovex
ymap_ox_oc_transceiver_openconfigplatformtransceiver_list_lvla_transceiver_physicalchannels_channel(
    yfw_map_ctx *ctx, const vorm_yfw_datatree *in, vorm_yfw_datatree *out) {
    if (!frames_to_push.empty()) {
        const yfw_itree_frame &f = frames_to_push.front();
        yfw_map_util_itree_stack_push(ctx, f.nodes, f.count, f.callback);
        frames_to_push.pop_front();
    }
    return oc_trans_phychan_list_to_low(ctx, in, out);
}

namespace {

// Two channel entries side by side, as a frame holds its instances.
vorm_yfw_datatree *channel_pair(Request &r, const char *first, const char *first_description,
                                const char *second, const char *second_description) {
    auto entry = [](const char *index, const char *description) {
        return std::string("<channel><index>") + index + "</index><config><description>" +
               description + "</description></config></channel>";
    };
    vorm_yfw_datatree *t =
        r.input(transceiver("<physical-channels>" + entry(first, first_description) +
                            entry(second, second_description) + "</physical-channels>"));
    return t->children[0].children;
}

// Each list instance the handler leaves is walked with its own children;
// the walker's entry stands for the first, the others are entered one by
// one and given to the frame's callback, as removes when the entry is
// deleted. Each pass walks the frame its own handler call left; a frame
// without its node array holds nothing; the delete-subtree mode of a
// childless delete ends with the walk of the instances.
TEST(Transceiver, ListInstancesOfTheHandlerAreWalked) {
    struct frame_plan {
        int set;  // 0: channels a and b; 1: channels c and d
        bool nodes;
        bool callback;
    };
    struct Case {
        const char *name;
        std::string request;
        std::vector<frame_plan> frames;  // one a handler call
        std::vector<std::string> descriptions;
        std::vector<uint32_t> callback_ops;
        uint32_t second_instance_op;  // of the last frame, after the walk
    };
    const std::string entry = "><index>1</index><config><description>a</description></config>";
    const Case cases[] = {
        {"merge", channel(entry.substr(1)), {{0, true, true}}, {"a", "b"}, {0}, 0},
        {"delete",
         "<physical-channels><channel nc:operation='delete'" + entry +
             "</channel></physical-channels>",
         {{0, true, true}},
         {"a", "b"},
         {YFW_OP_REMOVE},
         YFW_OP_REMOVE},
        {"delete, no callback",
         "<physical-channels><channel nc:operation='delete'" + entry +
             "</channel></physical-channels>",
         {{0, true, false}},
         {"a", "b"},
         {},
         0},
        {"no node array", channel(entry.substr(1)), {{0, false, true}}, {"a"}, {}, 0},
        {"replace",
         "<physical-channels><channel nc:operation='replace'" + entry +
             "</channel></physical-channels>",
         {{0, true, true}, {1, true, true}},
         {"(none)", "(none)", "c", "d"},
         {YFW_OP_REMOVE, 0},
         0},
        {"childless delete",
         "<physical-channels nc:operation='delete'/>",
         {{0, true, true}},
         {"a", "b"},
         {YFW_OP_REMOVE},
         YFW_OP_REMOVE},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_EDIT);
        yfw_session_reset_component(r.session(), kPort);
        vorm_yfw_datatree *sets[] = {channel_pair(r, "1", "a", "2", "b"),
                                     channel_pair(r, "3", "c", "4", "d")};
        vorm_yfw_datatree *in = r.input(transceiver(c.request));
        vorm_yfw_datatree *last = nullptr;
        uint32_t empty_frames = 0;
        for (const frame_plan &f : c.frames) {
            last = sets[f.set];
            empty_frames += !f.nodes;
            frames_to_push.push_back(
                {f.nodes ? last : nullptr, 2, f.callback ? note_instance : nullptr});
        }
        instance_ops.clear();
        yfw_add_journal(1);
        dovex status = walk_transceiver(r.ctx(), in, r.output());
        std::vector<std::string> descriptions;
        for (uint32_t i = 0; i < yfw_add_journal_count(); ++i)
            if (std::string(yfw_add_journal_path(i)).ends_with("/description")) {
                const char *value = yfw_add_journal_value(i);
                descriptions.push_back(value ? value : "(none)");
            }
        yfw_add_journal(0);
        frames_to_push.clear();
        EXPECT_EQ(status, DOVEX_OK) << c.name;
        EXPECT_EQ(descriptions, c.descriptions) << c.name;
        EXPECT_EQ(instance_ops, c.callback_ops) << c.name;
        EXPECT_EQ(last[1].op, c.second_instance_op) << c.name;
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u) << c.name;
        // A frame without nodes is none: the walker leaves it where it is.
        EXPECT_EQ(yfw_map_util_itree_stack_size(r.ctx()), empty_frames) << c.name;
        EXPECT_EQ(r.state()->delete_subtree_mode, 0u) << c.name;
    }
}

// In this module a container handler's skip status is a failure like any
// other: it is passed up and nothing below the container is asked, while
// the filter test and the select-all pass still run.
TEST(Transceiver, ContainerHandlersSkipIsPassedUp) {
    struct Case {
        uint32_t code;
        const char *request;
        bool fec_mode_asked;  // by the select-all pass
    };
    const Case cases[] = {
        {YFW_REQ_EDIT, "<config><fec-mode>oc-pt:FEC_ENABLED</fec-mode></config>", false},
        {YFW_REQ_GET_CONFIG, "<config/>", true},
        {YFW_REQ_GET_CONFIG, "<config><fec-mode/></config>", false},
    };
    for (const Case &c : cases) {
        transceiver_config_skips = true;
        Mapping m(c.code, transceiver(c.request));
        transceiver_config_skips = false;
        EXPECT_EQ(m.status, DOVEX_SUBTREE_SKIP) << c.request;
        const vorm_yfw_datatree *fec_mode = m.at("transceivers/transceiver/fec-mode");
        EXPECT_EQ(fec_mode != nullptr, c.fec_mode_asked) << c.request;
        if (fec_mode) {
            EXPECT_EQ(fec_mode->value, nullptr) << c.request;
        }
        expect_walk_state_clean(m);
    }
}

}  // namespace
