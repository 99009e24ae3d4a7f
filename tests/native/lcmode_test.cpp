// Line-card modes, configured and running, read into the mode property of
// each line-card component.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/xml_tree.h"

extern "C" {
dovex ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc(yfw_map_ctx *,
                                                                 const vorm_yfw_datatree *,
                                                                 vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodecli(yfw_map_ctx *,
                                                                  const vorm_yfw_datatree *,
                                                                  vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule(yfw_map_ctx *,
                                                                      const vorm_yfw_datatree *,
                                                                      vorm_yfw_datatree *);
dovex oc_trans_lcmode_type_to_high(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex oc_trans_lcmode_slot_to_high(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex oc_lcmode_oper_owner_to_high(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex oc_lcmode_oper_lcmode_supported_to_high(yfw_map_ctx *, const vorm_yfw_datatree *,
                                              vorm_yfw_datatree *);
dovex oc_lcmode_oper_running_lcmode_to_high(yfw_map_ctx *, const vorm_yfw_datatree *,
                                            vorm_yfw_datatree *);
// Takes the owner's text and an output flag in place of two trees, so it does not fit the walker
// type and is checked apart from the others.
dovex oc_lcmode_verify_owner_name(yfw_map_ctx *, const char *, int *);
dovex ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_list_lvla_lcmodeoc_slotinfooc(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_list_lvla_showlcmodule_lcmodeslots_lcmodeslot(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
}

namespace {

using walker = dovex (*)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);

// Typed as walker and not auto, so the tables below can mix these constants with handlers and
// converters, and a test can compare against them to tell which tree it is walking.
const walker walk_cfg = ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc;
const walker walk_oper = ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule;
// Status of a walk whose slot could not be turned into a card name. It differs from
// DOVEX_INVALID_ARGUMENTS, which a failed add gives.
constexpr dovex kConversionFailed = 0xFFFFFFFFu;
constexpr char kPlatformNs[] = "http://openconfig.net/yang/platform";

std::string cfg(const std::string &slots) {
    return "<lcmode-oc xmlns='urn:kelvra:yang:Kelvra-Telmos-lcmode-cfg'>" + slots + "</lcmode-oc>";
}

// The type element is always present, even for an empty type. cfg_slot("0_4", "") therefore gives
// a value leaf without text, whereas an entry without the element, which a test has to write out
// itself, gives no value leaf.
std::string cfg_slot(const std::string &slot, const std::string &type) {
    return "<slot-info-oc><lc-slot>" + slot + "</lc-slot><lcmode-type-oc>" + type +
           "</lcmode-type-oc></slot-info-oc>";
}

// Slots sit three levels down here, below lcmode-gl and lcmode-slots, while in the configuration
// tree they are direct children of the top container.
std::string oper(const std::string &slots) {
    return "<show-lcmodule xmlns='urn:kelvra:yang:Kelvra-Telmos-lcmode-oper'><lcmode-gl>"
           "<lcmode-slots>" +
           slots + "</lcmode-slots></lcmode-gl></show-lcmodule>";
}

// The key comes first and the other leaves follow just as the caller wrote them. Their order
// matters, since the state leaves are written in the order in which the entry holds them.
std::string oper_slot(const std::string &slot, const std::string &leaves) {
    return "<lcmode-slot><slot-id>" + slot + "</slot-id>" + leaves + "</lcmode-slot>";
}

// Compares line endings only, so the changing front part of a trace line plays no role.
size_t count_lines(Request &r, int log, const std::string &ending) {
    size_t n = 0;
    for (const std::string &line : r.lines(log)) n += line.ends_with(ending);
    return n;
}

// The walk left the framework's bookkeeping as it found it.
void expect_clean(Request &r) {
    EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u);
    EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u);
}

// A read and an edit walk the configuration alike; the mode text is passed
// on character for character, and children the tree does not know change
// nothing.
TEST(LcmodeCfg, ConfiguredModesBecomeProperties) {
    // The underscore of the slot becomes a slash: 0_3 gives 0/3 and 0_12 gives 0/12. The second
    // entry has no type and the third an empty one, so the expected text ends without a value line
    // for 0/12 and with a bare "value" for 0/4.
    const std::string slots =
        "<slot-info-oc><lc-slot>0_3</lc-slot><lcmode-type-oc>Mode 100G:x</lcmode-type-oc>"
        "<mystery>1</mystery><extra xmlns='urn:example:other'>2</extra></slot-info-oc>"
        "<slot-info-oc><lc-slot>0_12</lc-slot></slot-info-oc>" +
        cfg_slot("0_4", "");
    // The gate is open for all three codes, so the expected text is the same. Even a plain get
    // shows no state container, because this tree fills config alone.
    for (uint32_t code : {YFW_REQ_GET_CONFIG, YFW_REQ_GET, YFW_REQ_EDIT}) {
        Request r(code);
        r.trace_everything();
        vorm_yfw_datatree *out = r.output();
        ASSERT_EQ(walk_cfg(r.ctx(), r.input(cfg(slots)), out), DOVEX_OK) << code;
        EXPECT_EQ(tree_text(out),
                  "components\n"
                  "  component\n"
                  "    name: 0/3\n"
                  "    properties\n"
                  "      property\n"
                  "        name: LCMODE\n"
                  "        config\n"
                  "          name: LCMODE\n"
                  "          value: Mode 100G:x\n"
                  "  component\n"
                  "    name: 0/12\n"
                  "    properties\n"
                  "      property\n"
                  "        name: LCMODE\n"
                  "        config\n"
                  "          name: LCMODE\n"
                  "  component\n"
                  "    name: 0/4\n"
                  "    properties\n"
                  "      property\n"
                  "        name: LCMODE\n"
                  "        config\n"
                  "          name: LCMODE\n"
                  "          value\n")
            << code;
        EXPECT_EQ(count_lines(r, YFW_LOG_TRACE, ",Unsupported tag. Ignoring."), 1u) << code;
        // Namespaces do not show in the printed text. The property is checked for the platform
        // namespace on its own.
        EXPECT_STREQ(tree_at(out, "components/component/properties/property")->ns, kPlatformNs);
        expect_clean(r);
    }
}

// A card met again, or already shown by another tree, keeps one component
// and one property; a property added to a component found in place still
// gets its name.
TEST(LcmodeCfg, CardsAndPropertiesAreReused) {
    Request r(YFW_REQ_GET_CONFIG);
    vorm_yfw_datatree *out = r.output();
    // Puts a component for card 0/5 into the output by hand, with a name and no properties, as
    // another tree could have left it before this walk.
    ASSERT_EQ(yfw_map_datatree_add_path_flagged(r.ctx(), out, "/components/component", kPlatformNs,
                                                nullptr, nullptr, nullptr, 1, 0),
              DOVEX_OK);
    ASSERT_EQ(yfw_map_datatree_add_path_flagged(r.ctx(), out, "/components/component/name",
                                                kPlatformNs, "0/5", nullptr, nullptr, 0, 0),
              DOVEX_OK);
    // Card 0/3 comes up twice with card 0/5 between them, so it has to be found by name and not
    // just as the component written last. The later mode wins, and C replaces A.
    std::string slots = cfg_slot("0_3", "A") + cfg_slot("0_5", "B") + cfg_slot("0_3", "C");
    ASSERT_EQ(walk_cfg(r.ctx(), r.input(cfg(slots)), out), DOVEX_OK);
    // Card 0/5 comes first because it was there before the walk; 0/3 is appended behind it. Both
    // properties have their name, although only one of the components was created by this walk.
    EXPECT_EQ(tree_text(out),
              "components\n"
              "  component\n"
              "    name: 0/5\n"
              "    properties\n"
              "      property\n"
              "        name: LCMODE\n"
              "        config\n"
              "          name: LCMODE\n"
              "          value: B\n"
              "  component\n"
              "    name: 0/3\n"
              "    properties\n"
              "      property\n"
              "        name: LCMODE\n"
              "        config\n"
              "          name: LCMODE\n"
              "          value: C\n");
}

// Sets both fields on the request's state, so it has to run before the walk or handler that is
// meant to see the gate shut.
void shut_config_gate(Request &r) {
    r.state()->request->mode = 2;
    r.state()->request->selector = -1;
}

// With the gate shut the entries are still walked to their leaves, which
// write nothing themselves; an xpath error among them is still flagged.
TEST(LcmodeCfg, ShutConfigGateWritesNothing) {
    Request r(YFW_REQ_GET_CONFIG);
    shut_config_gate(r);
    r.trace_everything();
    vorm_yfw_datatree *in = r.input(cfg(cfg_slot("0_3", "A") + cfg_slot("0_4", "B")));
    // Child 1 of the second entry is its lcmode-type-oc, as cfg_slot puts the slot first. The
    // entry before it stays sound.
    vorm_yfw_datatree *type = &in->children[1].children[1];
    // Both the flag and the kind are set to make the leaf an xpath error before the walk reads it.
    type->flags2 |= YFW_F2_ERROR;
    type->kind = YFW_KIND_XPATH_ERROR;
    vorm_yfw_datatree *out = r.output();
    ASSERT_EQ(walk_cfg(r.ctx(), in, out), DOVEX_OK);
    EXPECT_EQ(tree_text(out), "");
    size_t slot_leaves = 0;
    // The slot converter logs a Start line whenever it is entered, so counting those lines shows
    // whether the leaves were reached even though the output stays empty.
    for (const std::string &line : r.lines(YFW_LOG_LINE_TRACE))
        slot_leaves += line.find(" oc_trans_lcmode_slot_to_high:") != std::string::npos &&
                       line.ends_with(",Start");
    // One call for each of the two entries: the shut gate holds back the writing, not the walking.
    EXPECT_EQ(slot_leaves, 2u);
    // The error is kept as a flag on the request's state. The walk itself still returns success,
    // so the status alone would not reveal it.
    EXPECT_TRUE(r.state()->flags & YFW_STATE_XPATH_ERROR);
    expect_clean(r);
}

// Called as the framework calls them, the list handlers answer an entry
// they place no card for with success, not with the status that drops it.
TEST(Lcmode, ListHandlersThatPlaceNoCardSucceed) {
    struct Case {
        walker handler;
        // The configuration handler is held back by the shut gate, and the state handler by a
        // request code that does not read state. Each table row uses one of these two reasons.
        uint32_t code;
        bool gate_shut;
        std::string xml;
    };
    const Case cases[] = {
        {ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_list_lvla_lcmodeoc_slotinfooc,
         YFW_REQ_GET_CONFIG, true, cfg(cfg_slot("0_3", "A"))},
        {ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_list_lvla_lcmodeoc_slotinfooc, YFW_REQ_EDIT,
         true, cfg(cfg_slot("0_3", "A"))},
        {ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_list_lvla_showlcmodule_lcmodeslots_lcmodeslot,
         YFW_REQ_GET_CONFIG, false, oper(oper_slot("3", "<running-lcmode>A</running-lcmode>"))},
        {ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_list_lvla_showlcmodule_lcmodeslots_lcmodeslot,
         YFW_REQ_EDIT, false, oper(oper_slot("3", "<running-lcmode>A</running-lcmode>"))},
    };
    for (const Case &c : cases) {
        Request r(c.code);
        // Comes before the descent below, so the gate is already shut when the handler is called.
        if (c.gate_shut) shut_config_gate(r);
        // The walk stands in the entry, as the walker would have it.
        const vorm_yfw_datatree *node = r.input(c.xml);
        // Goes down through first children and records every node on the way, the entry included,
        // because the push comes before the test. It stops at a node whose first child is a leaf.
        // For the configuration that is lcmode-oc, then slot-info-oc; for the state it is
        // show-lcmodule, lcmode-gl, lcmode-slots, then lcmode-slot.
        for (;;) {
            yfw_map_add_to_node_hierarchy(r.ctx(), node, YFW_HIERARCHY_CONTAINER);
            if (!node->children || !node->children[0].children) break;
            node = &node->children[0];
        }
        vorm_yfw_datatree *out = r.output();
        // If the handler returned another status here, the entry would be dropped or the walk
        // ended, although having nothing to place is an ordinary outcome.
        EXPECT_EQ(c.handler(r.ctx(), node, out), DOVEX_OK) << c.xml;
        EXPECT_EQ(tree_text(out), "") << c.xml;
    }
}

TEST(LcmodeCfg, CommandLineTreeWritesNothing) {
    Request r(YFW_REQ_GET_CONFIG);
    vorm_yfw_datatree *out = r.output();
    // The slot and the type are well formed, and the request code would write them from the
    // lcmode-oc tree. It is the container they stand in that keeps them out of the output.
    vorm_yfw_datatree *in = r.input(
        "<lcmode-cli xmlns='urn:kelvra:yang:Kelvra-Telmos-lcmode-cfg'><slot-info-cli>"
        "<lc-slot>0_3</lc-slot><lcmode-type-cli>A</lcmode-type-cli></slot-info-cli></lcmode-cli>");
    ASSERT_EQ(ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodecli(r.ctx(), in, out),
              DOVEX_OK);
    EXPECT_EQ(tree_text(out), "");
    expect_clean(r);
}

// Each line card's state: a mode the command line owns is not
// configurable, wherever the owner stands among the leaves and whatever
// the card says; the owner is compared exactly. A card without owner still
// names its property.
TEST(LcmodeOper, RunningModesBecomePropertyState) {
    Request r(YFW_REQ_GET);
    r.trace_everything();
    vorm_yfw_datatree *out = r.output();
    // Card 3 reports that modes are supported before its owner is read, yet must end up as not
    // configurable. Card 12 has the same owner in capitals, which does not match, so its "true" is
    // passed on. Card 5 has no owner, and its supported leaf is empty.
    std::string slots =
        oper_slot("3",
                  "<lc-mode-supported>true</lc-mode-supported><owner>config-cli</owner>"
                  "<running-lcmode>Mode 100G:x</running-lcmode>") +
        oper_slot("12",
                  "<owner>CONFIG-CLI</owner><lc-mode-supported>true</lc-mode-supported>"
                  "<running-lcmode/>") +
        oper_slot("5", "<lc-mode-supported/><running-lcmode>B</running-lcmode>");
    ASSERT_EQ(walk_oper(r.ctx(), r.input(oper(slots)), out), DOVEX_OK);
    // The leaf order inside state follows the input: card 3 has configurable before name, card 12
    // the other way round. Card 5 has no name in its state, since that name comes with the owner
    // leaf, but its property is named all the same. Empty input leaves come out as leaves without
    // text.
    EXPECT_EQ(tree_text(out),
              "components\n"
              "  component\n"
              "    name: 0/3\n"
              "    properties\n"
              "      property\n"
              "        name: LCMODE\n"
              "        state\n"
              "          configurable: false\n"
              "          name: LCMODE\n"
              "          value: Mode 100G:x\n"
              "  component\n"
              "    name: 0/12\n"
              "    properties\n"
              "      property\n"
              "        name: LCMODE\n"
              "        state\n"
              "          name: LCMODE\n"
              "          configurable: true\n"
              "          value\n"
              "  component\n"
              "    name: 0/5\n"
              "    properties\n"
              "      property\n"
              "        name: LCMODE\n"
              "        state\n"
              "          configurable\n"
              "          value: B\n");
    // The slot-id key of each entry is not walked as a leaf.
    EXPECT_EQ(count_lines(r, YFW_LOG_TRACE, ",Unsupported tag. Ignoring."), 3u);
    expect_clean(r);
}

// State belongs to plain gets. For the other codes the walk returns success from the top container
// without going down to the slots.
TEST(LcmodeOper, MappedOnlyInReadsOfState) {
    for (uint32_t code : {YFW_REQ_GET_CONFIG, YFW_REQ_EDIT}) {
        Request r(code);
        r.trace_everything();
        vorm_yfw_datatree *out = r.output();
        // The slot is valid and would produce a component under YFW_REQ_GET, so the empty output
        // is due to the request code alone.
        std::string slots = oper_slot("3", "<owner>x</owner><running-lcmode>A</running-lcmode>");
        ASSERT_EQ(walk_oper(r.ctx(), r.input(oper(slots)), out), DOVEX_OK) << code;
        EXPECT_EQ(tree_text(out), "") << code;
        // Only lcmode-gl, the top container's one child, is looked at.
        EXPECT_EQ(count_lines(r, YFW_LOG_TRACE, ",Unsupported tag. Ignoring."), 1u) << code;
        expect_clean(r);
    }
}

// The owner gives the state its name before the property its own, and
// each entry's leaves are written in the order the entry holds them.
TEST(LcmodeOper, AddsFollowTheEntrysLeaves) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *in =
        r.input(oper(oper_slot("3",
                               "<lc-mode-supported>true</lc-mode-supported><owner>oc</owner>"
                               "<running-lcmode>A</running-lcmode>")));
    // Recording starts after the input is built and stops before the comparison, so the list holds
    // the adds of this one walk.
    yfw_add_journal(1);
    ASSERT_EQ(walk_oper(r.ctx(), in, r.output()), DOVEX_OK);
    std::vector<std::string> adds;
    for (uint32_t i = 0; i < yfw_add_journal_count(); ++i) {
        // An add that creates a container or a list entry has no value, and is then recorded by
        // its path alone.
        const char *value = yfw_add_journal_value(i);
        adds.push_back(std::string(yfw_add_journal_path(i)) +
                       (value ? " = " + std::string(value) : ""));
    }
    yfw_add_journal(0);
    // The property's name is added twice, once when the property is created and again after the
    // owner has named the state. The second add finds the leaf in place, so the printed tree shows
    // one name. With owner "oc", which is not the command line's, configurable keeps the card's
    // own "true".
    const std::vector<std::string> expected = {
        "/components/component",
        "/components/component/name = 0/3",
        "/components/component/properties/property",
        "/components/component/properties/property/name = LCMODE",
        "/components/component/properties/property/state/configurable = true",
        "/components/component/properties/property/state/name = LCMODE",
        "/components/component/properties/property/name = LCMODE",
        "/components/component/properties/property/state/value = A",
    };
    EXPECT_EQ(adds, expected);
}

// The configuration and the state of a card meet in one property.
TEST(LcmodeOper, MeetsTheConfiguredProperty) {
    // A plain get is needed here, as it is the code under which both walks write.
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    // The two trees name the card differently, 0_3 here and 3 in the state below, and both must
    // arrive at 0/3 for the containers to meet.
    ASSERT_EQ(walk_cfg(r.ctx(), r.input(cfg(cfg_slot("0_3", "A"))), out), DOVEX_OK);
    ASSERT_EQ(walk_oper(r.ctx(),
                        r.input(oper(oper_slot("3",
                                               "<owner>oc</owner><running-lcmode>A"
                                               "</running-lcmode>"))),
                        out),
              DOVEX_OK);
    // Config stands before state because its walk ran first into the shared output tree. The state
    // has no configurable leaf, since the slot carries no lc-mode-supported.
    EXPECT_EQ(tree_text(out),
              "components\n"
              "  component\n"
              "    name: 0/3\n"
              "    properties\n"
              "      property\n"
              "        name: LCMODE\n"
              "        config\n"
              "          name: LCMODE\n"
              "          value: A\n"
              "        state\n"
              "          name: LCMODE\n"
              "          value: A\n");
}

// A slot that names no line card ends the walk with the conversion's
// failure: the cards before it stay, and nothing of it lands under them.
TEST(Lcmode, SlotThatNamesNoCardEndsTheWalk) {
    struct Case {
        walker walk;
        uint32_t code;
        std::string xml;
    };
    // Places the bad entry between two sound ones: the one in front must stay as written, and the
    // one behind must not be reached.
    auto cfg_after_0_3 = [](const std::string &entry) {
        return cfg(cfg_slot("0_3", "A") + entry + cfg_slot("0_4", "C"));
    };
    auto oper_after_3 = [](const std::string &entry) {
        return oper(oper_slot("3", "<running-lcmode>A</running-lcmode>") + entry +
                    oper_slot("4", "<running-lcmode>C</running-lcmode>"));
    };
    // The slots fail in different ways: a first number other than 0, a negative card number, text
    // that is no number, and no slot leaf at all. The edit row shows that configuration edits are
    // held to the same rule as reads.
    const Case cases[] = {
        {walk_cfg, YFW_REQ_GET_CONFIG, cfg_after_0_3(cfg_slot("1_3", "B"))},
        {walk_cfg, YFW_REQ_EDIT, cfg_after_0_3(cfg_slot("0_-1", "B"))},
        {walk_cfg, YFW_REQ_GET_CONFIG,
         cfg_after_0_3("<slot-info-oc><lcmode-type-oc>B</lcmode-type-oc></slot-info-oc>")},
        {walk_oper, YFW_REQ_GET,
         oper_after_3(oper_slot("-1", "<running-lcmode>B</running-lcmode>"))},
        {walk_oper, YFW_REQ_GET,
         oper_after_3(oper_slot("card", "<running-lcmode>B</running-lcmode>"))},
        {walk_oper, YFW_REQ_GET,
         oper_after_3("<lcmode-slot><running-lcmode>B</running-lcmode></lcmode-slot>")},
    };
    for (const Case &c : cases) {
        Request r(c.code);
        vorm_yfw_datatree *out = r.output();
        EXPECT_EQ(c.walk(r.ctx(), r.input(c.xml), out), kConversionFailed) << c.xml;
        // Component[1] would be either the bad entry or the sound one behind it. Neither may
        // appear.
        EXPECT_EQ(tree_at(out, "components/component[1]"), nullptr) << c.xml;
        // The configured mode is kept under config and the running one under state, so the path
        // depends on which walk the row uses.
        const vorm_yfw_datatree *value = tree_at(
            out, c.walk == walk_cfg ? "components/component/properties/property/config/value"
                                    : "components/component/properties/property/state/value");
        ASSERT_NE(value, nullptr) << c.xml;
        // Had the bad entry's mode been written under the card placed before it, this would read
        // "B".
        EXPECT_STREQ(value->value, "A") << c.xml;
        expect_clean(r);
    }
}

// Whichever add fails first, the walk ends with its failure.
TEST(Lcmode, EveryFailedAddEndsTheWalk) {
    struct Case {
        walker walk;
        uint32_t code;
        std::string xml;
        // Upper bound of the failure loop below. It has to follow the mapping: whoever makes a
        // walk add one node more or less must change the number and the list of adds in the table.
        uint32_t adds;  // of the walk when none fails
    };
    const Case cases[] = {
        // component, its name, property, its name, name, config/name, config/value
        {walk_cfg, YFW_REQ_GET_CONFIG, cfg(cfg_slot("0_3", "A")), 7},
        // component, its name, property, its name, state/configurable,
        // state/name, name, state/value
        {walk_oper, YFW_REQ_GET,
         oper(oper_slot("3",
                        "<lc-mode-supported>true</lc-mode-supported><owner>oc</owner>"
                        "<running-lcmode>A</running-lcmode>")),
         8},
    };
    for (const Case &c : cases) {
        {
            Request r(c.code);
            // The counter runs on from one walk to the next, so the walk's own adds are the
            // difference between two readings.
            uint32_t before = yfw_adds_made();
            ASSERT_EQ(c.walk(r.ctx(), r.input(c.xml), r.output()), DOVEX_OK);
            // Checks the table before it is used. With a number that is too high, the last rounds
            // would arm a failure that the walk never reaches; with one too low, the last adds
            // would go untried.
            ASSERT_EQ(yfw_adds_made() - before, c.adds) << c.xml;
        }
        // Starts at one, because zero is the value that turns the failure off.
        for (uint32_t n = 1; n <= c.adds; ++n) {
            // A new request gives each round an empty output tree and clean bookkeeping, so that
            // the nth add is the same one as in the counted walk.
            Request r(c.code);
            vorm_yfw_datatree *in = r.input(c.xml);
            yfw_fail_add_after(n);
            dovex status = c.walk(r.ctx(), in, r.output());
            // Turned off straight after the walk, since the setting does not belong to the request
            // and would otherwise reach into the next round.
            yfw_fail_add_after(0);
            EXPECT_EQ(status, DOVEX_INVALID_ARGUMENTS) << "add " << n << " of " << c.xml;
            // The adds fail at different depths, from the component down to a leaf of the
            // property, and each of those ways out has to unwind the hierarchy and the output
            // list.
            expect_clean(r);
        }
    }
}

// Every walker, handler and converter refuses a missing node or output
// tree alike, before touching either.
TEST(Lcmode, MissingArgumentsAreRefused) {
    // Walkers of whole trees and converters of single leaves share one signature, so one loop can
    // hold them to the same argument check.
    const walker calls[] = {
        walk_cfg,
        ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodecli,
        walk_oper,
        oc_trans_lcmode_type_to_high,
        oc_trans_lcmode_slot_to_high,
        oc_lcmode_oper_owner_to_high,
        oc_lcmode_oper_lcmode_supported_to_high,
        oc_lcmode_oper_running_lcmode_to_high,
    };
    for (const walker call : calls) {
        Request r(YFW_REQ_GET);
        // A plain leaf that belongs to none of the trees is enough, because the call is refused on
        // the null argument before the node's tag matters.
        vorm_yfw_datatree *leaf = r.input("<leaf>v</leaf>");
        EXPECT_EQ(call(r.ctx(), nullptr, r.output()), DOVEX_INVALID_ARGUMENTS);
        EXPECT_EQ(call(r.ctx(), leaf, nullptr), DOVEX_INVALID_ARGUMENTS);
        // Two refused calls, and one error path recorded for each.
        EXPECT_EQ(yfw_session_error_path_calls(r.session()), 2u);
    }
    Request r(YFW_REQ_GET);
    // Starts with a value the checks can recognise, so that a write to the flag in a refused call
    // would show.
    int match = 7;
    EXPECT_EQ(oc_lcmode_verify_owner_name(r.ctx(), nullptr, &match), DOVEX_INVALID_ARGUMENTS);
    // The text is the owner that would match, so the null flag is the sole reason for the refusal.
    EXPECT_EQ(oc_lcmode_verify_owner_name(r.ctx(), "config-cli", nullptr), DOVEX_INVALID_ARGUMENTS);
    // A refused call leaves the caller's flag as it was, so the flag says nothing about the owner
    // unless the status is DOVEX_OK.
    EXPECT_EQ(match, 7);
}

}  // namespace
