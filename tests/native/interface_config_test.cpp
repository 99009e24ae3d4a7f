// Interface configuration read back into transceiver physical channels: the
// configured optics lanes of each Optics interface.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/xml_tree.h"

extern "C" {
// C linkage leaves parameter types out of the symbol name, so the linker cannot notice when one of
// these prototypes drifts from its definition. Keep the argument lists in step by hand.
dovex ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_globalinterfaceconfiguration(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoscontrolleropticscfg_augment_lvla_interface_configuration(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
}

namespace {

// This constant and the two after it deduce the same function pointer type. The last test depends
// on that, because it lists all three in one braced loop.
const auto walk_interfaces =
    ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations;
const auto walk_global =
    ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_globalinterfaceconfiguration;
const auto optics_augment =
    ymap_xo_oc_transceiver_kelvratelmoscontrolleropticscfg_augment_lvla_interface_configuration;

// Path of the first channel in the first component. In these paths an index counts from zero, so
// component[1] is the second component.
const char kChannel[] = "components/component/transceiver/physical-channels/channel";

std::string configurations(const std::string &entries) {
    return "<interface-configurations xmlns='urn:kelvra:yang:Kelvra-Telmos-ifmgr-cfg'>" + entries +
           "</interface-configurations>";
}

// The two keys come first and the body after them, so an entry built with optics() as its body
// holds active, interface-name and optics as children 0, 1 and 2. MalformedTrees picks its nodes
// by those positions.
std::string entry(const std::string &name, const std::string &body) {
    return "<interface-configuration><active>act</active><interface-name>" + name +
           "</interface-name>" + body + "</interface-configuration>";
}

// The element declares its own default namespace, which overrides the one inherited from the
// interface configuration. That puts optics and the elements below it in another module than the
// entry around them.
std::string optics(const std::string &body) {
    return "<optics xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-cfg'>" + body +
           "</optics>";
}

// An empty description leaves the leaf out altogether and does not produce an empty element. So
// lane("2") stands for a lane with an index and nothing else, and its channel must show no
// description line.
std::string lane(const std::string &index, const std::string &description = "") {
    std::string text = "<optics-lane><index>" + index + "</index>";
    if (!description.empty()) text += "<description>" + description + "</description>";
    return text + "</optics-lane>";
}

std::string lanes(const std::string &body) { return "<optics-lanes>" + body + "</optics-lanes>"; }

// What a channel entry shows: its index, and the config and state twins
// that the request lets through.
std::string channel_text(const std::string &index, const std::string &description, bool config,
                         bool state) {
    // Channel sits four levels below components at two spaces a level, hence the eight spaces
    // here, ten for its index and twelve for the leaves inside config and state.
    std::string text = "        channel\n          index: " + index + "\n";
    // The description goes inside the twin and nowhere else. With both twins off, a channel
    // shrinks to its index line even when the lane has a description.
    auto twin = [&](const char *name) {
        text += std::string("          ") + name + "\n            index: " + index + "\n";
        if (!description.empty()) text += "            description: " + description + "\n";
    };
    // The expected text is compared as one string, so config has to come before state here, in the
    // order the tree prints them.
    if (config) twin("config");
    if (state) twin("state");
    return text;
}

// The common "components" root line is left out, because one root can hold several components.
// Callers write it once and append one of these blocks per transceiver.
std::string component_text(const std::string &name, const std::string &channels) {
    return "  component\n    name: " + name + "\n    transceiver\n      physical-channels\n" +
           channels;
}

// Matches on the end of the line, so whatever precedes the message in a trace line does not have
// to be spelled out. Each match adds one to the count.
int traces_ending(Request &r, const std::string &tail) {
    int n = 0;
    for (const std::string &line : r.lines(YFW_LOG_TRACE)) n += line.ends_with(tail);
    return n;
}

// Two Optics interfaces among everything else the configuration holds that
// maps to nothing: thresholds, SRLGs, the carrier, leaves of every level.
const std::string kTwoInterfaces = configurations(
    entry("Optics0/0/0/1",
          "<description>core</description><shutdown/>"
          "<dampening><half-life>3</half-life></dampening>"
          "<mtus><mtu><owner>eth</owner><mtu>9000</mtu></mtu></mtus>" +
              optics("<optics-transmit-power>10</optics-transmit-power>"
                     "<rx-thresholds><rx-threshold><rx-threshold-type>low</rx-threshold-type>"
                     "<rx-threshold>-20</rx-threshold></rx-threshold></rx-thresholds>"
                     "<optics-network-srlgs><optics-network-srlg><set-id>1</set-id>"
                     "<srlg1>5</srlg1></optics-network-srlg></optics-network-srlgs>"
                     "<optics-dwdm-carrier><grid-type>100mhz</grid-type></optics-dwdm-carrier>" +
                     lanes(lane("1", "to core-1") + lane("2")) +
                     "<tx-thresholds><tx-threshold><tx-threshold-type>high</tx-threshold-type>"
                     "</tx-threshold></tx-thresholds>")) +
    entry("Optics0/1/0/3", optics(lanes(lane("4", "spare")))));

// The component name is the interface name with its first two numbers put in front: Optics0/0/0/1
// becomes 0/0-Optics0/0/0/1, and Optics0/1/0/3 becomes 0/1-Optics0/1/0/3. The two interfaces
// therefore end up in two components.
TEST(InterfaceConfig, LanesBecomeChannelsOfTheirTransceiver) {
    struct Case {
        uint32_t code;
        bool gate_open;
    };
    // Config twins follow the gate and state twins follow the request code. A plain get shows both
    // with the gate open and state alone with it shut; a get-config with the gate shut leaves
    // channels that have only their index.
    const Case cases[] = {
        {YFW_REQ_GET, true},  {YFW_REQ_GET_CONFIG, true},  {YFW_REQ_EDIT, true},
        {YFW_REQ_GET, false}, {YFW_REQ_GET_CONFIG, false},
    };
    for (const Case &c : cases) {
        Request r(c.code);
        if (!c.gate_open) {
            // These two fields are set together, before the walk, to shut the gate for config
            // output. The state twins of a plain get still appear.
            r.state()->request->mode = 2;
            r.state()->request->selector = -1;
        }
        vorm_yfw_datatree *out = r.output();
        ASSERT_EQ(walk_interfaces(r.ctx(), r.input(kTwoInterfaces), out), DOVEX_OK) << c.code;
        bool state = c.code == YFW_REQ_GET;
        // For a shut get-config, lane 1 is expected as a channel with "index: 1" and no trace of
        // "to core-1", since that text would appear in the twins alone.
        EXPECT_EQ(
            tree_text(out),
            "components\n" +
                component_text("0/0-Optics0/0/0/1",
                               channel_text("1", "to core-1", c.gate_open, state) +
                                   channel_text("2", "", c.gate_open, state)) +
                component_text("0/1-Optics0/1/0/3", channel_text("4", "spare", c.gate_open, state)))
            << "code " << c.code << " gate " << c.gate_open;
        // The printed text carries no namespaces, so they are checked apart. The component belongs
        // to the platform module, while the channel index below it belongs to the transceiver
        // module.
        EXPECT_STREQ(tree_at(out, "components/component")->ns,
                     "http://openconfig.net/yang/platform");
        EXPECT_STREQ(tree_at(out, std::string(kChannel) + "/index")->ns,
                     "http://openconfig.net/yang/platform/transceiver");
        // A walk has to take off the hierarchy and the output list whatever it put there. Anything
        // left behind would be taken for surroundings by the next walk in the same session.
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
    }
}

// The same interface name gives the same component, and the same lane index the same channel. Lane
// 1 is met twice, so its description changes from "old" to "new" in place, while lane 3 is
// appended as a second channel.
TEST(InterfaceConfig, LaneMetAgainReusesItsChannel) {
    Request r(YFW_REQ_GET_CONFIG);
    vorm_yfw_datatree *out = r.output();
    std::string tree =
        configurations(entry("Optics0/0/0/1", optics(lanes(lane("1", "old")))) +
                       entry("Optics0/0/0/1", optics(lanes(lane("1", "new") + lane("3")))));
    ASSERT_EQ(walk_interfaces(r.ctx(), r.input(tree), out), DOVEX_OK);
    EXPECT_EQ(tree_text(out),
              "components\n" +
                  component_text("0/0-Optics0/0/0/1", channel_text("1", "new", true, false) +
                                                          channel_text("3", "", true, false)));
}

// An Optics interface entry is walked for its optics configuration; one
// without it has nothing to map and is dropped with its whole subtree.
TEST(InterfaceConfig, OpticsEntryWithoutOpticsIsDropped) {
    Request r(YFW_REQ_GET);
    // The checks below read trace lines, so tracing is switched on before the walk starts.
    r.trace_everything();
    vorm_yfw_datatree *out = r.output();
    // The dropped entry comes first on purpose: the second one shows that dropping an entry is no
    // error and does not stop the list. Its component is then the only one in the output.
    std::string tree =
        configurations(entry("Optics0/0/0/1", "<dampening><half-life>3</half-life></dampening>") +
                       entry("Optics0/0/0/2", optics(lanes(lane("1", "kept")))));
    ASSERT_EQ(walk_interfaces(r.ctx(), r.input(tree), out), DOVEX_OK);
    EXPECT_EQ(tree_text(out),
              "components\n" +
                  component_text("0/0-Optics0/0/0/2", channel_text("1", "kept", true, true)));
    // The trace names the component that would have been written, which tells the two entries
    // apart: one "reduced" line for the entry without optics and none for the one that is kept.
    EXPECT_EQ(traces_ending(r, ",comp_name: 0/0-Optics0/0/0/1 reduced"), 1);
    EXPECT_EQ(traces_ending(r, ",comp_name: 0/0-Optics0/0/0/2 reduced"), 0);
    // The dropped entry's containers are not walked.
    for (const std::string &line : r.lines(YFW_LOG_LINE_TRACE))
        EXPECT_EQ(line.find("interfaceconfiguration_dampening:"), std::string::npos) << line;
    EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
}

// Lanes that map to no channel must not write into the channel walked
// before them: lanes of another kind of interface, and lanes without index.
TEST(InterfaceConfig, UnmappableLanesLandNowhere) {
    // All the lanes here are skipped with success, unlike an interface entry without its name,
    // which ends the walk with an error.
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    // The third entry repeats the first name, so its component and channel 1 already exist when
    // the lanes without a usable index arrive. If one of them were written anyway, "no index" or
    // "empty" would replace "mine" in that channel. An index element without text counts as no
    // index, the same as an absent one.
    std::string tree = configurations(
        entry("Optics0/0/0/1", optics(lanes(lane("1", "mine")))) +
        entry("HundredGigE0/0/0/2", optics(lanes(lane("7", "not optics")))) +
        entry(
            "Optics0/0/0/1",
            optics(lanes("<optics-lane><description>no index</description></optics-lane>"
                         "<optics-lane><index/><description>empty</description></optics-lane>"))));
    ASSERT_EQ(walk_interfaces(r.ctx(), r.input(tree), out), DOVEX_OK);
    EXPECT_EQ(tree_text(out),
              "components\n" +
                  component_text("0/0-Optics0/0/0/1", channel_text("1", "mine", true, true)));
    EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
}

TEST(InterfaceConfig, FailedNameLookupEndsTheWalk) {
    {
        // An entry without its name: later entries are not walked.
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        std::string tree = configurations(
            "<interface-configuration><active>act</active></interface-configuration>" +
            entry("Optics0/0/0/1", optics(lanes(lane("1")))));
        // The interface name is a list key, and without it no component name can be formed. The
        // walk returns the key error at that entry, so the sound entry behind it leaves the output
        // empty as well.
        EXPECT_EQ(walk_interfaces(r.ctx(), r.input(tree), out), DOVEX_LIST_KEY_ERROR);
        EXPECT_EQ(tree_text(out), "");
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    }
    {
        // Optics configuration reached outside an interface entry.
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        // The optics element is the root here, so no interface entry stands above it to supply the
        // name that its lanes need.
        vorm_yfw_datatree *in = r.input(optics(lanes(lane("1", "x"))));
        EXPECT_EQ(optics_augment(r.ctx(), in, out), DOVEX_LIST_KEY_ERROR);
        EXPECT_EQ(tree_text(out), "");
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    }
}

// Each handler stops at its first failed add and passes its status up; the
// walk ends there instead of writing the lane's other leaves elsewhere.
TEST(InterfaceConfig, FailedAddEndsTheWalk) {
    struct Case {
        // Counts from one: with the value n, the nth add of the walk fails and the n - 1 before it
        // have gone through.
        uint32_t failing_add;  // component, name, channel, index, config and state twins
        const char *present;   // nullptr: nothing at all is written
        const char *absent;
    };
    // Each row brackets the failure between a node already written and one that must not follow.
    // With 3, the component has its name but no transceiver; with 4, the channel exists but its
    // index failed, so there is no config; with 7, state/index is in and state/description is not.
    const Case cases[] = {
        {1, nullptr, nullptr},
        {3, "components/component/name", "components/component/transceiver"},
        {4, kChannel, "components/component/transceiver/physical-channels/channel/config"},
        {7, "components/component/transceiver/physical-channels/channel/state/index",
         "components/component/transceiver/physical-channels/channel/state/description"},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *in =
            r.input(configurations(entry("Optics0/0/0/1", optics(lanes(lane("1", "d")))) +
                                   entry("Optics0/0/0/2", optics(lanes(lane("1", "e"))))));
        vorm_yfw_datatree *out = r.output();
        // Armed after both trees are set up, so that the count starts with the first add of the
        // walk itself.
        yfw_fail_add_after(c.failing_add);
        dovex status = walk_interfaces(r.ctx(), in, out);
        // The switch takes no request argument and so is not tied to this one. It is turned off
        // right after the walk, before any check can leave the loop body.
        yfw_fail_add_after(0);
        EXPECT_EQ(status, DOVEX_INVALID_ARGUMENTS) << c.failing_add;
        // The second interface would appear as component[1]. Its absence shows that the failure
        // inside the first entry went all the way up and ended the list.
        EXPECT_EQ(tree_at(out, "components/component[1]"), nullptr) << c.failing_add;
        if (c.present)
            EXPECT_NE(tree_at(out, c.present), nullptr) << c.failing_add;
        else
            EXPECT_EQ(tree_text(out), "") << c.failing_add;
        if (c.absent) {
            EXPECT_EQ(tree_at(out, c.absent), nullptr) << c.failing_add;
        }
        // The bookkeeping has to be unwound on the failure path too, at whatever depth the add
        // failed.
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
    }
}

// Entries of other interfaces are walked for every request code: containers
// and lists entered, keys marked, leaves passed over, nothing written.
TEST(InterfaceConfig, OtherInterfacesAreWalkedBelow) {
    for (uint32_t code : {YFW_REQ_GET_CONFIG, YFW_REQ_GET, YFW_REQ_EDIT}) {
        Request r(code);
        r.trace_everything();
        // Six leaves are passed over in this entry: active, interface-name, half-life, owner, the
        // inner mtu and the inner encapsulation. The element of the foreign namespace is not among
        // them and gets no trace of its own.
        vorm_yfw_datatree *in = r.input(configurations(
            entry("HundredGigE0/0/0/1",
                  "<dampening><half-life>3</half-life></dampening>"
                  "<mtus><mtu><owner>eth</owner><mtu>9000</mtu></mtu></mtus>"
                  "<encapsulation><encapsulation>dot1q</encapsulation></encapsulation>"
                  "<other xmlns='urn:example:third'><leaf>1</leaf></other>")));
        vorm_yfw_datatree *out = r.output();
        ASSERT_EQ(walk_interfaces(r.ctx(), in, out), DOVEX_OK) << code;
        EXPECT_EQ(tree_text(out), "") << code;
        const vorm_yfw_datatree *e = &in->children[0];
        // The marks are set on the nodes of the input tree. Both entry keys and the key of the mtu
        // list carry one, whereas the mtu leaf, which shares its list's name, is an ordinary leaf
        // and stays at 0.
        EXPECT_EQ(tree_at(e, "active")->key_mark, 1);
        EXPECT_EQ(tree_at(e, "interface-name")->key_mark, 1);
        EXPECT_EQ(tree_at(e, "mtus/mtu/owner")->key_mark, 1);
        EXPECT_EQ(tree_at(e, "mtus/mtu/mtu")->key_mark, 0);
        // The entry's two leaves and the four below its containers.
        EXPECT_EQ(traces_ending(r, ",Unsupported tag. Ignoring."), 6) << code;
        // Only the optics module's children go on to its entry point.
        EXPECT_EQ(traces_ending(r, ",Processing tag 'other'"), 0) << code;
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
    }
}

TEST(InterfaceConfig, AugmentEntryPointDispatch) {
    struct Case {
        const char *child;
        const char *ignored;  // the trace of an ignored tag, or nullptr
    };
    // Dispatch looks at namespace and tag together. An unknown tag of the optics module is
    // reported as ignored, while a foreign element is passed over even if it is called optics. All
    // three end in success with nothing written.
    const Case cases[] = {
        {"<optics-extra xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-cfg'/>",
         ",Unsupported tag. Ignoring."},
        {"<optics xmlns='urn:example:third'/>", nullptr},
        {"<elsewhere xmlns='urn:example:third'/>", nullptr},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        r.trace_everything();
        vorm_yfw_datatree *in = r.input(c.child);
        vorm_yfw_datatree *out = r.output();
        EXPECT_EQ(optics_augment(r.ctx(), in, out), DOVEX_OK) << c.child;
        EXPECT_EQ(tree_text(out), "") << c.child;
        EXPECT_EQ(traces_ending(r, std::string(",Processing tag '") + in->tag + "'"), 1);
        if (c.ignored) {
            EXPECT_EQ(traces_ending(r, c.ignored), 1) << c.child;
        }
    }
}

TEST(InterfaceConfig, MalformedTrees) {
    // Nodes of the first entry, whose children are active, interface-name
    // and optics.
    struct Case {
        const char *what;
        // Receives the first entry and returns the node to damage. The lambdas in the table
        // capture nothing, which is what lets them convert to this plain function pointer.
        vorm_yfw_datatree *(*node)(vorm_yfw_datatree *entry);
        bool tag;  // the node loses its tag, else its children array
        dovex status;
    };
    const Case cases[] = {
        {"entry's children", [](vorm_yfw_datatree *e) { return e; }, false,
         DOVEX_MALFORMED_SUBTREE},
        {"optics's children", [](vorm_yfw_datatree *e) { return &e->children[2]; }, false,
         DOVEX_MALFORMED_SUBTREE},
        {"optics-lanes's tag", [](vorm_yfw_datatree *e) { return &e->children[2].children[0]; },
         true, DOVEX_MALFORMED_SUBTREE},
        // An Optics entry's search for its optics configuration ends at a
        // child without tag, and the entry is dropped.
        {"optics's tag", [](vorm_yfw_datatree *e) { return &e->children[2]; }, true, DOVEX_OK},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *in =
            r.input(configurations(entry("Optics0/0/0/1", optics(lanes(lane("1")))) +
                                   entry("Optics0/0/0/2", optics(lanes(lane("2"))))));
        vorm_yfw_datatree *node = c.node(&in->children[0]);
        // One pointer of the node is cleared for the walk, and this copy puts it back right
        // afterwards, so the tree is whole again before the request that holds it ends.
        const vorm_yfw_datatree saved = *node;
        if (c.tag)
            node->tag = nullptr;
        else
            node->children = nullptr;
        vorm_yfw_datatree *out = r.output();
        dovex status = walk_interfaces(r.ctx(), in, out);
        *node = saved;
        EXPECT_EQ(status, c.status) << c.what;
        // The first entry writes nothing; the second is walked only when
        // the first did not end the walk.
        const vorm_yfw_datatree *name = tree_at(out, "components/component/name");
        // After a success, the first component in the output must come from the second entry,
        // because the damaged first one was dropped without leaving a name behind.
        if (c.status == DOVEX_OK) {
            ASSERT_NE(name, nullptr) << c.what;
            EXPECT_STREQ(name->value, "0/0-Optics0/0/0/2") << c.what;
        } else {
            EXPECT_EQ(name, nullptr) << c.what;
        }
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u) << c.what;
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u) << c.what;
    }
}

TEST(InterfaceConfig, GlobalConfigurationAndMissingArguments) {
    {
        Request r(YFW_REQ_GET);
        r.trace_everything();
        // Two children, but one ignored tag: link-status belongs to the module and is reported,
        // the element of the foreign namespace is not.
        vorm_yfw_datatree *in = r.input(
            "<global-interface-configuration xmlns='urn:kelvra:yang:Kelvra-Telmos-ifmgr-cfg'>"
            "<link-status>default</link-status><other xmlns='urn:example:third'/>"
            "</global-interface-configuration>");
        vorm_yfw_datatree *out = r.output();
        EXPECT_EQ(walk_global(r.ctx(), in, out), DOVEX_OK);
        EXPECT_EQ(tree_text(out), "");
        EXPECT_EQ(traces_ending(r, ",Unsupported tag. Ignoring."), 1);
    }
    for (auto walker : {walk_interfaces, walk_global, optics_augment}) {
        Request r(YFW_REQ_GET);
        // The same tree serves all three walkers, including the two it was not made for, because
        // the arguments are refused before any tag is looked at.
        vorm_yfw_datatree *in = r.input(configurations(""));
        EXPECT_EQ(walker(r.ctx(), in, nullptr), DOVEX_INVALID_ARGUMENTS);
        EXPECT_EQ(walker(r.ctx(), nullptr, r.output()), DOVEX_INVALID_ARGUMENTS);
        // One error path for each of the two refused calls.
        EXPECT_EQ(yfw_session_error_path_calls(r.session()), 2u);
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    }
}

}  // namespace
