// The framework's /components walker: what it hands to the mapping library
// for each component, what it refuses, and where the native results land.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"
#include "support/xml_tree.h"

namespace {

// Feeds XML requests through one walker entry point and judges it by the returned status, the
// error left in the request's state, the log of mapping calls and the native tree. The first group
// of tests binds a fake library whose behaviour is set through reset_, so the log shows what was
// handed over. The second group binds the real library and looks at the native entries alone.
// Which library is used is state outside the fixtures, so both of them unbind it again in
// TearDown.
const auto walk_components = ymap_ox_ocplatform_openconfigplatform_lvla_components;

// The default namespace declared here is inherited by elements without an xmlns of their own, so a
// bare <transceiver/> lands in the platform's namespace. The nc prefix must be declared here too,
// because the tests write nc:operation at many depths.
std::string components(const std::string &inner, const std::string &attributes = "") {
    return "<components xmlns='http://openconfig.net/yang/platform' "
           "xmlns:nc='urn:ietf:params:xml:ns:netconf:base:1.0' " +
           attributes + ">" + inner + "</components>";
}

// Attributes go on the component itself; most callers pass none, and the delete and replace tests
// put the operation there.
std::string component(const std::string &inner, const std::string &attributes = "") {
    return "<component " + attributes + ">" + inner + "</component>";
}

constexpr char kTransceiverNs[] = " xmlns='http://openconfig.net/yang/platform/transceiver'";
constexpr char kOtherNs[] = " xmlns='urn:example:other'";

// The transceiver of a component, in the transceiver namespace.
std::string transceiver(const std::string &inner) {
    return "<transceiver" + std::string(kTransceiverNs) + ">" + inner + "</transceiver>";
}

// Binds the stand-in library for each test and walks one request with it.
class ComponentsWalk : public ::testing::Test {
  protected:
    // RTLD_LOCAL keeps the fake's symbols out of the global scope, so a lookup through
    // dlopen(nullptr), as the second fixture does it, cannot find them.
    void SetUp() override {
        handle_ = dlopen(OCT_FAKE_MAPPING, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        calls_ = reinterpret_cast<const char *(*)()>(dlsym(handle_, "fake_calls"));
        // The arguments are the status to return, the component that gets it, and what the
        // transceiver delete and the properties entry add. In the last place the tests use 0 for
        // nothing, 1 for a normal entry, 2 for an entry that removes nothing and 3 for a copy of
        // the request's own tree.
        reset_ = reinterpret_cast<void (*)(uint32_t, const char *, int, int)>(
            dlsym(handle_, "fake_reset"));
        // Also empties the call log, so a test starts from "" whatever ran before it.
        reset_(DOVEX_OK, nullptr, 1, 1);
        yfw_platform_bind_library(handle_);
    }
    void TearDown() override {
        // Unbinding comes before dlclose, otherwise the walker would be left with a handle to a
        // closed library. The null check matters because gtest runs TearDown even when the ASSERT
        // in SetUp has failed.
        yfw_platform_bind_library(nullptr);
        if (handle_) dlclose(handle_);
    }

    // Replaces the previous request, so pointers taken from state(), error_node() or native_
    // before this call must not be used after it. The call log is not cleared here: a test that
    // walks twice calls reset_ in between, or reads one log for both walks.
    dovex walk(uint32_t code, const std::string &xml) {
        request_ = std::make_unique<Request>(code);
        native_ = request_->output();
        return walk_components(request_->ctx(), request_->input(xml), native_);
    }
    std::string calls() const { return calls_(); }
    std::string native() const { return tree_text(native_); }
    yfw_map_state *state() { return request_->state(); }
    // Null when the walk recorded no node, which the key delete test relies on.
    const char *error_node() { return state()->error_node; }

    void *handle_ = nullptr;
    const char *(*calls_)() = nullptr;
    void (*reset_)(uint32_t, const char *, int, int) = nullptr;
    // Kept after the walk so that its state, session and output can still be inspected.
    std::unique_ptr<Request> request_;
    vorm_yfw_datatree *native_ = nullptr;
};

TEST_F(ComponentsWalk, ReadOfEverythingOrOfOneWholeComponentAsksForBothChildless) {
    struct Case {
        const char *request;
        const char *component;
    } cases[] = {
        {"", ""},
        {"<component><name>0/3</name></component>", "0/3"},
    };
    for (const Case &c : cases) {
        reset_(DOVEX_OK, nullptr, 1, 1);
        ASSERT_EQ(walk(YFW_REQ_GET, components(c.request)), DOVEX_OK) << c.request;
        std::string name = c.component;
        // The first call made for a component logs mode 0, and a later call for the same component
        // logs "mode 7 dirty": calls within one component share their walk state. A read of
        // everything looks the same, with an empty component name.
        EXPECT_EQ(calls(), "transceiver [" + name + "] mode 0: transceiver\nproperties [" + name +
                               "] mode 7 dirty: properties\n");
    }
}

// Once a component holds anything besides its key, it is no longer a read of the whole component.
// Here the transceiver's own filter goes through unchanged, properties is not called because it
// was not asked for, and state and config are dropped without an error.
TEST_F(ComponentsWalk, ReadHandsOnWhatIsAskedAndOtherChildrenSelectNothing) {
    std::string request = component(
        "<name>0/0-Optics0/0/0/1</name><state><type/></state>"
        "<transceiver" +
        std::string(kTransceiverNs) +
        "><state><present/></state></transceiver>"
        "<config/>");
    ASSERT_EQ(walk(YFW_REQ_GET, components(request)), DOVEX_OK);
    EXPECT_EQ(calls(), "transceiver [0/0-Optics0/0/0/1] mode 0: transceiver(state(present))\n");

    reset_(DOVEX_OK, nullptr, 1, 1);
    ASSERT_EQ(walk(YFW_REQ_GET, components(component("<name>0/1</name><state/>"))), DOVEX_OK);
    ASSERT_EQ(walk(YFW_REQ_GET, components("<other/>")), DOVEX_OK);
    // Covers both walks since the last reset_. A lone <state/> beside the key, or an unknown child
    // of components, must not be mistaken for an empty request, which would read everything.
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(native(), "");
}

// A read skips foreign elements and still succeeds, while an edit with the same elements is
// refused in EditRefusals. The second case also shows that a component with just a foreign name is
// not taken for a read of a whole component.
TEST_F(ComponentsWalk, ElementsOfAnotherNamespaceSelectNothingInARead) {
    std::string other(kOtherNs);
    const std::string cases[] = {
        "<component" + other + "><name>0/1</name></component>",
        component("<name" + other + ">0/1</name>"),
        component("<name>0/1</name><transceiver/>"),  // the platform's namespace
        component("<name>0/1</name><properties" + std::string(kTransceiverNs) + "/>"),
    };
    for (const std::string &request : cases) {
        reset_(DOVEX_OK, nullptr, 1, 1);
        EXPECT_EQ(walk(YFW_REQ_GET, components(request)), DOVEX_OK) << request;
        EXPECT_EQ(calls(), "") << request;
        EXPECT_EQ(native(), "") << request;
    }
}

TEST_F(ComponentsWalk, EachComponentIsMappedIntoItsOwnTreeAndAppendedInOrder) {
    std::string request =
        component("<name>0/1</name><properties/>") + component("<name>0/2</name><properties/>");
    ASSERT_EQ(walk(YFW_REQ_GET, components(request)), DOVEX_OK);
    // The second component's walk state, error and current list node are
    // those of a fresh request.
    EXPECT_EQ(calls(),
              "properties [0/1] mode 0: properties\n"
              "properties [0/2] mode 0: properties\n");
    // The two trees share one lcmode-oc container, and their slot-info-oc entries stay apart
    // because their keys differ.
    EXPECT_EQ(native(),
              "lcmode-oc\n"
              "  slot-info-oc\n"
              "    lc-slot: 0/1\n"
              "  slot-info-oc\n"
              "    lc-slot: 0/2\n");
    EXPECT_EQ(state()->current_list_node, nullptr);
}

// The third component repeats key 0/1, so its content goes into the first entry: state is already
// there and config is added behind it, although the request names config first. Entry 0/2
// therefore stays second. The last two components have no name, which a read accepts, and they
// join each other.
TEST_F(ComponentsWalk, AnEntryOfKeysAlreadyThereJoinsTheFirstAndKeepsItsPlace) {
    std::string request = component("<name>0/1</name>" + transceiver("<state/>")) +
                          component("<name>0/2</name>" + transceiver("<state/>")) +
                          component("<name>0/1</name>" + transceiver("<config/><state/>")) +
                          component(transceiver("<state/>")) + component(transceiver("<config/>"));
    ASSERT_EQ(walk(YFW_REQ_GET, components(request)), DOVEX_OK);
    // Entries without a key value are alike: they stand for the same entries.
    EXPECT_EQ(native(),
              "transceivers\n"
              "  transceiver\n"
              "    ifname: 0/1\n"
              "    state\n"
              "    config\n"
              "  transceiver\n"
              "    ifname: 0/2\n"
              "    state\n"
              "  transceiver\n"
              "    ifname\n"
              "    state\n"
              "    config\n");
}

// Each component's native tree, as the properties entry copies it, joins
// the request so that it means what the trees meant one after the other.
TEST_F(ComponentsWalk, JoinedTreesMeanWhatTheyMeantInOrder) {
    auto outline = reinterpret_cast<const char *(*)(const vorm_yfw_datatree *)>(
        dlsym(handle_, "fake_outline"));
    // The keys act and P are the same in every tree built from this text, so the outer entries
    // join and the cases differ in their lanes alone.
    constexpr char kLanes[] =
        "<interface-configurations><interface-configuration><active>act</active>"
        "<interface-name>P</interface-name><optics><optics-lanes>%s</optics-lanes></optics>"
        "</interface-configuration></interface-configurations>";
    auto lanes = [&](const std::string &inner) {
        std::string text = kLanes;
        // The placeholder is cut out by position, two characters long, and is not a printf format,
        // so the inserted XML may hold any character.
        return text.replace(text.find("%s"), 2, inner);
    };
    // An empty op leaves the attribute out altogether, which gives a lane that is plain content.
    auto lane = [](const char *index, const std::string &inner, const char *op = "") {
        std::string attribute = *op ? std::string(" nc:operation='") + op + "'" : "";
        return "<optics-lane" + attribute + "><index>" + index + "</index>" + inner +
               "</optics-lane>";
    };
    // A key element without a value stands for every entry of the list, so this one element
    // removes all lanes.
    const std::string every_lane_removed =
        "<optics-lane nc:operation='remove'><index/></optics-lane>";
    // In the outlines a number after "!" is the operation on the node: 1 for replace, 3 for delete
    // and 4 for remove. A node without it is plain content.
    const std::string lanes_of =
        "interface-configurations(interface-configuration(active=act,"
        "interface-name=P,optics(optics-lanes(%s))))";
    auto joined_lanes = [&](const std::string &inner) {
        std::string text = lanes_of;
        return text.replace(text.find("%s"), 2, inner);
    };
    // Lanes 1 to 9, enough for a key index, then the removal of every lane.
    std::string nine, nine_left;
    for (const char *index : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        nine += lane(index, "<description>a</description>");
        // Lanes 5 and 7 are left out because the later trees of that case write them again. Their
        // old entries are then taken out from before the removal and new ones are appended behind
        // it, while the other seven keep their place.
        if (*index != '5' && *index != '7')
            nine_left += std::string("optics-lane(index=") + index + ",description=a),";
    }
    // Order carries the meaning in these cases. When a tree already holds lane 1 followed by the
    // removal of every lane, a later lane 1 must come after that removal, or its new description
    // would be removed as well. When the removal arrives in a later tree instead, the entries
    // before it are dropped and the removal alone remains.
    struct Case {
        const char *what;
        std::vector<std::string> trees;  // one component's native tree each
        std::string joined;
    } cases[] = {
        {"content after a removal is a replace of that content alone",
         {lanes(lane("1", "<description>old</description><mode>m</mode>")),
          lanes(lane("1", "", "remove")), lanes(lane("1", "<description>new</description>"))},
         joined_lanes("optics-lane!1(index=1,description=new)")},
        {"keys and removals after a removal leave it a removal",
         {lanes(lane("1", "", "remove")), lanes(lane("1", "<description nc:operation='remove'/>"))},
         joined_lanes("optics-lane!4(index=1)")},
        {"a removal through the key stays a removal after the key alone",
         {"<lcmode-oc><slot-info-oc><lc-slot nc:operation='remove'>0_1</lc-slot>"
          "<lcmode-type-oc nc:operation='remove'/></slot-info-oc></lcmode-oc>",
          "<lcmode-oc><slot-info-oc><lc-slot>0_1</lc-slot></slot-info-oc></lcmode-oc>"},
         "lcmode-oc(slot-info-oc(lc-slot!4=0_1,lcmode-type-oc!4))"},
        {"a removal erases the content before it",
         {lanes(lane("1", "<description>old</description>")), lanes(lane("1", "", "remove"))},
         joined_lanes("optics-lane!4(index=1)")},
        {"a replace joined by content holds both, later values winning",
         {lanes(lane("1", "<description>a</description><mode>m</mode>", "replace")),
          lanes(lane("1", "<description>b</description>"))},
         joined_lanes("optics-lane!1(index=1,description=b,mode=m)")},
        {"a later replace holds only its own content",
         {lanes(lane("1", "<description>a</description>")),
          lanes(lane("1", "<mode>m</mode>", "replace"))},
         joined_lanes("optics-lane!1(index=1,mode=m)")},
        {"an entry that a removal of every entry erased is not joined by a later one",
         {lanes(lane("1", "<description>a</description>") + every_lane_removed),
          lanes(lane("1", "<description>b</description>"))},
         joined_lanes("optics-lane!4(index),optics-lane(index=1,description=b)")},
        {"entries found by key after erased ones were taken out",
         {lanes(nine + every_lane_removed), lanes(lane("5", "<description>b</description>")),
          lanes(lane("7", "<description>c</description>"))},
         joined_lanes(nine_left + "optics-lane!4(index),optics-lane(index=5,description=b)," +
                      "optics-lane(index=7,description=c)")},
        {"a removal of every entry erases the entries that came before it",
         {lanes("<optics-lane><index/></optics-lane>"),
          lanes(lane("2", "<description>a</description>")), lanes(every_lane_removed)},
         joined_lanes("optics-lane!4(index)")},
        {"a leaf written after its removal is written",
         {"<transceivers><fec nc:operation='remove'/></transceivers>",
          "<transceivers><fec>on</fec></transceivers>"},
         "transceivers(fec=on)"},
    };
    for (const Case &c : cases) {
        // The 3 makes the properties entry copy the tree it is given, so a case decides exactly
        // which native trees meet.
        reset_(DOVEX_OK, nullptr, 1, 3);
        std::string request;
        // Tree i becomes the properties of component 0/i, so a case with three trees is one edit
        // of three components, joined in the order of the list.
        for (size_t i = 0; i < c.trees.size(); ++i)
            request += component("<name>0/" + std::to_string(i) + "</name><properties>" +
                                 c.trees[i] + "</properties>");
        ASSERT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK) << c.what;
        std::string joined;
        // The outlines of the top-level children are strung together with commas, so an unexpected
        // second root would show up in the comparison.
        for (uint32_t i = 0; i < native_->child_count; ++i)
            joined += std::string(i ? "," : "") + outline(&native_->children[i]);
        EXPECT_EQ(joined, c.joined) << c.what;
    }
}

// A refusal must name the offending element and come before any mapping call. The create case
// shows that this holds for the whole component: its key is valid and the bad operation sits two
// levels down, yet nothing has been logged. A foreign name is reported as unsupported and not as a
// missing key.
TEST_F(ComponentsWalk, EditRefusals) {
    struct Case {
        const char *why;
        std::string request;
        dovex status;
        const char *error_node;
    } cases[] = {
        {"no key", component("<properties/>"), DOVEX_LIST_KEY_ERROR, "name"},
        {"key without value", component("<name/><properties/>"), DOVEX_LIST_KEY_ERROR, "name"},
        {"two keys", component("<name>0/1</name><name>0/2</name>"), DOVEX_LIST_KEY_ERROR, "name"},
        {"replace of a component", component("<name>0/1</name>", "nc:operation='replace'"),
         DOVEX_UNSUPPORTED, "component"},
        {"create deep inside",
         component("<name>0/1</name><properties><property nc:operation='create'/></properties>"),
         DOVEX_UNSUPPORTED, "property"},
        {"component state", component("<name>0/1</name><state><type>x</type></state>"),
         DOVEX_UNSUPPORTED, "state"},
        {"config/name other than the key",
         component("<name>0/1</name><config><name>0/2</name></config>"), DOVEX_UNSUPPORTED, "name"},
        {"other config leaf",
         component("<name>0/1</name><config><description>x</description></config>"),
         DOVEX_UNSUPPORTED, "description"},
        {"other child of components", "<interfaces/>", DOVEX_UNSUPPORTED, "interfaces"},
        {"component of another namespace",
         "<component" + std::string(kOtherNs) + "><name>0/1</name></component>", DOVEX_UNSUPPORTED,
         "component"},
        {"name of another namespace",
         component("<name" + std::string(kOtherNs) + ">0/1</name><properties/>"), DOVEX_UNSUPPORTED,
         "name"},
        {"transceiver of another namespace", component("<name>0/1</name><transceiver/>"),
         DOVEX_UNSUPPORTED, "transceiver"},
        {"properties of another namespace",
         component("<name>0/1</name><properties" + std::string(kOtherNs) + "/>"), DOVEX_UNSUPPORTED,
         "properties"},
        {"config of another namespace",
         component("<name>0/1</name><config" + std::string(kOtherNs) + "/>"), DOVEX_UNSUPPORTED,
         "config"},
    };
    for (const Case &c : cases) {
        reset_(DOVEX_OK, nullptr, 1, 1);
        EXPECT_EQ(walk(YFW_REQ_EDIT, components(c.request)), c.status) << c.why;
        EXPECT_STREQ(error_node(), c.error_node) << c.why;
        EXPECT_EQ(calls(), "") << c.why;
    }
    // Stands outside the table because the operation is on components itself, which the table's
    // requests cannot express.
    EXPECT_EQ(
        walk(YFW_REQ_EDIT, components(component("<name>0/1</name>"), "nc:operation='delete'")),
        DOVEX_UNSUPPORTED);
    EXPECT_STREQ(error_node(), "components");
}

// The second case deletes the component as well, and the operation on the key still decides the
// status. Unlike the refusals above, this error leaves the node null and goes through the
// session's error path, exactly once per walk.
TEST_F(ComponentsWalk, DeleteOfTheKeyIsTheKeyDeleteStatus) {
    const std::string cases[] = {
        component("<name nc:operation='delete'>0/1</name><properties/>"),
        component("<name nc:operation='remove'>0/1</name>", "nc:operation='delete'"),
    };
    for (const std::string &request : cases) {
        reset_(DOVEX_OK, nullptr, 1, 1);
        EXPECT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_KEY_DELETE) << request;
        EXPECT_STREQ(state()->error_message, "The key node should not have delete operation.");
        EXPECT_EQ(error_node(), nullptr) << request;
        EXPECT_EQ(yfw_session_error_path_calls(request_->session()), 1u) << request;
        EXPECT_EQ(calls(), "") << request;
    }
}

TEST_F(ComponentsWalk, ConfigNameEqualToTheKeyIsAccepted) {
    std::string request = component(
        "<name>0/1</name><config><name>0/1</name></config>"
        "<properties><property><name>LCMODE</name></property>"
        "</properties>");
    ASSERT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
    // The config element is checked against the key and then dropped: it causes no call of its own
    // and does not appear in what properties receives.
    EXPECT_EQ(calls(), "properties [0/1] mode 0: properties(property(name=LCMODE))\n");
}

// Channel 2 loses its config on the way and arrives as its key plus the delete mark, while channel
// 3 beside it keeps its full content.
TEST_F(ComponentsWalk, DeletedListEntryIsHandedOnWithItsKeyAlone) {
    std::string request = component(
        "<name>0/0-Optics0/0/0/1</name><transceiver" + std::string(kTransceiverNs) +
        "><physical-channels><channel nc:operation='delete'><index>2</index>"
        "<config><description>gone</description></config></channel>"
        "<channel><index>3</index><config><description>kept</description></config></channel>"
        "</physical-channels></transceiver>");
    ASSERT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
    EXPECT_EQ(calls(),
              "transceiver [0/0-Optics0/0/0/1] mode 0: transceiver(physical-channels("
              "channel!3(index=2),channel(index=3,config(description=kept))))\n");
}

// The <state/> inside the transceiver has no effect, because deleting the component covers
// everything below it. The operation on the component is passed down to the childless nodes, so
// delete shows as !3 here and remove as !4 further below.
TEST_F(ComponentsWalk, DeletedComponentGetsTheTransceiverDeleteThenBothChildlessDeletes) {
    std::string request = component("<name>0/0-Optics0/0/0/1</name><transceiver" +
                                        std::string(kTransceiverNs) + "><state/></transceiver>",
                                    "nc:operation='delete'");
    ASSERT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
    EXPECT_EQ(calls(),
              "delete [0/0-Optics0/0/0/1] mode 0: component!3(name=0/0-Optics0/0/0/1)\n"
              "transceiver [0/0-Optics0/0/0/1] mode 7 dirty: transceiver!3\n"
              "properties [0/0-Optics0/0/0/1] mode 7 dirty: properties!3\n");

    // A transceiver delete that adds nothing is not followed by the
    // transceiver's own; a delete that removes nothing at all is refused.
    reset_(DOVEX_OK, nullptr, 0, 1);
    ASSERT_EQ(
        walk(YFW_REQ_EDIT, components(component("<name>0/4</name>", "nc:operation='remove'"))),
        DOVEX_OK);
    EXPECT_EQ(calls(),
              "delete [0/4] mode 0: component!4(name=0/4)\n"
              "properties [0/4] mode 7 dirty: properties!4\n");
    // The transceiver delete adds nothing in both rounds, so the outcome rests on properties. With
    // 0 it adds nothing and with 2 it adds an entry that is no removal; either way nothing would
    // be deleted, and the error names the component.
    for (int adds : {0, 2}) {
        reset_(DOVEX_OK, nullptr, 0, adds);
        EXPECT_EQ(
            walk(YFW_REQ_EDIT, components(component("<name>0/4</name>", "nc:operation='delete'"))),
            DOVEX_UNSUPPORTED);
        EXPECT_STREQ(error_node(), "component");
    }
}

TEST_F(ComponentsWalk, DeleteOfPropertiesThatRemovesNothingIsRefused) {
    std::string request = component("<name>0/4</name><properties nc:operation='delete'/>");
    for (int adds : {0, 2}) {  // nothing, or an entry that nothing removes
        reset_(DOVEX_OK, nullptr, 1, adds);
        EXPECT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_UNSUPPORTED) << adds;
        EXPECT_STREQ(error_node(), "properties");
    }
    // The same request passes once the properties entry adds a removal, so the refusal depends on
    // the native result and not on the request.
    reset_(DOVEX_OK, nullptr, 1, 1);
    EXPECT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
}

// Only 0/2 is set to fail. The tree of 0/1 was appended before that and is not rolled back, 0/2
// adds nothing, and 0/3 would show up below if the walk had gone on.
TEST_F(ComponentsWalk, FirstFailureEndsTheWalkWithItsErrorAndNothingOfItsComponentIsKept) {
    reset_(DOVEX_VALIDATION_FAILED, "0/2", 1, 1);
    std::string request = component("<name>0/1</name><properties/>") +
                          component("<name>0/2</name><properties/>") +
                          component("<name>0/3</name><properties/>");
    EXPECT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_VALIDATION_FAILED);
    // No element of the request has this name, so the walker has not overwritten the error with
    // one of its own.
    EXPECT_STREQ(error_node(), "left over");
    EXPECT_EQ(native(),
              "lcmode-oc\n"
              "  slot-info-oc\n"
              "    lc-slot: 0/1\n");
}

TEST_F(ComponentsWalk, ComponentNameMustFitTheMappingState) {
    // YFW_NAME_SIZE counts the terminating null, so a name of one character less is the longest
    // that fits. A name of the full size is refused, not cut short, and no mapping call is made
    // for it.
    std::string longest(YFW_NAME_SIZE - 1, 'c');
    ASSERT_EQ(walk(YFW_REQ_GET, components(component("<name>" + longest + "</name>"))), DOVEX_OK);
    EXPECT_EQ(state()->component_name, longest);

    reset_(DOVEX_OK, nullptr, 1, 1);
    std::string too_long(YFW_NAME_SIZE, 'c');
    EXPECT_EQ(walk(YFW_REQ_GET, components(component("<name>" + too_long + "</name>"))),
              DOVEX_VALUE_NOT_ALLOWED);
    EXPECT_STREQ(state()->error_message, "component name too long");
    EXPECT_EQ(calls(), "");
}

TEST_F(ComponentsWalk, WithoutALibraryEveryComponentIsRefused) {
    yfw_platform_bind_library(nullptr);
    // An empty request reads everything, and transceiver is the first child asked for, so it is
    // the one named in the error.
    EXPECT_EQ(walk(YFW_REQ_GET, components("")), DOVEX_UNSUPPORTED);
    EXPECT_STREQ(error_node(), "transceiver");
}

// The same walker with the real library, found among the loaded objects.
class ComponentsWalkWithTheLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // A null file name gives a handle for the program itself and the libraries loaded with it,
        // so the mapping library must already be loaded with the test program.
        loaded_ = dlopen(nullptr, RTLD_NOW);
        yfw_platform_bind_library(loaded_);
    }
    void TearDown() override {
        yfw_platform_bind_library(nullptr);
        dlclose(loaded_);
    }

    // The request belongs to the test, which must keep it alive while it looks at the returned
    // tree. The status is checked with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    const vorm_yfw_datatree *walk(Request &r, const std::string &request) {
        vorm_yfw_datatree *native = r.output();
        EXPECT_EQ(walk_components(r.ctx(), r.input(components(request)), native), DOVEX_OK);
        return native;
    }

    void *loaded_ = nullptr;
};

TEST_F(ComponentsWalkWithTheLibrary, TwoTransceiversGiveTheirNativeEntriesOnceEach) {
    // The library walks a whole transceiver twice, and each walk adds the
    // interface configuration of the port: the entries of one port join.
    Request r(YFW_REQ_GET_CONFIG);
    const vorm_yfw_datatree *native =
        walk(r, component("<name>0/0-Optics0/0/0/1</name>" + transceiver("")) +
                    component("<name>0/1-Optics0/1/0/2</name>" + transceiver("")));
    const vorm_yfw_datatree *configurations = tree_at(native, "interface-configurations");
    ASSERT_NE(configurations, nullptr);
    // Two ports, each walked twice, would give four entries if those with equal keys were not
    // joined.
    ASSERT_EQ(configurations->child_count, 2u);
    // The interface name is the part of the component name after the dash: 0/0-Optics0/0/0/1 gives
    // Optics0/0/0/1.
    EXPECT_STREQ(tree_at(configurations, "interface-configuration[0]/interface-name")->value,
                 "Optics0/0/0/1");
    EXPECT_STREQ(tree_at(configurations, "interface-configuration[1]/interface-name")->value,
                 "Optics0/1/0/2");
    EXPECT_EQ(tree_at(native, "transceivers")->child_count, 2u);
    // The ifname keeps the whole component name but has its slashes turned into underscores.
    EXPECT_STREQ(tree_at(native, "transceivers/transceiver[1]/ifname")->value, "0_1-Optics0_1_0_2");
}

TEST_F(ComponentsWalkWithTheLibrary, DeletedTransceiverRemovesEachNativeEntryOnce) {
    // The transceiver delete and the transceiver's own delete name the same
    // interface configuration and terminal-device transceiver.
    Request r(YFW_REQ_EDIT);
    const vorm_yfw_datatree *native =
        walk(r, component("<name>0/0-Optics0/0/0/0</name>", "nc:operation='delete'"));
    ASSERT_EQ(tree_at(native, "interface-configurations")->child_count, 1u);
    const vorm_yfw_datatree *lanes =
        tree_at(native, "interface-configurations/interface-configuration/optics/optics-lanes");
    ASSERT_NE(lanes, nullptr);
    // Twelve lanes by index, then the one entry without its key that stands
    // for every lane.
    ASSERT_EQ(lanes->child_count, 13u) << tree_text(lanes);
    // Child i holds lane i + 1, so the indexes run from "1" to "12" in order.
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_STREQ(tree_at(&lanes->children[i], "index")->value, std::to_string(i + 1).c_str());
    const vorm_yfw_datatree *every_lane = &lanes->children[12];
    // The index node is present but has no value, the same shape as a removal of every lane in the
    // joined trees above.
    EXPECT_EQ(tree_at(every_lane, "index")->value, nullptr);
    EXPECT_TRUE(yfw_map_is_request_delete(every_lane));
    EXPECT_EQ(tree_at(native, "transceivers")->child_count, 1u);
}

}  // namespace
