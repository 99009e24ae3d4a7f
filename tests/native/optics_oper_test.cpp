// The optics operational tree read into transceiver state and channels.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/xml_tree.h"

// C linkage carries no parameter types in the symbol, so these signatures must be kept equal to
// the definitions by hand: a differing parameter list would still link and then pass wrong
// arguments.
extern "C" dovex ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
// Declared on its own because one test below calls this list handler directly, with the nodes
// above the lane entered by hand instead of by the walker.
extern "C" dovex oc_trans_opticslane_state_to_high(yfw_map_ctx *, const vorm_yfw_datatree *,
                                                   vorm_yfw_datatree *);

namespace {

const auto walk_optics = ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper;

// The argument is XML text pasted in as it stands, so several optics-port entries can be passed
// one after another. The namespace sits on the root element alone and the elements below inherit
// it.
std::string optics(const std::string &ports) {
    return "<optics-oper xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper'>"
           "<optics-ports>" +
           ports + "</optics-ports></optics-oper>";
}

// Tests below reach into this tree by position: child 0 of the port is its name, 1 is optics-info
// and 2 is optics-lanes. Moving an element therefore breaks them. The odd values are deliberate
// inputs for the conversions: a date with trailing letters, a power with trailing letters, a
// frequency with three decimals, and a second lane that holds nothing but its key.
const char kPort[] =
    "<optics-port><name>Optics0/0/0/1</name>"
    "<optics-info>"
    "<optics-present>true</optics-present><form-factor>cfp2</form-factor>"
    "<alarm-detected>false</alarm-detected><unmapped>x</unmapped>"
    "<transceiver-info><date>190412xx</date><vendor-name>Lumen Labs</vendor-name>"
    "<optics-vendor-part>LL-100</optics-vendor-part><optics-vendor-rev>B</optics-vendor-rev>"
    "<optics-serial-no>S123</optics-serial-no><connector-type>optics-lc-connect-or</connector-type>"
    "<otn-application-code>optics-not-set</otn-application-code>"
    "<sonet-application-code>optics-vsr2000-3r2</sonet-application-code></transceiver-info>"
    "</optics-info>"
    "<optics-lanes><optics-lane><number>1</number>"
    "<laser-bias-current-milli-amps>355</laser-bias-current-milli-amps>"
    "<transmit-power>-250</transmit-power><receive-power>12abc</receive-power>"
    "<frequency100mhz>1934.125</frequency100mhz></optics-lane>"
    "<optics-lane><number>2</number></optics-lane></optics-lanes>"
    "</optics-port>";

// Compares the whole outline, so a missing leaf, an extra one or a changed order fails. That is
// also how the unmapped element is shown to leave no trace. Lane readings count hundredths: 355
// becomes 3.55, -250 becomes -2.50, and 12abc counts by its leading digits and becomes 0.12. The
// frequency 1934.125 times 100 is 193412.5, of which 193412 is kept. Lane 2 has only a number, yet
// it still gets a channel with all three index leaves.
TEST(OpticsOper, PortBecomesTransceiverWithChannels) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(kPort)), out), DOVEX_OK);
    EXPECT_EQ(tree_text(out),
              "components\n"
              "  component\n"
              "    name: 0/0-Optics0/0/0/1\n"
              "    transceiver\n"
              "      state\n"
              "        present: PRESENT\n"
              "        form-factor: CFP2\n"
              "        fault-condition: false\n"
              "        date-code: 2019-04-12T00:00:00Z+00:00\n"
              "        vendor: Lumen Labs\n"
              "        vendor-part: LL-100\n"
              "        vendor-rev: B\n"
              "        serial-no: S123\n"
              "        connector-type: LC_CONNECTOR\n"
              "        otn-compliance-code: OTN_UNDEFINED\n"
              "        sonet-sdh-compliance-code: VSR2000_3R2\n"
              "      physical-channels\n"
              "        channel\n"
              "          index: 1\n"
              "          config\n"
              "            index: 1\n"
              "          state\n"
              "            index: 1\n"
              "            laser-bias-current\n"
              "              instant: 3.55\n"
              "            output-power\n"
              "              instant: -2.50\n"
              "            input-power\n"
              "              instant: 0.12\n"
              "            output-frequency: 193412\n"
              "        channel\n"
              "          index: 2\n"
              "          config\n"
              "            index: 2\n"
              "          state\n"
              "            index: 2\n");
}

// A leaf whose value is an identity must name the module that defines it, or a reader could not
// resolve the value. The present leaf carries a plain value, so its namespace stays null.
TEST(OpticsOper, IdentitiesCarryTheirModule) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(kPort)), out), DOVEX_OK);
    const char *transport = "http://openconfig.net/yang/transport-types";
    for (const char *leaf : {"form-factor", "connector-type", "otn-compliance-code"}) {
        const vorm_yfw_datatree *n =
            tree_at(out, std::string("components/component/transceiver/state/") + leaf);
        // Stops the test here when the leaf is absent, since the next check reads through the
        // pointer.
        ASSERT_NE(n, nullptr) << leaf;
        EXPECT_STREQ(n->identity_ns, transport) << leaf;
    }
    EXPECT_EQ(tree_at(out, "components/component/transceiver/state/present")->identity_ns, nullptr);
}

TEST(OpticsOper, NothingWithoutOperationalState) {
    Request r(YFW_REQ_GET_CONFIG);
    // The count at the end is taken from trace lines, so tracing is switched on before the walk.
    r.trace_everything();
    vorm_yfw_datatree *out = r.output();
    ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(kPort)), out), DOVEX_OK);
    EXPECT_EQ(tree_text(out), "");
    // Only optics-ports, the top container's one child, is looked at.
    int ignored = 0;
    // The bool from ends_with adds 0 or 1, so this counts lines. A count above one would mean that
    // the walk went below optics-ports although nothing there can be written for this request.
    for (const std::string &line : r.lines(YFW_LOG_TRACE))
        ignored += line.ends_with(",Unsupported tag. Ignoring.");
    EXPECT_EQ(ignored, 1);
}

// A port that is no Optics port maps to nothing, and its lanes must not
// land under the transceiver walked before it.
TEST(OpticsOper, ForeignPortIsSkippedWholly) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    // The mapped port comes first on purpose: only then is there a transceiver that the lanes of
    // the second port could wrongly join.
    std::string ports = std::string(kPort) +
                        "<optics-port><name>HundredGigE0/0/0/2</name>"
                        "<optics-lanes><optics-lane><number>7</number>"
                        "<transmit-power>100</transmit-power></optics-lane></optics-lanes>"
                        "</optics-port>";
    ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(ports)), out), DOVEX_OK);
    // Indexes in these paths start at 0, so this asks for a second component. The first port
    // yields channel[0] and channel[1]; a stray lane 7 would show up as channel[2].
    EXPECT_EQ(tree_at(out, "components/component[1]"), nullptr);
    EXPECT_EQ(tree_at(out, "components/component/transceiver/physical-channels/channel[2]"),
              nullptr);
    // The session keeps the entered nodes and the output positions on its own stacks. A skipped
    // entry must take back what it pushed, or later nodes would be resolved against the wrong
    // parents.
    EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
}

// The walker marks the keys it meets, dispatched or not, and flags a leaf
// the framework marked as an xpath error while still converting it.
TEST(OpticsOper, KeysAndXpathErrorsAreMarked) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *in = r.input(optics(
        "<optics-port><name>Optics0/0/0/1</name><optics-lanes><optics-lane><number>1</number>"
        "<transmit-power>100</transmit-power></optics-lane></optics-lanes></optics-port>"));
    // The input is the optics-oper node, so the first step leads to optics-ports and the second to
    // the port. Below the port, child 1 is optics-lanes here, because this input has no
    // optics-info.
    vorm_yfw_datatree *port = &in->children[0].children[0];
    vorm_yfw_datatree *lane = &port->children[1].children[0];
    vorm_yfw_datatree *power = &lane->children[1];
    // The error marks are set by hand on the parsed tree, before the walk. Both the flag bit and
    // the kind are changed.
    power->flags2 |= YFW_F2_ERROR;
    power->kind = YFW_KIND_XPATH_ERROR;
    vorm_yfw_datatree *out = r.output();
    ASSERT_EQ(walk_optics(r.ctx(), in, out), DOVEX_OK);
    // The walker takes the input as const, yet the marks end up on its nodes. A tree that has been
    // walked therefore differs from a freshly parsed one.
    for (const vorm_yfw_datatree *key : {&port->children[0], &lane->children[0]}) {
        EXPECT_EQ(key->key_mark, 1) << key->tag;
        EXPECT_TRUE(key->flags2 & YFW_F2_KEY_SEEN) << key->tag;
    }
    // The error is reported through this flag of the request state, not through the status, which
    // stays DOVEX_OK. The reading 100 is converted to 1.00 just as it would be without the error.
    EXPECT_TRUE(r.state()->flags & YFW_STATE_XPATH_ERROR);
    EXPECT_STREQ(tree_at(out,
                         "components/component/transceiver/physical-channels/channel/state/"
                         "output-power/instant")
                     ->value,
                 "1.00");
}

// The first six characters are read as year, month and day in two digits each, with 20 put before
// the year: 190412 gives 2019-04-12. Too few characters, or a letter among the six, give no date,
// whereas letters after the sixth are accepted, as the xx in kPort shows.
TEST(OpticsOper, DateCodes) {
    struct Case {
        const char *native;
        const char *date_code;  // nullptr: the leaf has no value
    };
    const Case cases[] = {
        {"190412", "2019-04-12T00:00:00Z+00:00"},
        {"1904", nullptr},
        {"", nullptr},
        {"19a412", nullptr},
    };
    for (const Case &c : cases) {
        // A new request and output for each case; in a shared output the path without an index
        // would keep finding the component of the first case.
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        std::string port = std::string(
                               "<optics-port><name>Optics0/1/0/3</name><optics-info>"
                               "<transceiver-info><date>") +
                           c.native + "</date></transceiver-info></optics-info></optics-port>";
        ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(port)), out), DOVEX_OK);
        const vorm_yfw_datatree *leaf =
            tree_at(out, "components/component/transceiver/state/date-code");
        // The leaf is expected for the unusable dates too: it is added without a value rather than
        // left out.
        ASSERT_NE(leaf, nullptr) << c.native;
        if (c.date_code)
            EXPECT_STREQ(leaf->value, c.date_code) << c.native;
        else
            EXPECT_EQ(leaf->value, nullptr) << c.native;
    }
}

// The lane number is written to the channel, its config and its state. The config copy hangs on a
// condition of its own, so a request can get state/index without a config container.
TEST(OpticsOper, ChannelIndexFollowsConfigGate) {
    Request r(YFW_REQ_GET);
    // These two settings replace those the fixture gives. The request code stays a plain get,
    // which is why state is still written. Compare the first test, where the same input also
    // yields config.
    r.state()->request->mode = 2;
    r.state()->request->selector = -1;
    vorm_yfw_datatree *out = r.output();
    ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(kPort)), out), DOVEX_OK);
    const char *channel = "components/component/transceiver/physical-channels/channel";
    EXPECT_NE(tree_at(out, std::string(channel) + "/state/index"), nullptr);
    EXPECT_EQ(tree_at(out, std::string(channel) + "/config"), nullptr);
}

TEST(OpticsOper, MalformedTreesAndBrokenAdds) {
    {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *in = r.input(optics(kPort));
        // From optics-oper down through optics-ports and the first port to its second child,
        // optics-info.
        vorm_yfw_datatree *info = &in->children[0].children[0].children[1];
        const char *tag = info->tag;
        info->tag = nullptr;  // optics-info loses its tag
        EXPECT_EQ(walk_optics(r.ctx(), in, r.output()), DOVEX_MALFORMED_SUBTREE);
        // The tag is put back before the request that supplied the tree goes out of scope.
        info->tag = tag;
        // A walk that fails halfway must still leave the nodes it entered, so both stacks are
        // empty after an error as well.
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
    }
    {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *in = r.input(optics(kPort));
        vorm_yfw_datatree *ports = &in->children[0];
        vorm_yfw_datatree *array = ports->children;
        // The child count is left as it was, so the node claims one child while the array pointer
        // is null. The walk must notice this before it follows the pointer.
        ports->children = nullptr;  // optics-ports announces a port it lacks
        EXPECT_EQ(walk_optics(r.ctx(), in, r.output()), DOVEX_MALFORMED_SUBTREE);
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        ports->children = array;
    }
    {
        Request r(YFW_REQ_GET);
        // Without an output tree the call is refused at once, and the refusal is recorded once in
        // the session's error path.
        EXPECT_EQ(walk_optics(r.ctx(), r.input(optics(kPort)), nullptr), DOVEX_INVALID_ARGUMENTS);
        EXPECT_EQ(yfw_session_error_path_calls(r.session()), 1u);
    }
    {
        // The channel of lane 1 cannot be added: the walk ends with the
        // failure instead of writing the lane's leaves elsewhere.
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *in = r.input(optics(
            "<optics-port><name>Optics0/0/0/1</name><optics-lanes><optics-lane><number>1</number>"
            "<transmit-power>100</transmit-power></optics-lane></optics-lanes></optics-port>"));
        vorm_yfw_datatree *out = r.output();
        // Adds are counted from 1: the first one, the component, succeeds and the second fails.
        yfw_fail_add_after(2);  // the component, then its channel
        dovex status = walk_optics(r.ctx(), in, out);
        // The setting is made without a request, so it does not end with r. It is switched off
        // before the checks, or adds in later tests would fail too.
        yfw_fail_add_after(0);
        EXPECT_EQ(status, DOVEX_INVALID_ARGUMENTS);
        EXPECT_EQ(tree_at(out, "components/component/transceiver/physical-channels"), nullptr);
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
    }
}

}  // namespace

// A generated handler is only a default: a definition elsewhere takes its
// place, and the walker reaches that one. This one can drop its container.
namespace {
// The handler below has a fixed signature, so the test can tell it what to do only through this
// variable. It is false by default so that the other tests get the normal mapping.
bool transceiver_info_skips = false;
}

// The replacement handler passes its arguments on to this function when it does not skip, so
// transceiver-info is still mapped in the other tests.
extern "C" dovex ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_duck_map_container(
    yfw_map_ctx *, const vorm_yfw_datatree *, uint32_t, vorm_yfw_datatree *);

// The definition must stay at global scope with C linkage and this exact name, or it would be a
// different function and the walker would not reach it. It takes effect in the whole test program,
// not just in the test that follows.
extern "C" dovex
ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_cont_lvla_opticsoper_opticsinfo_transceiverinfo(
    yfw_map_ctx *ctx, const vorm_yfw_datatree *in, uint32_t count, vorm_yfw_datatree *out) {
    if (transceiver_info_skips) return DOVEX_SUBTREE_SKIP;
    return ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_duck_map_container(ctx, in,
                                                                                      count, out);
}

namespace {

// Only a list entry may be dropped: a container that answers so ends the
// walk of its entry like any failure, and the next entry is walked.
TEST(OpticsOper, OverridingHandlerIsReachedAndAContainerCannotBeDropped) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    // A second port with one lane, so that there is an entry left to walk once the first has ended
    // early.
    std::string second =
        "<optics-port><name>Optics0/0/0/2</name><optics-lanes><optics-lane>"
        "<number>1</number></optics-lane></optics-lanes></optics-port>";
    // Set only around the walk, since the variable outlives the test.
    transceiver_info_skips = true;
    dovex status = walk_optics(r.ctx(), r.input(optics(kPort + second)), out);
    transceiver_info_skips = false;
    EXPECT_EQ(status, DOVEX_OK);
    // A path without an index means the first component. In kPort optics-info stands before
    // optics-lanes, so the entry ends before its lanes are reached. The component itself remains,
    // which is why the second port is found at component[1].
    EXPECT_EQ(tree_at(out, "components/component/transceiver/physical-channels"), nullptr);
    EXPECT_NE(tree_at(out, "components/component[1]/transceiver/physical-channels/channel"),
              nullptr);
    EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
}

}  // namespace

namespace {

// A lane reading too large for a number is no reading: the leaf carries no
// value rather than an infinite or cut one.
TEST(OpticsOper, LaneReadingsThatAreNoNumberGiveNoValue) {
    // The text 1e999 exceeds the range of a double and would turn into infinity. The good reading
    // after it shows that the lane is still walked to its end: -310 becomes -3.10.
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    std::string port =
        "<optics-port><name>Optics0/0/0/1</name><optics-lanes><optics-lane><number>1</number>"
        "<transmit-power>1e999</transmit-power><receive-power>-310</receive-power>"
        "</optics-lane></optics-lanes></optics-port>";
    ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(port)), out), DOVEX_OK);
    const std::string state = "components/component/transceiver/physical-channels/channel/state/";
    EXPECT_EQ(tree_at(out, state + "output-power/instant")->value, nullptr);
    EXPECT_STREQ(tree_at(out, state + "input-power/instant")->value, "-3.10");
}

}  // namespace

namespace {

// A lane frequency in 100 MHz steps is written in MHz, exactly. The fraction
// counts by its leading digits; a frequency whose text or number does not
// fit gives no output-frequency at all.
TEST(OpticsOper, LaneFrequencies) {
    struct Case {
        std::string native;
        const char *megahertz;  // nullptr: no output-frequency
    };
    // Whole steps count 100 MHz and two decimals are used, so 7.5x gives 700 + 50. The largest
    // result is 18446744073709551615: 184467440737095516 times 100 fits below it, one step more
    // does not. The digits of 1844674407370955161.6 without the point are exactly 2 to the power
    // of 64, which would wrap to 0 if the sum were not checked. Of 200 bytes one is the
    // terminator, so 199 characters fit and 200 do not.
    const Case cases[] = {
        {"1934.125", "193412"},
        {"7.5x", "750"},
        {"", "0"},
        {"184467440737095516", "18446744073709551600"},
        {"184467440737095517", nullptr},
        {"1844674407370955161.6", nullptr},
        // The text is read from a copy of 200 bytes.
        {std::string(198, '0') + "7", "700"},
        {std::string(199, '0') + "7", nullptr},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        std::string port =
            "<optics-port><name>Optics0/0/0/1</name><optics-lanes><optics-lane><number>1</number>"
            "<frequency100mhz>" +
            c.native + "</frequency100mhz></optics-lane></optics-lanes></optics-port>";
        ASSERT_EQ(walk_optics(r.ctx(), r.input(optics(port)), out), DOVEX_OK) << c.native;
        const vorm_yfw_datatree *leaf =
            tree_at(out,
                    "components/component/transceiver/physical-channels/channel/state/"
                    "output-frequency");
        // Here a bad value means that no leaf is added at all, unlike the date and power leaves,
        // which exist without a value.
        if (!c.megahertz) {
            EXPECT_EQ(leaf, nullptr) << c.native;
            continue;
        }
        ASSERT_NE(leaf, nullptr) << c.native;
        EXPECT_STREQ(leaf->value, c.megahertz) << c.native;
    }
}

}  // namespace

namespace {

// The lane's list handler, called as the framework calls it while the walk
// stands in a lane: outside a read of state it neither converts the port's
// name nor traces it, and writes nothing.
TEST(OpticsOper, LaneHandlerTestsTheRequestFirst) {
    struct Case {
        uint32_t code;
        bool placed;
    };
    for (const Case &c :
         {Case{YFW_REQ_GET, true}, Case{YFW_REQ_GET_CONFIG, false}, Case{YFW_REQ_EDIT, false}}) {
        Request r(c.code);
        r.trace_everything();
        const vorm_yfw_datatree *node = r.input(optics(kPort));
        // optics-oper, optics-ports, the port, its optics-lanes, the first lane
        for (uint32_t child : {0u, 0u, 2u, 0u, 0u}) {
            // The lane node does not contain the name of its port, so the nodes above it are
            // entered first, from the top down, for the handler to find it.
            yfw_map_add_to_node_hierarchy(r.ctx(), node, YFW_HIERARCHY_CONTAINER);
            // The test comes after the add, so the lane itself is entered as well, and the fifth 0
            // is not used as an index. Comparing with a std::string compares the text, not the
            // pointers.
            if (node->tag == std::string("optics-lane")) break;
            node = &node->children[child];
        }
        ASSERT_STREQ(node->tag, "optics-lane");
        vorm_yfw_datatree *out = r.output();
        // A request that the handler does not serve is no error: it answers DOVEX_OK and writes
        // nothing.
        EXPECT_EQ(oc_trans_opticslane_state_to_high(r.ctx(), node, out), DOVEX_OK) << c.code;
        size_t conversions = 0;
        for (const std::string &line : r.lines(YFW_LOG_TRACE))
            conversions += line.ends_with("comp_name: 0/0-Optics0/0/0/1");
        // The trace line is the only sign that the name was converted. For a get it must appear
        // exactly once; for the other two codes its absence shows that the request is tested
        // before the work is done.
        EXPECT_EQ(conversions, c.placed ? 1u : 0u) << c.code;
        EXPECT_EQ(
            tree_at(out, "components/component/transceiver/physical-channels/channel") != nullptr,
            c.placed)
            << c.code;
    }
}

}  // namespace
