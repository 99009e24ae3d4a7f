// OpenConfig requests on /components/component and on a component's
// properties, walked into native requests of the line-card mode trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/fixture.h"
#include "support/xml_tree.h"

extern "C" {
// The walkers, the list and leaf handlers and the converters below share one signature: context,
// input node, output tree, and a status as the result. That lets the tests call them through one
// pointer type and put different kinds of them in one table.
dovex ymap_ox_oc_transceiver_openconfigplatform_lvla_components(yfw_map_ctx *,
                                                                const vorm_yfw_datatree *,
                                                                vorm_yfw_datatree *);
dovex ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_ox_oc_transceiver_openconfigplatform_list_lvla_components_properties_property(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_ox_oc_transceiver_openconfigplatform_leaf_lvla_components_property_name(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_ox_oc_transceiver_openconfigplatform_leaf_lvla_components_state_configurable(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex oc_trans_property_cfg_name_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                        vorm_yfw_datatree *);
dovex oc_trans_property_cfg_value_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                         vorm_yfw_datatree *);
dovex oc_properties_state_name_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                      vorm_yfw_datatree *);
dovex oc_properties_state_values_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                        vorm_yfw_datatree *);
dovex oc_properties_state_configurable_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                              vorm_yfw_datatree *);
// Answers with a pointer and no status. Null means that the name is not mapped; otherwise the
// result is the very pointer held in property_name, which a test checks by address.
const char *oc_trans_verify_property_name(yfw_map_ctx *, const vorm_yfw_datatree *);
extern const char *property_name;
}

namespace {

using walker = dovex (*)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
const walker walk_components = ymap_ox_oc_transceiver_openconfigplatform_lvla_components;
const walker walk_properties =
    ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties;

// Starts with a space so that it can directly follow a tag name. The nc prefix bound here is the
// one the operation attributes in the requests use, so a delete or replace has to sit on or below
// an element that carries these namespaces.
#define NAMESPACES                                 \
    " xmlns='http://openconfig.net/yang/platform'" \
    " xmlns:nc='urn:ietf:params:xml:ns:netconf:base:1.0'"
// Built by joining adjacent literals, so the argument must be a literal too. Text put together at
// run time goes through properties_xml instead.
#define PROPERTIES(inner) "<properties" NAMESPACES ">" inner "</properties>"
#define COMPONENTS(inner) "<components" NAMESPACES ">" inner "</components>"
#define COMPONENT(inner) COMPONENTS("<component>" inner "</component>")
// Has no leading space, unlike NAMESPACES, so the place of use has to supply one. As a default
// namespace it moves the element that carries it out of the OpenConfig module, which makes that
// element a foreign child to the walk.
#define AUGMENT "xmlns='urn:example:augment'"
#define DELETE "nc:operation='delete'"

// Outline of a read of the configured mode of component 0/3: the slash of the name becomes an
// underscore in the key, and lcmode-type-oc without a value is the leaf asked for. Two spaces
// stand for one level, as outline writes them.
constexpr char kSlot[] =
    "lcmode-oc\n"
    "  slot-info-oc\n"
    "    lc-slot: 0_3\n"
    "    lcmode-type-oc\n";
// The leaves stand in the order in which a read of the whole state asks for them: the property's
// name gives owner, its value gives running-lcmode and configurable gives lc-mode-supported. A
// request that names a leaf first can change this order.
constexpr char kRunning[] =
    "show-lcmodule\n"
    "  lcmode-gl\n"
    "    lcmode-slots\n"
    "      lcmode-slot\n"
    "        owner\n"
    "        running-lcmode\n"
    "        lc-mode-supported\n";
// The entry is added before its key is checked, so this bare form is what remains when an edit
// fails at the key.
constexpr char kEntry[] = "lcmode-oc\n  slot-info-oc\n";
// The key was accepted and nothing else was written. It is the usual remainder of a request that
// fails or asks nothing below the key.
constexpr char kEntryAndSlot[] = "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3\n";

// A failed comparison then shows statuses as eight hex digits. The text takes eleven bytes with
// its prefix and terminator, so the buffer has room to spare.
std::string hex(dovex status) {
    char text[16];
    snprintf(text, sizeof text, "0x%08x", status);
    return text;
}

// The native request as an outline, with the operation a delete gave it.
void outline(const vorm_yfw_datatree *n, int depth, std::string &text) {
    // Indentation is the only record of depth in the text, and a null tag must be replaced before
    // append, which cannot take a null pointer.
    text.append(2 * static_cast<size_t>(depth), ' ').append(n->tag ? n->tag : "(no tag)");
    if (n->value) text.append(": ").append(n->value);
    // Just these two operations are marked. A node with another operation looks like a plain one,
    // so a test that cares about it has to read op itself.
    if (n->op == YFW_OP_DELETE) text.append(" [delete]");
    if (n->op == YFW_OP_REMOVE) text.append(" [remove]");
    text.append("\n");
    // Children are written in tree order, so the order of siblings and repeated entries are part
    // of what the tests compare.
    for (uint32_t i = 0; i < n->child_count; ++i) outline(&n->children[i], depth + 1, text);
}

// Turns an absent error into ordinary text, so that expected and actual values are compared by
// content and a null pointer on either side does no harm.
std::string text_or_none(const char *s) { return s ? s : "(none)"; }

// One request on the current component, walked into an output tree, with
// both trace channels on so that a test can read what the walk logged.
class Walk {
  public:
    // The component is set before a walk because the slot key is derived from it, not from the
    // request. The count of live strings is taken last, so what the setup itself allocated does
    // not enter the difference that expect_clean checks.
    Walk(uint32_t code, const char *component) : request_(code) {
        yfw_session_reset_component(request_.session(), component);
        request_.trace_everything();
        out_ = request_.output();
        strings_before_ = yfw_strings_live();
    }

    // Keeps the request tree so that a test can look at what the walk changed in it. A second run
    // on the same object goes on with the same state and adds to the same output, since neither is
    // reset here.
    dovex run(walker w, const std::string &xml) {
        in_ = request_.input(xml);
        return w(request_.ctx(), in_, out_);
    }

    // Begins at the children of the output, as the root is only a holder. An empty string
    // therefore means that the walk wrote nothing.
    std::string native() const {
        std::string text;
        for (uint32_t i = 0; i < out_->child_count; ++i) outline(&out_->children[i], 0, text);
        return text;
    }
    std::string error_node() { return text_or_none(request_.state()->error_node); }
    std::string error_message() { return text_or_none(request_.state()->error_message); }
    uint32_t error_paths() { return yfw_session_error_path_calls(request_.session()); }
    // Matches the end of a line after a comma, so whatever a log line carries before its message
    // is ignored. The message has to be given to its last character: some of the expected texts
    // end in a space.
    int count(int log, const std::string &text) {
        std::vector<std::string> lines = request_.lines(log);
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto &line) {
            return line.ends_with("," + text);
        }));
    }

    // What every walk leaves behind: no node in the hierarchy, and no copy
    // of an error but the ones the state holds.
    void expect_clean() {
        // A walk that returns early on an error must still leave every level it entered, so the
        // depth has to be zero after failures as well as after successes.
        EXPECT_EQ(yfw_session_hierarchy_depth(request_.session()), 0u);
        // Adds up two truth values, giving 0, 1 or 2. An error with a node but no message, for
        // example, allows exactly one string more than before the walk; a second one would be a
        // copy that was not freed.
        uint32_t held = (request_.state()->error_node != nullptr) +
                        (request_.state()->error_message != nullptr);
        EXPECT_EQ(yfw_strings_live() - strings_before_, held);
    }

    Request request_;
    // Null until run is called, so lookups in the request tree have to come after it.
    vorm_yfw_datatree *in_ = nullptr;
    vorm_yfw_datatree *out_ = nullptr;
    uint32_t strings_before_ = 0;
};

// One request with everything it should leave behind. The rows hold plain pointers, so a row built
// from a std::string needs that string to live until expect_cases returns.
struct Case {
    const char *what;
    // In these tables 0 and 10 are reads, and of the two 10 is the one whose walk goes into state.
    // The codes 1, 2 and 8 are edits, with 2 used for an edit that needs no key.
    uint32_t code;
    const char *component;
    const char *request;
    dovex status;
    // The complete outline of the output, not an excerpt. For a failing request it is what had
    // been written by the time the walk stopped.
    const char *native;
    const char *error_node;  // nullptr: none recorded
    const char *error_message;
};

// Gives each row a Walk of its own, so no state, output or error passes from one row to the next.
// The checks do not stop the loop, and the row's description is attached to whatever fails.
void expect_cases(walker w, std::initializer_list<Case> cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Walk walk(c.code, c.component);
        EXPECT_EQ(hex(walk.run(w, c.request)), hex(c.status));
        EXPECT_EQ(walk.native(), c.native);
        EXPECT_EQ(walk.error_node(), text_or_none(c.error_node));
        EXPECT_EQ(walk.error_message(), text_or_none(c.error_message));
        walk.expect_clean();
    }
}

// Needs static lifetime because rows hand out its c_str().
const std::string kSlotRunning = std::string(kSlot) + kRunning;

// Does at run time what PROPERTIES does with literals, for requests that contain a generated name
// or mode.
std::string properties_xml(const std::string &inner) {
    return "<properties" NAMESPACES ">" + inner + "</properties>";
}
// One character over the limit of 80 that the edit tests probe from both sides.
const std::string kLongMode(81, 'M');

// ---- the line-card mode property ----

TEST(ComponentsProperty, Reads) {
    // Code 0 asks for the configured mode alone, while code 10 adds the running state. A component
    // that is no line card, such as 0/12, still gets its read, with lc-slot left without a value.
    // Under state, an empty leaf asks for itself, but a leaf with a value is a match and asks for
    // the whole state: value M gives running-lcmode first and then owner and lc-mode-supported.
    // When an empty name stands beside the match, the read shrinks to those two, running-lcmode
    // and owner.
    expect_cases(
        walk_properties,
        {
            {"key only", 0, "0/3", PROPERTIES("<property><name>LCMODE</name></property>"), DOVEX_OK,
             kSlot, nullptr, nullptr},
            {"key only, with state", 10, "0/3",
             PROPERTIES("<property><name>LCMODE</name></property>"), DOVEX_OK, kSlotRunning.c_str(),
             nullptr, nullptr},
            {"any property name reads the card's slot", 0, "0/3",
             PROPERTIES("<property><name>FAN</name></property>"), DOVEX_OK, kSlot, nullptr,
             nullptr},
            {"no line card", 0, "0/12", PROPERTIES("<property><name>LCMODE</name></property>"),
             DOVEX_OK, "lcmode-oc\n  slot-info-oc\n    lc-slot\n    lcmode-type-oc\n", nullptr,
             nullptr},
            {"every property", 10, "0/3", PROPERTIES(""), DOVEX_OK, kSlotRunning.c_str(), nullptr,
             nullptr},
            {"state without operational state", 0, "0/3",
             PROPERTIES("<property><name>LCMODE</name><state><value/></state></property>"),
             DOVEX_OK, kEntryAndSlot, nullptr, nullptr},
            {"one state leaf selected", 10, "0/3",
             PROPERTIES("<property><name>LCMODE</name><state><value/></state></property>"),
             DOVEX_OK,
             "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3\n"
             "show-lcmodule\n  lcmode-gl\n    lcmode-slots\n      lcmode-slot\n"
             "        running-lcmode\n",
             nullptr, nullptr},
            {"a content match asks for the whole state", 10, "0/3",
             PROPERTIES("<property><name>LCMODE</name><state><value>M</value></state></property>"),
             DOVEX_OK,
             "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3\n"
             "show-lcmodule\n  lcmode-gl\n    lcmode-slots\n      lcmode-slot\n"
             "        running-lcmode\n        owner\n        lc-mode-supported\n",
             nullptr, nullptr},
            {"a selection among the matches keeps the read to what it names", 10, "0/3",
             PROPERTIES("<property><name>LCMODE</name><state><value>M</value><name/></state>"
                        "</property>"),
             DOVEX_OK,
             "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3\n"
             "show-lcmodule\n  lcmode-gl\n    lcmode-slots\n      lcmode-slot\n"
             "        running-lcmode\n        owner\n",
             nullptr, nullptr},
            {"no key, childless config", 0, "0/3", PROPERTIES("<property><config/></property>"),
             DOVEX_OK, kSlot, nullptr, nullptr},
            {"unknown config leaf is passed over", 0, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><description/></config>"
                        "</property>"),
             DOVEX_OK, kEntryAndSlot, nullptr, nullptr},
            {"foreign child", 0, "0/3",
             PROPERTIES("<property><x " AUGMENT "/><name>LCMODE</name></property>"), DOVEX_OK,
             kEntryAndSlot, nullptr, nullptr},
        });
}

TEST(ComponentsProperty, Edits) {
    // Builds an edit for a mode of any length. The result is a temporary, so it is stored in a
    // named string before a row takes its pointer.
    auto set_mode = [](const std::string &mode) {
        return properties_xml("<property><name>LCMODE</name><config><value>" + mode +
                              "</value></config></property>");
    };
    const std::string set80 = set_mode(std::string(80, 'M'));
    const std::string set81 = set_mode(kLongMode);
    // The mode has to arrive with all 80 characters, so this also shows that nothing is cut off at
    // the limit.
    const std::string written80 =
        std::string(kEntryAndSlot) + "    lcmode-type-oc: " + std::string(80, 'M') + "\n";
    // The message repeats the refused mode in full, 81 characters after the fixed text, so it must
    // not be shortened either.
    const std::string long_message = "LC Mode longer than 80 characters: " + kLongMode;
    // The native outline tells how far an edit came. It is empty when the leafref check or the
    // counting of keys refuses, a bare entry when the card, the property name or a deleted key
    // fails, and an entry with its slot when a leaf below fails. The card comes before the name:
    // component 0/10 with property FAN reports the card. A replace writes two entries, first one
    // that removes slot and mode, then one that sets them, and that order is what makes the new
    // mode stay.
    expect_cases(
        walk_properties,
        {
            {"set the mode", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><name>LCMODE</name>"
                        "<value>MUXPONDER</value></config></property>"),
             DOVEX_OK,
             "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3\n    lcmode-type-oc: MUXPONDER\n",
             nullptr, nullptr},
            {"a mode without value", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><value/></config></property>"),
             DOVEX_OK, kSlot, nullptr, nullptr},
            {"the name counts case", 1, "0/3",
             PROPERTIES("<property><name>lcmode</name><config><value>M</value></config>"
                        "</property>"),
             DOVEX_VALIDATION_FAILED, kEntry, nullptr, "Unknown Property Name lcmode"},
            {"no line card", 1, "0/10",
             PROPERTIES("<property><name>LCMODE</name><config><value>M</value></config>"
                        "</property>"),
             DOVEX_VALIDATION_FAILED, kEntry, nullptr, "Unknown LC Name 0/10"},
            {"the card is checked first", 1, "0/10",
             PROPERTIES("<property><name>FAN</name></property>"), DOVEX_VALIDATION_FAILED, kEntry,
             nullptr, "Unknown LC Name 0/10"},
            {"state cannot be edited", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><state><configurable/></state>"
                        "</property>"),
             DOVEX_UNSUPPORTED, kEntryAndSlot, "state", nullptr},
            {"unknown config leaf", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><description>d</description>"
                        "</config></property>"),
             DOVEX_UNSUPPORTED, kEntryAndSlot, "description", nullptr},
            {"foreign child in an add", 1, "0/3",
             PROPERTIES("<property><x " AUGMENT "/><name>LCMODE</name></property>"),
             DOVEX_AUGMENT_ADD, kEntry, "x", nullptr},
            {"foreign child of config in an add", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><x " AUGMENT "/></config>"
                        "</property>"),
             DOVEX_AUGMENT_ADD, kEntryAndSlot, "x", nullptr},
            {"leafref refused", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><name>FAN</name></config>"
                        "</property>"),
             DOVEX_VALIDATION_FAILED, "", nullptr, nullptr},
            {"two keys", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><name>LCMODE</name></property>"),
             DOVEX_LIST_KEY_ERROR, "", "name", nullptr},
            {"a key that is deleted", 1, "0/3",
             PROPERTIES("<property><name " DELETE ">LCMODE</name></property>"), DOVEX_KEY_DELETE,
             kEntry, nullptr, nullptr},
            {"a key without value", 1, "0/3", PROPERTIES("<property><name/></property>"),
             DOVEX_LIST_KEY_ERROR, "", "name", nullptr},
            {"80 characters fit", 1, "0/3", set80.c_str(), DOVEX_OK, written80.c_str(), nullptr,
             nullptr},
            {"81 characters do not", 1, "0/3", set81.c_str(), DOVEX_VALIDATION_FAILED,
             kEntryAndSlot, nullptr, long_message.c_str()},
            {"replace", 1, "0/3",
             PROPERTIES("<property nc:operation='replace'><name>LCMODE</name>"
                        "<config><value>M</value></config></property>"),
             DOVEX_OK,
             "lcmode-oc\n"
             "  slot-info-oc\n    lc-slot: 0_3 [remove]\n    lcmode-type-oc [remove]\n"
             "  slot-info-oc\n    lc-slot: 0_3\n    lcmode-type-oc: M\n",
             nullptr, nullptr},
        });
}

TEST(ComponentsProperty, Deletes) {
    // Both the slot key and the mode carry a remove. The key keeps its value because it is what
    // names the slot to clear.
    const char *removed =
        "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3 [remove]\n"
        "    lcmode-type-oc [remove]\n";
    // Deleting the property takes the slot and the mode with it, whereas deleting the value alone
    // marks just the mode and leaves the key unmarked. On a component without a line card there is
    // no slot to name, so the entry stays empty and nothing is removed, yet the request succeeds.
    // A delete on properties has to be childless: with a subtree below, it is refused before
    // anything is written.
    expect_cases(
        walk_properties,
        {
            {"the property by its key", 1, "0/3",
             PROPERTIES("<property " DELETE "><name>LCMODE</name></property>"), DOVEX_OK, removed,
             nullptr, nullptr},
            // The key carries no delete of its own and is checked as in any edit.
            {"another property by its key", 1, "0/3",
             PROPERTIES("<property " DELETE "><name>FAN</name></property>"),
             DOVEX_VALIDATION_FAILED, kEntry, nullptr, "Unknown Property Name FAN"},
            // Only the card's slot says whose mode goes.
            {"every property", 1, "0/3", "<properties" NAMESPACES " " DELETE "/>", DOVEX_OK,
             removed, nullptr, nullptr},
            {"every property of no line card", 1, "0/0-Optics0/0/0/1",
             "<properties" NAMESPACES " " DELETE "/>", DOVEX_OK, kEntry, nullptr, nullptr},
            {"the mode only", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><value " DELETE "/></config>"
                        "</property>"),
             DOVEX_OK, "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3\n    lcmode-type-oc [delete]\n",
             nullptr, nullptr},
            {"the mode of no line card, in an edit that needs no key", 2, "0/12",
             PROPERTIES("<property><config><value " DELETE "/></config></property>"), DOVEX_OK,
             kEntry, nullptr, nullptr},
            {"properties with a subtree", 1, "0/3",
             "<properties" NAMESPACES " " DELETE "><property><name>LCMODE</name></property>"
             "</properties>",
             DOVEX_INVALID_ARGUMENTS, "", nullptr, nullptr},
        });
}

TEST(ComponentsProperty, KeysAreCountedWithoutWrapping) {
    std::string keys;
    // 257 is one more than 256, so a count kept in eight bits would wrap to 1 and pass for a
    // single valid key.
    for (int i = 0; i < 257; ++i) keys += "<name>LCMODE</name>";
    // The keys are counted in a read and in an edit alike, and both have to refuse before writing.
    for (uint32_t code : {0u, 1u}) {
        SCOPED_TRACE(code);
        Walk walk(code, "0/3");
        std::string request = properties_xml("<property>" + keys + "</property>");
        EXPECT_EQ(hex(walk.run(walk_properties, request)), hex(DOVEX_LIST_KEY_ERROR));
        EXPECT_EQ(walk.native(), "");
        EXPECT_EQ(walk.error_node(), "name");
        EXPECT_EQ(walk.count(YFW_LOG_ERROR, "List key node error."), 1);
    }
}

// A read of an entry that names no key still asks for it.
TEST(ComponentsProperty, KeySelectionLeafIsAddedToTheRequest) {
    Walk walk(0, "0/3");
    // The request has no name, so the key found below can only have been put into the input tree
    // by the walk itself.
    ASSERT_EQ(walk.run(walk_properties, PROPERTIES("<property><config/></property>")), DOVEX_OK);
    const vorm_yfw_datatree *key = tree_at(walk.in_, "property/name");
    // Has to stop the test, since the lines below read through the pointer.
    ASSERT_NE(key, nullptr);
    // An added key selects and does not match: without a value it asks for the key of whatever
    // entries there are.
    EXPECT_EQ(key->value, nullptr);
    EXPECT_EQ(key->key_mark, 1);
    EXPECT_TRUE(key->flags2 & YFW_F2_KEY_SEEN);
    EXPECT_EQ(tree_at(walk.in_, "property")->kind, uint32_t{YFW_KIND_LIST_ENTRY});
}

TEST(ComponentsProperty, KeylessEntryInAnEditIsMalformed) {
    Walk edit(1, "0/3");
    EXPECT_EQ(hex(edit.run(walk_properties, PROPERTIES("<property/>"))),
              hex(DOVEX_MALFORMED_SUBTREE));
    // The edit logs the missing key twice, but records no error node, so the log and the status
    // are the only signs of what went wrong.
    EXPECT_EQ(edit.count(YFW_LOG_ERROR, "No keys specified with a list node."), 2);
    EXPECT_EQ(edit.error_node(), "(none)");
    EXPECT_EQ(edit.native(), "");
    edit.expect_clean();

    // The same missing key is no failure in a read: the message is logged once and the walk goes
    // on to ask for everything.
    Walk read(10, "0/3");
    EXPECT_EQ(read.run(walk_properties, PROPERTIES("")), DOVEX_OK);
    EXPECT_EQ(read.count(YFW_LOG_ERROR, "No keys specified with a list node."), 1);
}

TEST(ComponentsProperty, ReplaceEndsAsAMergeWithItsFlagsCleared) {
    Walk walk(1, "0/3");
    // Both the entry and its config ask for a replace, so the check covers a replace nested in
    // another one.
    ASSERT_EQ(walk.run(walk_properties,
                       PROPERTIES("<property nc:operation='replace'><name>LCMODE</name>"
                                  "<config nc:operation='replace'><value>M</value></config>"
                                  "</property>")),
              DOVEX_OK);
    // The walk rewrites the operations in the request tree itself. The merge pass needs them gone,
    // or it would meet the replace again.
    EXPECT_EQ(tree_at(walk.in_, "property")->op, uint32_t{YFW_OP_NONE});
    EXPECT_EQ(tree_at(walk.in_, "property/config")->op, uint32_t{YFW_OP_NONE});
    // The state outlives the walk, so a flag left behind would be seen by the next walk that uses
    // it.
    EXPECT_EQ(walk.request_.state()->flags & (YFW_STATE_REPLACE_FIRST | YFW_STATE_REPLACE_SECOND),
              0u);
    EXPECT_EQ(walk.request_.state()->replace_marker, 0u);
}

// The expansion of a delete given by the key turns the entry into a remove
// of everything below it, and the entry stays one.
TEST(ComponentsProperty, DeletedEntryEndsAsARemove) {
    Walk walk(1, "0/3");
    ASSERT_EQ(walk.run(walk_properties,
                       PROPERTIES("<property " DELETE "><name>LCMODE</name></property>")),
              DOVEX_OK);
    const vorm_yfw_datatree *entry = tree_at(walk.in_, "property");
    // The request said delete, and the walk changes that in the input tree, in line with the
    // [remove] marks on the native nodes.
    EXPECT_EQ(entry->op, uint32_t{YFW_OP_REMOVE});
    // The key is the one child the request gave, and what the expansion went through leaves no
    // further children here.
    EXPECT_EQ(entry->child_count, 1u);
    // Both markers steer the expansion alone and have to be back at zero once it is over.
    EXPECT_EQ(walk.request_.state()->delete_subtree_mode, 0u);
    EXPECT_EQ(walk.request_.state()->select_all_pass, 0u);
}

TEST(ComponentsProperty, NativePathsAreInTheirModules) {
    // Code 10 is needed here because the two subtrees come from different modules: the configured
    // mode from one, the running state from the other.
    Walk walk(10, "0/3");
    ASSERT_EQ(walk.run(walk_properties, PROPERTIES("<property><name>LCMODE</name></property>")),
              DOVEX_OK);
    // The flag adds the namespace after a tag, which the outline used elsewhere leaves out.
    std::string text = tree_text(walk.out_, true);
    EXPECT_NE(text.find("lcmode-oc {urn:kelvra:yang:Kelvra-Telmos-lcmode-cfg}"), std::string::npos);
    EXPECT_NE(text.find("show-lcmodule {urn:kelvra:yang:Kelvra-Telmos-lcmode-oper}"),
              std::string::npos);
}

// The mode is written as the client sent it; only the trace lowers it.
TEST(ComponentsProperty, TracesNameTheCardAndTheMode) {
    Walk walk(1, "0/3");
    ASSERT_EQ(walk.run(walk_properties,
                       PROPERTIES("<property><name>LCMODE</name><config><value>MuxPonder</value>"
                                  "</config></property>")),
              DOVEX_OK);
    EXPECT_EQ(walk.native(), std::string(kEntryAndSlot) + "    lcmode-type-oc: MuxPonder\n");
    // The trailing space belongs to the message, and count would find nothing without it.
    EXPECT_EQ(walk.count(YFW_LOG_TRACE, "Comp name = 0/3, lc_slot = 0_3 "), 1);
    EXPECT_EQ(walk.count(YFW_LOG_TRACE, " Property value MuxPonder, input LCMode muxponder"), 1);
    int list_lines = 0, value_handler_lines = 0;
    for (const std::string &line : walk.request_.lines(YFW_LOG_LINE_TRACE)) {
        if (line.find("_list_lvla_components_properties_property:") != std::string::npos) {
            ++list_lines;
            // The list handler traces its end and nothing else, so any other line under its name
            // is a failure.
            EXPECT_TRUE(line.ends_with(",End")) << line;
        }
        // The colon and underscores in front and the colon behind pin the match to this one
        // function, so a name that merely contains the text does not count.
        if (line.find(": __ymap_ox_oc_transceiver_openconfigplatform_leaf_lvla_components_"
                      "config_value:") != std::string::npos)
            ++value_handler_lines;
    }
    EXPECT_EQ(list_lines, 1);
    // Together with the single list line this shows that one entry with one value is handled once,
    // with two lines from the value handler.
    EXPECT_EQ(value_handler_lines, 2);
}

// Calls the converters directly, with no walk around them. Here code 0 asks for state leaves too,
// although a walk with code 0 writes none: what keeps state out of such a read lies above the
// converters.
TEST(ComponentsProperty, StateLeavesAskOnlyInReads) {
    struct Converter {
        const char *leaf;
        walker convert;
    };
    // Pairs a native leaf with the function that asks for it. The last two rows name the same
    // leaf, because the generated leaf handler must do what its converter does.
    const Converter converters[] = {
        {"owner", oc_properties_state_name_to_low},
        {"running-lcmode", oc_properties_state_values_to_low},
        {"lc-mode-supported", oc_properties_state_configurable_to_low},
        {"lc-mode-supported",
         ymap_ox_oc_transceiver_openconfigplatform_leaf_lvla_components_state_configurable},
    };
    for (const Converter &c : converters) {
        // Two reads, then two edits. The edits answer with success as well, so the empty output is
        // what tells them apart.
        for (uint32_t code : {0u, 10u, 1u, 8u}) {
            SCOPED_TRACE(std::string(c.leaf) + " in " + std::to_string(code));
            Walk walk(code, "0/3");
            // The same input node serves all the converters, so what they write does not depend on
            // the tag they are given.
            vorm_yfw_datatree *leaf = walk.request_.input("<value/>");
            EXPECT_EQ(c.convert(walk.request_.ctx(), leaf, walk.out_), DOVEX_OK);
            // The path carries no slot key, so the state read names no particular card, unlike the
            // read of the configured mode.
            std::string asked = std::string("show-lcmodule\n  lcmode-gl\n    lcmode-slots\n") +
                                "      lcmode-slot\n        " + c.leaf + "\n";
            EXPECT_EQ(walk.native(), code == 0 || code == 10 ? asked : "");
        }
    }
}

TEST(ComponentsProperty, NameCheckIsExact) {
    struct Name {
        const char *xml;
        bool mapped;
    };
    // The near misses are a trailing space, lower case and no value at all: no trimming and no
    // folding of case takes place.
    const Name names[] = {{"<name>LCMODE</name>", true},
                          {"<name>LCMODE </name>", false},
                          {"<name>lcmode</name>", false},
                          {"<name/>", false}};
    for (const Name &n : names) {
        SCOPED_TRACE(n.xml);
        Request r(1);
        const char *found = oc_trans_verify_property_name(r.ctx(), r.input(n.xml));
        // For two char pointers EXPECT_EQ compares addresses, so a copy with the same text would
        // fail. A name that is not mapped has to give null.
        EXPECT_EQ(found, n.mapped ? property_name : nullptr);
    }
}

// Handlers that are handed nothing to work on refuse before they write.
TEST(ComponentsProperty, MissingNodesAreInvalidArguments) {
    // A list handler, a leaf handler, converters and a whole walker, since a caller may enter at
    // any of these levels and gets the same refusal.
    const walker handlers[] = {
        ymap_ox_oc_transceiver_openconfigplatform_list_lvla_components_properties_property,
        ymap_ox_oc_transceiver_openconfigplatform_leaf_lvla_components_property_name,
        oc_trans_property_cfg_name_to_low,
        oc_trans_property_cfg_value_to_low,
        oc_properties_state_name_to_low,
        walk_properties,
    };
    for (walker handler : handlers) {
        // First the input node is missing while the output is there, then the other way round, so
        // each of the two checks is seen by itself.
        for (bool without_node : {true, false}) {
            Walk walk(1, "0/3");
            vorm_yfw_datatree *node = walk.request_.input("<name>LCMODE</name>");
            dovex status = without_node ? handler(walk.request_.ctx(), nullptr, walk.out_)
                                        : handler(walk.request_.ctx(), node, nullptr);
            EXPECT_EQ(hex(status), hex(DOVEX_INVALID_ARGUMENTS));
            EXPECT_EQ(walk.error_paths(), 1u);
            EXPECT_EQ(walk.count(YFW_LOG_ERROR, "Invalid arguments passed!"), 1);
            // The refusal leaves before the closing trace, so a log without "End" marks a call
            // that did no work.
            EXPECT_EQ(walk.count(YFW_LOG_TRACE, "End"), 0);
            EXPECT_EQ(walk.native(), "");
        }
    }
}

// An edit whose key did not reach the native request must not succeed;
// what a re-walk of a read loses stays lost.
TEST(ComponentsProperty, FailedAddIsTheHandlersStatus) {
    Walk edit(1, "0/3");
    // The setting belongs to no request, so it would act on later walks as well. It is therefore
    // switched off with 0 right after the run, before anything is checked.
    yfw_fail_add_after(2);  // the first is the slot entry, the second its key
    dovex status =
        edit.run(walk_properties, PROPERTIES("<property><name>LCMODE</name><config><value>M</value>"
                                             "</config></property>"));
    yfw_fail_add_after(0);
    EXPECT_EQ(hex(status), hex(DOVEX_INVALID_ARGUMENTS));
    // The entry was added before the failure and is not taken back, so the output holds an entry
    // without a key and the status is what keeps it from passing as success.
    EXPECT_EQ(edit.native(), kEntry);

    Walk read(0, "0/3");
    // The first two adds have already put in the entry and its key. The failing one would only
    // repeat the key, so the read still ends with the complete slot outline.
    yfw_fail_add_after(3);  // the key's second add, in the re-walk of config
    status = read.run(walk_properties, PROPERTIES("<property><name>LCMODE</name></property>"));
    yfw_fail_add_after(0);
    EXPECT_EQ(status, DOVEX_OK);
    EXPECT_EQ(read.native(), kSlot);
}

// A request error replaces the one before it, and the one before is freed.
TEST(ComponentsProperty, ErrorsReplacedAreReleased) {
    // Uses one Walk for both names on purpose: the second run finds the message of the first still
    // in the state.
    Walk walk(1, "0/3");
    for (const char *name : {"FAN", "PSU"}) {
        std::string request =
            properties_xml("<property><name>" + std::string(name) + "</name></property>");
        EXPECT_EQ(walk.run(walk_properties, request), DOVEX_VALIDATION_FAILED);
    }
    EXPECT_EQ(walk.error_message(), "Unknown Property Name PSU");
    // One message and no node are held at this point, so exactly one live string is allowed. If
    // the message about FAN had not been freed, there would be two.
    walk.expect_clean();

    Walk whole(10, "0/3");
    EXPECT_EQ(whole.run(walk_components, COMPONENTS("<component/>")), DOVEX_OK);
    // More than thirty errors are recorded in turn while the state keeps at most one node and one
    // message, so this run would expose a copy lost at any replacement.
    EXPECT_GT(whole.error_paths(), 30u);
    whole.expect_clean();
}

// ---- components ----

TEST(ComponentsList, Requests) {
    // The key of a component answers as unsupported, so a walk that reaches it ends there with
    // "name" as the error node. Its place in the request therefore decides how much is written
    // first: with properties in front of the key, the whole mode edit is in the output before the
    // walk fails. Reads of everything succeed and still leave an error node, such as "components",
    // because unsupported leaves met during an expansion are recorded without ending it.
    expect_cases(
        walk_components,
        {
            {"a component named by its key", 0, "0/3", COMPONENT("<name>0/3</name>"),
             DOVEX_UNSUPPORTED, "", "name", nullptr},
            {"state without operational state", 0, "0/3", COMPONENT("<state/>"), DOVEX_OK, "",
             nullptr, nullptr},
            {"an edit of config/name", 1, "0/3",
             COMPONENT("<name>0/3</name><config><name>0/3</name></config>"), DOVEX_UNSUPPORTED, "",
             "name", nullptr},
            {"config before the key", 1, "0/3",
             COMPONENT("<config><name>0/3</name></config><name>0/3</name>"), DOVEX_UNSUPPORTED, "",
             "name", nullptr},
            {"leafref refused", 1, "0/3",
             COMPONENT("<name>0/3</name><config><name>0/4</name></config>"),
             DOVEX_VALIDATION_FAILED, "", nullptr, nullptr},
            {"an edit without key", 1, "0/3", COMPONENT("<config/>"), DOVEX_LIST_KEY_ERROR, "",
             "name", nullptr},
            {"an edit naming state", 1, "0/3", COMPONENT("<state/><name>0/3</name>"),
             DOVEX_UNSUPPORTED, "", "state", nullptr},
            {"an add below the transceiver", 1, "0/3",
             COMPONENT("<transceiver xmlns='http://openconfig.net/yang/platform/transceiver'/>"
                       "<name>0/3</name>"),
             DOVEX_AUGMENT_ADD, "", "transceiver", nullptr},
            {"properties before the key", 1, "0/3",
             COMPONENT("<properties><property><name>LCMODE</name><config><value>M</value>"
                       "</config></property></properties><name>0/3</name>"),
             DOVEX_UNSUPPORTED,
             "lcmode-oc\n  slot-info-oc\n    lc-slot: 0_3\n    lcmode-type-oc: M\n", "name",
             nullptr},
            {"every component", 0, "0/3", COMPONENTS(""), DOVEX_OK, kSlot, "components", nullptr},
            {"a whole component", 10, "0/3", COMPONENT(""), DOVEX_OK, kSlotRunning.c_str(),
             "component", nullptr},
            {"components with a subtree deleted", 1, "0/3",
             "<components" NAMESPACES " " DELETE "><component><name>0/3</name></component>"
             "</components>",
             DOVEX_INVALID_ARGUMENTS, "", nullptr, nullptr},
        });
}

TEST(ComponentsList, UnmappedLeavesAreUnsupported) {
    for (const char *leaf : {"instant", "interval", "min-time", "max-time", "alarm-severity"}) {
        SCOPED_TRACE(leaf);
        Walk walk(10, "0/3");
        // The leaf name is known only at run time, so the request is joined by hand and not with
        // the COMPONENT macro.
        std::string request = std::string("<components" NAMESPACES "><component><state>") +
                              "<temperature><" + leaf + "/></temperature></state></component>" +
                              "</components>";
        EXPECT_EQ(hex(walk.run(walk_components, request)), hex(DOVEX_UNSUPPORTED));
        EXPECT_EQ(walk.error_node(), leaf);
        // The refused node still carries the kind of a leaf, so the refusal comes from a leaf that
        // was recognised and not from an unknown tag.
        EXPECT_EQ(tree_at(walk.in_, std::string("component/state/temperature/") + leaf)->kind,
                  uint32_t{YFW_KIND_LEAF});
        walk.expect_clean();
    }
}

// A childless state asks for every leaf below it: each answers as
// unsupported, and none of that ends the read.
TEST(ComponentsList, ChildlessStateIsWalkedWhole) {
    Walk walk(10, "0/3");
    ASSERT_EQ(walk.run(walk_components, COMPONENT("<state/>")), DOVEX_OK);
    EXPECT_EQ(walk.native(), "");
    // Eighteen leaves of state, ten of temperature and two of memory make 30. A leaf added to or
    // taken from these containers changes the number.
    EXPECT_EQ(walk.error_paths(), 30u);
    // The container the client asked for is what stays recorded, not the last leaf that answered.
    EXPECT_EQ(walk.error_node(), "state");
    // Although the request named nothing but state, the walk adds the component's key, so that the
    // answers can be told apart.
    const vorm_yfw_datatree *key = tree_at(walk.in_, "component/name");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key_mark, 1);
    walk.expect_clean();
}

// A content match makes the container's read whole. Every container the
// expansion reaches is expanded too, and what the expansion records does
// not replace the error that ended the read.
TEST(ComponentsList, ExpansionAfterAFailureKeepsItsError) {
    Walk walk(10, "0/3");
    EXPECT_EQ(hex(walk.run(walk_components, COMPONENT("<state><name>x</name></state>"))),
              hex(DOVEX_UNSUPPORTED));
    // The expansion records thirty more errors after this leaf failed, and "name" has to be what
    // is left when it ends.
    EXPECT_EQ(walk.error_node(), "name");
    // The leaf itself, then the eighteen state leaves, the ten of
    // temperature and the two of memory.
    EXPECT_EQ(walk.error_paths(), 31u);
    EXPECT_EQ(tree_at(walk.in_, "component/state/name")->kind, uint32_t{YFW_KIND_CONTENT_MATCH});
    EXPECT_EQ(walk.request_.state()->filter_bits, 0x10000u);
    walk.expect_clean();
}

// A read leaves of the filter word what its mask keeps: a content match
// met anywhere stays, the walk's own bits go, nested passes included.
TEST(ComponentsList, FilterWordKeepsWhatItsMaskKeeps) {
    // The two requests enter through different walkers, and both have to leave the word in the
    // same condition.
    for (const char *request :
         {COMPONENTS(""), PROPERTIES("<property><name>LCMODE</name></property>")}) {
        SCOPED_TRACE(request);
        Walk walk(10, "0/3");
        // Together these bits make 0x3000F. Of them just 0x10000 may survive the walk; the four
        // low bits and 0x20000 have to go.
        walk.request_.state()->filter_bits = 0x10007u | 0x20008u;
        // The second character tells the requests apart: "<properties" has a p there,
        // "<components" a c.
        walk.run(request[1] == 'p' ? walk_properties : walk_components, request);
        EXPECT_EQ(walk.request_.state()->filter_bits, 0x10000u);
    }
}

TEST(ComponentsList, LeafrefFailureLeavesTheHierarchy) {
    Walk walk(1, "0/3");
    EXPECT_EQ(
        walk.run(walk_components, COMPONENT("<name>0/3</name><config><name>0/4</name></config>")),
        DOVEX_VALIDATION_FAILED);
    // The refusal is logged once, even though the mismatch lies two levels below the root of the
    // walk.
    EXPECT_EQ(walk.count(YFW_LOG_ERROR, "leafref value check fail"), 1);
    EXPECT_EQ(yfw_session_hierarchy_depth(walk.request_.session()), 0u);
}

// ---- the type-specific containers and subcomponents ----

TEST(ComponentsSubtrees, TypeContainers) {
    // A read passes over foreign and unknown leaves, while an edit that adds them names the leaf
    // and fails. The edits end with the component's key, which is always unsupported, so an error
    // node of "name" means that the container before it was walked without an error. That is how
    // deleting a foreign leaf and deleting a whole storage container show up as accepted.
    expect_cases(
        walk_components,
        {
            {"foreign state leaf", 10, "0/3",
             COMPONENT("<cpu><state><x " AUGMENT ">1</x></state></cpu>"), DOVEX_OK, "", nullptr,
             nullptr},
            {"unknown state leaf", 10, "0/3", COMPONENT("<cpu><state><utilization/></state></cpu>"),
             DOVEX_OK, "", nullptr, nullptr},
            {"state without operational state", 0, "0/3", COMPONENT("<fan><state/></fan>"),
             DOVEX_OK, "", nullptr, nullptr},
            {"a whole fan", 10, "0/3", COMPONENT("<fan/>"), DOVEX_OK, "", nullptr, nullptr},
            {"foreign config leaf added", 1, "0/3",
             COMPONENT("<power-supply><config><x " AUGMENT ">1</x></config></power-supply>"
                       "<name>0/3</name>"),
             DOVEX_AUGMENT_ADD, "", "x", nullptr},
            // The walk goes on to the key, which every component edit ends at.
            {"foreign config leaf deleted", 1, "0/3",
             COMPONENT("<power-supply><config><x " AUGMENT " " DELETE "/></config>"
                       "</power-supply><name>0/3</name>"),
             DOVEX_UNSUPPORTED, "", "name", nullptr},
            {"unknown config leaf", 1, "0/3",
             COMPONENT("<fan><config><speed>3</speed></config></fan><name>0/3</name>"),
             DOVEX_UNSUPPORTED, "", "speed", nullptr},
            {"state edited", 1, "0/3", COMPONENT("<backplane><state/></backplane><name>0/3</name>"),
             DOVEX_UNSUPPORTED, "", "state", nullptr},
            {"deleted with a subtree", 1, "0/3",
             COMPONENT("<storage " DELETE "><config/></storage><name>0/3</name>"),
             DOVEX_INVALID_ARGUMENTS, "", nullptr, nullptr},
            {"deleted whole", 1, "0/3", COMPONENT("<storage " DELETE "/><name>0/3</name>"),
             DOVEX_UNSUPPORTED, "", "name", nullptr},
        });
}

TEST(ComponentsSubtrees, Subcomponents) {
// The second argument goes behind the subcomponents, inside the component. Edits use it for the
// component's own key, which reads can do without.
#define SUBCOMPONENT(inner, after) \
    COMPONENT("<subcomponents><subcomponent>" inner "</subcomponent></subcomponents>" after)
    // The key of a subcomponent is unsupported too, so reads that name it stop there. A key
    // without value is a selection in a read and gets that same answer, but in an edit it is a key
    // error, as are two keys in a read.
    expect_cases(
        walk_components,
        {
            {"named by its key", 0, "0/3", SUBCOMPONENT("<name>x</name>", ""), DOVEX_UNSUPPORTED,
             "", "name", nullptr},
            {"config before the key", 0, "0/3", SUBCOMPONENT("<config/><name>x</name>", ""),
             DOVEX_UNSUPPORTED, "", "name", nullptr},
            {"every subcomponent", 10, "0/3", COMPONENT("<subcomponents/>"), DOVEX_OK, "",
             "subcomponents", nullptr},
            {"state without operational state", 0, "0/3", SUBCOMPONENT("<state/>", ""), DOVEX_OK,
             "", nullptr, nullptr},
            {"two keys", 0, "0/3", SUBCOMPONENT("<name>x</name><name>y</name>", ""),
             DOVEX_LIST_KEY_ERROR, "", "name", nullptr},
            {"a key without value in an edit", 8, "0/3",
             SUBCOMPONENT("<name/>", "<name>0/3</name>"), DOVEX_LIST_KEY_ERROR, "", "name",
             nullptr},
            {"a key without value in a read", 0, "0/3", SUBCOMPONENT("<name/>", ""),
             DOVEX_UNSUPPORTED, "", "name", nullptr},
            {"foreign config leaf added", 1, "0/3",
             SUBCOMPONENT("<config><x " AUGMENT "/></config><name>x</name>", "<name>0/3</name>"),
             DOVEX_AUGMENT_ADD, "", "x", nullptr},
        });
#undef SUBCOMPONENT
}

TEST(ComponentsSubtrees, EverySubcomponentIsOneExpansion) {
    Walk walk(10, "0/3");
    ASSERT_EQ(walk.run(walk_components, COMPONENT("<subcomponents/>")), DOVEX_OK);
    // A second expansion of the same list would log the missing key again and raise the count of
    // recorded errors below.
    EXPECT_EQ(walk.count(YFW_LOG_ERROR, "No keys specified with a list node."), 1);
    // The key and the two name leaves.
    EXPECT_EQ(walk.error_paths(), 3u);
}

}  // namespace

// The property config handler answers with the skip status while the flag is set.
namespace {
// Starts out false, so tests that do not touch it see the container handler's usual answer.
bool property_config_skips = false;
}

SKIPPING_CONTAINER_HANDLER(
    ymap_ox_oc_transceiver_openconfigplatform_cont_lvla_components_property_config,
    ymap_ox_oc_transceiver_openconfigplatform_duck_map_container, property_config_skips)

namespace {

// In this module a container handler's skip status passes the container
// over: nothing below it is asked, the walk goes on with success, and in a
// replace the merge pass still runs. No config leaf writes the mode or
// removes the slot's key.
TEST(ComponentsProperty, ContainerHandlerMayPassItsContainerOver) {
    // Set just before the rows and cleared right after them. The checks in between do not leave
    // the test on a failure, so the reset is reached and later tests are not affected.
    property_config_skips = true;
    // Compare the replace row with the ordinary replace: again two entries are written, which
    // shows that both passes ran, but the first slot has no [remove] and neither entry has a mode,
    // since both come from the config leaves that were passed over.
    expect_cases(
        walk_properties,
        {
            {"edit", 1, "0/3",
             PROPERTIES("<property><name>LCMODE</name><config><value>M</value></config>"
                        "</property>"),
             DOVEX_OK, kEntryAndSlot, nullptr, nullptr},
            {"read", 0, "0/3", PROPERTIES("<property><name>LCMODE</name><config/></property>"),
             DOVEX_OK, kEntryAndSlot, nullptr, nullptr},
            {"replace", 1, "0/3",
             PROPERTIES("<property nc:operation='replace'><name>LCMODE</name>"
                        "<config><value>M</value></config></property>"),
             DOVEX_OK,
             "lcmode-oc\n"
             "  slot-info-oc\n    lc-slot: 0_3\n"
             "  slot-info-oc\n    lc-slot: 0_3\n",
             nullptr, nullptr},
        });
    property_config_skips = false;
}

}  // namespace
