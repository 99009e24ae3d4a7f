// Adding paths to trees and finding list entries: current entries, the path
// prefix below an entry, value and operation rules, key indexes, fault
// injection and pointers that follow moved arrays.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/xml_tree.h"

namespace {

constexpr char kPlatformNs[] = "http://openconfig.net/yang/platform";
constexpr char kTransceiverNs[] = "http://openconfig.net/yang/platform/transceiver";
constexpr char kChannel[] = "/components/component/transceiver/physical-channels/channel";
constexpr char kChannelIndex[] =
    "/components/component/transceiver/physical-channels/channel/index";

std::string numbered(const char *stem, int i) {
    std::string text = stem;
    text += std::to_string(i);
    return text;
}

class PathTest : public ::testing::Test {
  protected:
    dovex add(const char *path, const char *value = nullptr, int list_entry = 0) {
        return add_below(out, path, value, list_entry);
    }
    dovex add_below(vorm_yfw_datatree *parent, const char *path, const char *value = nullptr,
                    int list_entry = 0, vorm_yfw_datatree **created = nullptr) {
        return yfw_map_datatree_add_path_flagged(ctx(), parent, path, kPlatformNs, value, nullptr,
                                                 created, list_entry, 0);
    }
    // A component found or made by its name, as a list handler does it.
    vorm_yfw_datatree *component(const char *name) {
        vorm_yfw_datatree *entry = nullptr;
        EXPECT_EQ(yfw_map_search_or_add_list(ctx(), out, &entry, "/components/component", name,
                                             "name", kPlatformNs),
                  DOVEX_OK);
        return entry;
    }
    // A new channel below a component, added the way the lane handlers do.
    void add_channel(vorm_yfw_datatree *entry, const char *index) {
        yfw_map_copy_trim_path_list_ctx(ctx(), "/components/component");
        EXPECT_EQ(yfw_map_datatree_add_path_flagged(ctx(), entry, kChannel, kTransceiverNs, nullptr,
                                                    nullptr, &state()->current_list_node, 1, 0x20),
                  DOVEX_OK);
        yfw_map_free_trim_path_list_ctx(ctx());
        add(kChannelIndex, index);
    }
    std::string text() { return tree_text(out); }
    yfw_map_ctx *ctx() { return request.ctx(); }
    yfw_map_state *state() { return request.state(); }

    Request request{YFW_REQ_GET};
    vorm_yfw_datatree *out = request.output();
};

TEST_F(PathTest, AddingAPathTwiceGivesOneNodeWithTheLaterValue) {
    ASSERT_EQ(add("/components/component/name", "A"), DOVEX_OK);
    ASSERT_EQ(add("/components/component/state/type", "PORT"), DOVEX_OK);
    ASSERT_EQ(add("/components/component/state/type", "LINECARD"), DOVEX_OK);
    EXPECT_EQ(text(),
              "components\n"
              "  component\n"
              "    name: A\n"
              "    state\n"
              "      type: LINECARD\n");
}

TEST_F(PathTest, ListEntryFlagStartsANewCurrentEntryButMeansNothingOnALeaf) {
    add("/components/component", nullptr, 1);
    add("/components/component/name", "A", 1);
    add("/components/component", nullptr, 1);
    add("/components/component/name", "B", 1);
    add("/components/component/state/type", "PORT");
    EXPECT_EQ(text(),
              "components\n"
              "  component\n"
              "    name: A\n"
              "  component\n"
              "    name: B\n"
              "    state\n"
              "      type: PORT\n");
}

TEST_F(PathTest, EachParentKeepsItsOwnCurrentEntry) {
    add_channel(component("A"), "1");
    add_channel(component("B"), "2");
    vorm_yfw_datatree *found = nullptr;
    ASSERT_EQ(
        yfw_map_search_list(ctx(), out, &found, "/components/component", "A", "name", kPlatformNs),
        DOVEX_OK);
    // A's leaves and its channel's land below A, although B's channel was made last.
    add("/components/component/transceiver/state/present", "PRESENT");
    add("/components/component/transceiver/physical-channels/channel/state/output-frequency",
        "700");
    EXPECT_EQ(text(),
              "components\n"
              "  component\n"
              "    name: A\n"
              "    transceiver\n"
              "      physical-channels\n"
              "        channel\n"
              "          index: 1\n"
              "          state\n"
              "            output-frequency: 700\n"
              "      state\n"
              "        present: PRESENT\n"
              "  component\n"
              "    name: B\n"
              "    transceiver\n"
              "      physical-channels\n"
              "        channel\n"
              "          index: 2\n");
}

TEST_F(PathTest, PathPrefixComesOffBelowAnEntryButNotBelowTheRoot) {
    add_channel(component("A"), "1");
    vorm_yfw_datatree *channel = state()->current_list_node;
    yfw_map_copy_trim_path_list_ctx(ctx(), kChannel);
    ASSERT_STREQ(yfw_session_trim_path(request.session()), kChannel);
    add_below(channel,
              "/oc-platform:components/oc-platform:component/transceiver/physical-channels/channel"
              "/state/output-power/instant",
              "3.55");
    add_below(channel, "description", "lane");
    add("/components/component/transceiver/physical-channels/channel/state/output-frequency",
        "700");
    yfw_map_free_trim_path_list_ctx(ctx());
    EXPECT_EQ(yfw_session_trim_path(request.session()), nullptr);
    EXPECT_EQ(text(),
              "components\n"
              "  component\n"
              "    name: A\n"
              "    transceiver\n"
              "      physical-channels\n"
              "        channel\n"
              "          index: 1\n"
              "          state\n"
              "            output-power\n"
              "              instant: 3.55\n"
              "            output-frequency: 700\n"
              "          description: lane\n");
}

TEST_F(PathTest, AnAddWithoutValueKeepsAKeyButClearsAnyOtherLeaf) {
    add("/components/component/name", "A");
    add("/components/component/state/type", "PORT");
    add("/components/component/name");
    add("/components/component/name", "");
    add("/components/component/state/type", "");
    EXPECT_EQ(text(),
              "components\n"
              "  component\n"
              "    name: A\n"
              "    state\n"
              "      type\n");
    const vorm_yfw_datatree *type = tree_at(out, "components/component/state/type");
    EXPECT_FALSE(type->flags & YFW_F_HAS_VALUE);
    EXPECT_TRUE(tree_at(out, "components/component/name")->flags & YFW_F_KEY);
}

TEST(AddPath, OperationComesFromTheSourceUnlessALeafIsWritten) {
    struct Case {
        const char *path;
        const char *value;
        bool with_source;
        uint32_t expected;
    };
    const Case cases[] = {
        {"/interface-configurations/interface-configuration/description", nullptr, true,
         YFW_OP_REMOVE},
        {"/interface-configurations/interface-configuration/description", "lane", true,
         YFW_OP_NONE},
        {"/interface-configurations/interface-configuration/interface-name", "Optics0/0/0/1", true,
         YFW_OP_REMOVE},
        {"/interface-configurations/interface-configuration", nullptr, true, YFW_OP_REMOVE},
        {"/interface-configurations/interface-configuration/description", nullptr, false,
         YFW_OP_NONE},
    };
    Request request(YFW_REQ_EDIT);
    vorm_yfw_datatree *source = request.input("<description/>");
    yfw_node_set_op(source, YFW_OP_REMOVE);
    vorm_yfw_datatree *native = request.output();
    for (const Case &c : cases) {
        vorm_yfw_datatree *node = nullptr;
        ASSERT_EQ(yfw_map_datatree_add_path_flagged(request.ctx(), native, c.path, "urn:x", c.value,
                                                    c.with_source ? source : nullptr, &node, 0, 1),
                  DOVEX_OK);
        EXPECT_EQ(node->op, c.expected) << c.path << " " << (c.value ? c.value : "(none)");
    }
}

TEST_F(PathTest, RefusesMissingArgumentsWithoutTouchingTheTree) {
    add("/components/component/name", "A");
    std::string before = text();
    uint32_t adds = yfw_adds_made();
    EXPECT_EQ(yfw_map_datatree_add_path_flagged(nullptr, out, "/a", nullptr, nullptr, nullptr,
                                                nullptr, 0, 0),
              DOVEX_INVALID_ARGUMENTS);
    EXPECT_EQ(add_below(nullptr, "/a"), DOVEX_INVALID_ARGUMENTS);
    EXPECT_EQ(add(nullptr), DOVEX_INVALID_ARGUMENTS);
    EXPECT_EQ(add("//"), DOVEX_INVALID_ARGUMENTS);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(yfw_adds_made(), adds);
}

TEST_F(PathTest, ANodeThatCountsChildrenWithoutAnArrayGetsOneOfItsOwn) {
    vorm_yfw_datatree *entry = request.input("<component xmlns=\"urn:x\"/>");
    entry->child_count = 2;  // as a framework may hand over a node it lost the children of
    ASSERT_EQ(add_below(entry, "name", "A"), DOVEX_OK);
    ASSERT_EQ(entry->child_count, 1u);
    EXPECT_STREQ(entry->children[0].tag, "name");
    EXPECT_STREQ(entry->children[0].value, "A");
}

TEST_F(PathTest, PointersIntoAGrowingArrayFollowIt) {
    add("/components/component", nullptr, 1);
    add("/components/component/name", "C0");
    vorm_yfw_datatree *components = out->children;
    vorm_yfw_datatree *first = &components->children[0];
    state()->current_list_node = first;
    yfw_map_add_to_node_hierarchy(ctx(), first, YFW_HIERARCHY_LIST_ENTRY);
    yfw_map_util_itree_stack_push(ctx(), components->children, 1, nullptr);
    auto where = [&] { return reinterpret_cast<uintptr_t>(components->children); };
    const uintptr_t before = where();
    for (int i = 1; where() == before && i < 10000; ++i) {
        add("/components/component", nullptr, 1);
        add("/components/component/name", numbered("C", i).c_str());
    }
    ASSERT_NE(where(), before) << "the array should have moved";

    ASSERT_EQ(state()->current_list_node, &components->children[0]);
    EXPECT_STREQ(state()->current_list_node->children[0].value, "C0");
    yfw_itree_frame frame{};
    ASSERT_EQ(yfw_map_util_itree_stack_peak(ctx(), &frame), 0);
    EXPECT_EQ(frame.nodes, components->children);
    yfw_map_remove_from_node_hierarchy(ctx(), &components->children[0]);
    EXPECT_EQ(yfw_session_hierarchy_depth(request.session()), 0u);
}

TEST_F(PathTest, FailingAnAddLeavesTheTreeAsItWas) {
    yfw_fail_add_after(2);
    EXPECT_EQ(add("/components/component/name", "A"), DOVEX_OK);
    std::string before = text();
    EXPECT_EQ(add("/components/component/state/type", "PORT"), DOVEX_INVALID_ARGUMENTS);
    EXPECT_EQ(text(), before);
    EXPECT_EQ(add("/components/component/state/type", "PORT"), DOVEX_OK);

    // Creating an entry counts as an add; finding one does not.
    yfw_fail_add_after(1);
    vorm_yfw_datatree *found = nullptr;
    EXPECT_EQ(yfw_map_search_or_add_list(ctx(), out, &found, "/components/component", "A", "name",
                                         kPlatformNs),
              DOVEX_OK);
    before = text();
    EXPECT_EQ(yfw_map_search_or_add_list(ctx(), out, &found, "/components/component", "B", "name",
                                         kPlatformNs),
              DOVEX_INVALID_ARGUMENTS);
    EXPECT_EQ(text(), before);
    uint32_t adds = yfw_adds_made();
    EXPECT_EQ(yfw_map_search_or_add_list(ctx(), out, &found, "/components/component", "A", "name",
                                         kPlatformNs),
              DOVEX_OK);
    EXPECT_EQ(yfw_adds_made(), adds);
}

// Components added one by one with a leaf each, searched for as they come,
// so that the list is indexed once long enough, and the last one renamed
// after that: every kind of allocation an add makes, with the n-th of them
// failing. Gives the calls that failed, and the names made in order.
int add_components_failing(uint32_t n, std::vector<std::string> &made) {
    Request request(YFW_REQ_GET);
    vorm_yfw_datatree *out = request.output();
    yfw_map_ctx *ctx = request.ctx();
    const char *list = "/components/component";
    int failed = 0;
    auto went = [&failed](dovex status, dovex usual = DOVEX_OK) {
        if (status == usual) return true;
        EXPECT_EQ(status, DOVEX_INVALID_ARGUMENTS);
        ++failed;
        return false;
    };
    vorm_yfw_datatree *entry = nullptr;
    yfw_fail_allocation_after(n);
    for (int i = 0; i < 12; ++i) {
        std::string name = numbered("C", i);
        went(yfw_map_search_list(ctx, out, &entry, list, name.c_str(), "name", kPlatformNs),
             DOVEX_LIST_KEY_ERROR);
        if (went(yfw_map_search_or_add_list(ctx, out, &entry, list, name.c_str(), "name",
                                            kPlatformNs)))
            made.push_back(name);
        went(yfw_map_datatree_add_path_flagged(ctx, out, "/components/component/state/type",
                                               kPlatformNs, "PORT", nullptr, nullptr, 0, 0));
    }
    // A key that changes: its entry moves in the index.
    bool renamed = went(yfw_map_datatree_add_path_flagged(
        ctx, out, "/components/component/name", kPlatformNs, "renamed", nullptr, nullptr, 0, 0));
    yfw_fail_allocation_after(0);
    if (renamed && !made.empty()) made.back() = "renamed";
    // Whatever failed, each entry is found by its name; made ones are there.
    const vorm_yfw_datatree *components = yfw_node_child(out, "components");
    for (uint32_t i = 0; components && i < components->child_count; ++i) {
        const vorm_yfw_datatree *name = yfw_node_child(&components->children[i], "name");
        if (!name) continue;
        EXPECT_EQ(yfw_map_search_list(ctx, out, &entry, list, name->value, "name", kPlatformNs),
                  DOVEX_OK);
        EXPECT_EQ(entry, &components->children[i]) << n << " " << name->value;
    }
    for (const std::string &name : made) {
        if (name == "C11") continue;  // or renamed: a rename may fail once written
        EXPECT_EQ(yfw_map_search_list(ctx, out, &entry, list, name.c_str(), "name", kPlatformNs),
                  DOVEX_OK)
            << n << " " << name;
    }
    return failed;
}

TEST(AddPath, MemoryRunningOutFailsTheOneCallItHappensInAndLeavesTheTreeWhole) {
    std::vector<std::string> all;
    ASSERT_EQ(add_components_failing(0, all), 0);
    ASSERT_EQ(all.size(), 12u);
    uint32_t n = 1;
    for (;; ++n) {
        std::vector<std::string> made;
        uint32_t failures = yfw_allocations_failed();
        int failed = add_components_failing(n, made);
        if (yfw_allocations_failed() == failures) break;  // past the last allocation
        EXPECT_EQ(yfw_allocations_failed(), failures + 1) << n;
        EXPECT_EQ(failed, 1) << n;
        EXPECT_GE(made.size(), 11u) << n;
        ASSERT_LT(n, 1000u);
    }
    // Arrays, text chunks and sets, list records and key indexes.
    EXPECT_GT(n, 20u);

    // A node that cannot be made is none.
    yfw_tree *tree = yfw_tree_new();
    vorm_yfw_datatree *root = yfw_tree_root(tree);
    uint32_t failures = yfw_allocations_failed();
    yfw_fail_allocation_after(1);
    EXPECT_EQ(yfw_node_add_child(root, "components", kPlatformNs), nullptr);
    EXPECT_EQ(root->child_count, 0u);
    EXPECT_EQ(yfw_allocations_failed(), failures + 1);
    EXPECT_NE(yfw_node_add_child(root, "components", kPlatformNs), nullptr);
    yfw_tree_free(tree);
}

TEST_F(PathTest, SearchFindsByKeyAndMakesTheEntryCurrent) {
    for (const char *name : {"A", "B", "C"}) component(name);
    vorm_yfw_datatree *found = nullptr;
    ASSERT_EQ(
        yfw_map_search_list(ctx(), out, &found, "/components/component", "B", "name", kPlatformNs),
        DOVEX_OK);
    EXPECT_STREQ(yfw_node_child(found, "name")->value, "B");
    add("/components/component/state/type", "PORT");
    EXPECT_NE(yfw_node_child(found, "state"), nullptr);

    vorm_yfw_datatree *untouched = out;
    EXPECT_EQ(yfw_map_search_list(ctx(), out, &untouched, "/components/component", "D", "name",
                                  kPlatformNs),
              DOVEX_LIST_KEY_ERROR);
    EXPECT_EQ(untouched, out);
}

TEST_F(PathTest, SearchCreatesNothingOnTheWay) {
    vorm_yfw_datatree *entry = component("A");
    std::string before = text();
    vorm_yfw_datatree *found = nullptr;
    EXPECT_EQ(yfw_map_search_list(ctx(), entry, &found, "/transceiver/physical-channels/channel",
                                  "1", "index", nullptr),
              DOVEX_LIST_KEY_ERROR);
    EXPECT_EQ(yfw_map_search_list(ctx(), out, &found, kChannel, "1", "index", nullptr),
              DOVEX_LIST_KEY_ERROR);
    EXPECT_EQ(text(), before);
}

TEST_F(PathTest, KeyIndexSeesKeysWrittenLaterAndChanged) {
    vorm_yfw_datatree *found = nullptr;
    auto add_components = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            add("/components/component", nullptr, 1);
            add("/components/component/name", numbered("C", i).c_str());
        }
    };
    add("/components/component/name", "C0");
    add_components(1, 10);
    // Asked once the list is long enough to be indexed, so that the index
    // exists before the later keys do.
    EXPECT_EQ(yfw_map_search_list(ctx(), out, &found, "/components/component", "C10", "name",
                                  kPlatformNs),
              DOVEX_LIST_KEY_ERROR);
    add_components(10, 100);
    add("/components/component/name", "renamed");
    yfw_node_set_value(yfw_node_child(&out->children[0].children[7], "name"), "set-by-host");

    for (const char *name : {"C0", "C50", "C98", "renamed", "set-by-host"}) {
        ASSERT_EQ(yfw_map_search_list(ctx(), out, &found, "/components/component", name, "name",
                                      kPlatformNs),
                  DOVEX_OK)
            << name;
        EXPECT_STREQ(yfw_node_child(found, "name")->value, name);
    }
    for (const char *gone : {"C99", "C7"})
        EXPECT_EQ(yfw_map_search_list(ctx(), out, &found, "/components/component", gone, "name",
                                      kPlatformNs),
                  DOVEX_LIST_KEY_ERROR)
            << gone;
}

TEST_F(PathTest, ChildListIsSearchedBelowItsComponentAfterTheComponentsMoved) {
    add_channel(component("A"), "1");
    add_channel(component("A"), "2");
    for (int i = 0; i < 40; ++i) component(numbered("X", i).c_str());
    vorm_yfw_datatree *entry = nullptr;
    ASSERT_EQ(
        yfw_map_search_list(ctx(), out, &entry, "/components/component", "A", "name", kPlatformNs),
        DOVEX_OK);
    vorm_yfw_datatree *channel = nullptr;
    ASSERT_EQ(yfw_map_search_list(ctx(), entry, &channel, "/transceiver/physical-channels/channel",
                                  "1", "index", nullptr),
              DOVEX_OK);
    EXPECT_STREQ(yfw_node_child(channel, "index")->value, "1");
    // A relative add below the moved entry still knows where it stands.
    vorm_yfw_datatree *lane = nullptr;
    add_below(entry, "transceiver/physical-channels/channel", nullptr, 1, &lane);
    vorm_yfw_datatree *key = nullptr;
    add_below(lane, "index", nullptr, 0, &key);
    EXPECT_TRUE(key->flags & YFW_F_KEY);
}

// An add that follows another walks on from where the first went: it must
// still go where the current entries are now, however they changed.
TEST_F(PathTest, AnAddAfterTheCurrentEntryChangedGoesToTheNewOne) {
    constexpr char kFrequency[] =
        "/components/component/transceiver/physical-channels/channel/state/output-frequency";
    auto search = [this](vorm_yfw_datatree *below, const char *path, const char *key,
                         const char *key_name) {
        vorm_yfw_datatree *found = nullptr;
        EXPECT_EQ(yfw_map_search_list(ctx(), below, &found, path, key, key_name, kPlatformNs),
                  DOVEX_OK);
        return found;
    };
    auto component_a = [&] { return search(out, "/components/component", "A", "name"); };
    struct Case {
        const char *what;
        std::function<void()> change;
        const char *component;
        const char *channel;
    };
    const Case cases[] = {
        {"another component found", [&] { component("B"); }, "B", "3"},
        {"another channel found below the component",
         [&] { search(component("A"), "/transceiver/physical-channels/channel", "2", "index"); },
         "A", "2"},
        {"a component made", [&] { add_channel(component("C"), "4"); }, "C", "4"},
        {"a fresh channel added along the same path",
         [&] {
             add(kChannel, nullptr, 1);
             add(kChannelIndex, "5");
         },
         "A", "5"},
    };
    for (const Case &c : cases) {
        out = request.output();
        add_channel(component("A"), "1");
        add_channel(component("A"), "2");
        add_channel(component("B"), "3");
        search(component_a(), "/transceiver/physical-channels/channel", "1", "index");
        add(kFrequency, "100");
        // Adds elsewhere between, as a mapping writes a reading's current
        // value and its history by turns: the tree remembers both ways.
        add("/performance/reading", "1");
        c.change();
        add("/performance/reading", "2");
        add(kFrequency, "200");
        vorm_yfw_datatree *channel =
            search(search(out, "/components/component", c.component, "name"),
                   "/transceiver/physical-channels/channel", c.channel, "index");
        ASSERT_NE(channel, nullptr) << c.what;
        const vorm_yfw_datatree *written = tree_at(channel, "state/output-frequency");
        ASSERT_NE(written, nullptr) << c.what;
        EXPECT_STREQ(written->value, "200") << c.what;
    }
}

// The nodes an add walked through move when their arrays grow, between adds
// and during them; the next add finds them where they are now.
TEST_F(PathTest, AnAddAfterItsNodesMovedFindsThemInTheirNewPlace) {
    add("/components/component/name", "A");
    add("/components/component/state/type", "PORT");
    add("/performance/reading", "1");  // the walk to A's state is not the last one
    vorm_yfw_datatree *components = out->children;
    vorm_yfw_datatree *a = components->children;
    for (int i = 0; i < 40; ++i) yfw_node_add_child(a, "subcomponents", kPlatformNs);
    for (int i = 0; a == components->children && i < 10000; ++i)
        yfw_node_add_child(components, "component", kPlatformNs);
    ASSERT_NE(a, components->children) << "the components should have moved";
    add("/performance/reading", "2");
    add("/components/component/state/description", "first");
    for (int i = 0; i < 40; ++i)
        add(numbered("/components/component/state/temperature/reading", i).c_str(), "1");
    add("/components/component/state/description", "last");

    const vorm_yfw_datatree *state = tree_at(out, "components/component/state");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->child_count, 3u);
    EXPECT_STREQ(yfw_node_child(state, "type")->value, "PORT");
    EXPECT_STREQ(yfw_node_child(state, "description")->value, "last");
    EXPECT_EQ(yfw_node_child(state, "temperature")->child_count, 40u);
}

TEST_F(PathTest, SearchOrAddMakesOneEntryWithItsKey) {
    vorm_yfw_datatree *first = component("0/0-Optics0/0/0/1");
    vorm_yfw_datatree *again = component("0/0-Optics0/0/0/1");
    EXPECT_EQ(first, again);
    EXPECT_EQ(state()->current_list_node, nullptr);
    ASSERT_EQ(
        yfw_map_search_or_add_list(ctx(), out, &state()->current_list_node, "/components/component",
                                   "0/0-Optics0/0/0/1", "name", kPlatformNs),
        DOVEX_OK);
    EXPECT_EQ(state()->current_list_node, first);
    EXPECT_EQ(tree_text(out, true),
              "components {http://openconfig.net/yang/platform}\n"
              "  component\n"
              "    name: 0/0-Optics0/0/0/1\n");
    EXPECT_TRUE(yfw_node_child(first, "name")->flags & YFW_F_KEY);
}

TEST(ListKeys, IgnoreModulePrefixesWholeOrTagByTag) {
    struct Case {
        const char *path;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"/a1:interface-configurations/a1:interface-configuration", {"active", "interface-name"}},
        {"/oc-platform:components/oc-platform:component/transceiver/physical-channels/channel",
         {"index"}},
        {"/show-lcmodule/lcmode-gl/lcmode-slots/lcmode-slot", {"slot-id"}},
        {"/performance-management-history/global/periodic/ethernet-history"
         "/ethernet-port-histories/ethernet-port-history/ethernet-second30-history"
         "/second30-fec-histories/second30-fec-history",
         {"slot-number"}},
        {"/components/component/name", {}},
        {"/components", {}},
        {"/transceiver/components/component", {}},
    };
    auto names = [](const char *const *keys) {
        std::vector<std::string> all;
        for (; keys && *keys; ++keys) all.emplace_back(*keys);
        return all;
    };
    for (const Case &c : cases) {
        EXPECT_EQ(names(yfw_list_keys(c.path)), c.keys) << c.path;
        // The same place, reached one tag at a time.
        yfw_list_place place = YFW_LIST_ROOT;
        std::stringstream words(c.path + 1);
        for (std::string tag; std::getline(words, tag, '/');)
            place = yfw_list_step(place, tag.c_str());
        EXPECT_EQ(names(yfw_list_place_keys(place)), c.keys) << c.path;
    }
}

}  // namespace
