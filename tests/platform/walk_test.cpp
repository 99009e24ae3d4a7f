// The walk records a walker keeps in step (node hierarchy, output list, itree
// stack) and the checks it asks the framework for.

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/xml_tree.h"

namespace {

constexpr char kPort[] = "/optics-oper/optics-ports/optics-port";
constexpr char kLane[] = "/optics-oper/optics-ports/optics-port/optics-lanes/optics-lane";

class HierarchyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first port has a name, an empty type and a lane; the second has a name alone. That
        // gives the tests an empty leaf, a missing leaf and a nested list to tell apart.
        top = request.input(
            "<optics-oper><optics-ports>"
            "<optics-port><name>Optics0/0/0/1</name><type/>"
            "<optics-lanes><optics-lane><number>1</number></optics-lane></optics-lanes>"
            "</optics-port>"
            "<optics-port><name>Optics0/0/0/2</name></optics-port>"
            "</optics-ports></optics-oper>");
    }
    // Paths are relative to optics-oper. A step without an index takes the first match, and an
    // index counts from 0, so optics-port[1] is the second port.
    const vorm_yfw_datatree *at(const char *path) { return tree_at(top, path); }
    void push(const char *path, int kind) {
        yfw_map_add_to_node_hierarchy(request.ctx(), at(path), kind);
    }
    dovex info(const char *list_path, const char *leaf, const char **value) {
        return yfw_map_get_node_info(request.ctx(), list_path, leaf, value);
    }

    Request request{YFW_REQ_GET};
    vorm_yfw_datatree *top = nullptr;
};

TEST_F(HierarchyTest, NodeInfoReadsAnyLeafOfTheInnermostEntryOfThePath) {
    // Pushed from the outside in, as a walker would enter the nodes, so that the lane's record
    // ends up innermost.
    yfw_map_add_to_node_hierarchy(request.ctx(), top, YFW_HIERARCHY_CONTAINER);
    push("optics-ports", YFW_HIERARCHY_CONTAINER);
    push("optics-ports/optics-port", YFW_HIERARCHY_LIST_ENTRY);
    push("optics-ports/optics-port/optics-lanes", YFW_HIERARCHY_CONTAINER);
    push("optics-ports/optics-port/optics-lanes/optics-lane", YFW_HIERARCHY_LIST_ENTRY);

    // Starts as a text no leaf holds, so it is plain whether a call wrote to it.
    const char *value = "unset";
    // The port is not the innermost record, as the lanes container and a lane lie inside it; the
    // path picks the entry to read.
    EXPECT_EQ(info(kPort, "name", &value), DOVEX_OK);
    EXPECT_STREQ(value, "Optics0/0/0/1");
    // Prefixes do not count in the match: the first three steps carry one here, the last two do
    // not, and the pushed nodes have none.
    EXPECT_EQ(info("/a:optics-oper/a:optics-ports/a:optics-port/optics-lanes/optics-lane", "number",
                   &value),
              DOVEX_OK);
    EXPECT_STREQ(value, "1");
    // An empty leaf that is present gives success with a null value, so callers must test the
    // value as well as the result.
    EXPECT_EQ(info(kPort, "type", &value), DOVEX_OK);
    EXPECT_EQ(value, nullptr);

    struct Miss {
        const char *path;
        const char *leaf;
    };
    // Three ways to miss: a leaf the entry lacks, a path that was pushed as a container and not as
    // a list entry, and a path that is not on the hierarchy. In each case the value is reset to
    // null.
    for (const Miss &miss : {Miss{kPort, "vendor"}, Miss{"/optics-oper/optics-ports", "name"},
                             Miss{"/interface-configurations/interface-configuration", "name"}}) {
        value = "unset";
        EXPECT_EQ(info(miss.path, miss.leaf, &value), DOVEX_LIST_KEY_ERROR) << miss.path;
        EXPECT_EQ(value, nullptr);
    }

    // Once the walk has left the first port, the second one is read.
    yfw_map_remove_from_node_hierarchy(request.ctx(),
                                       at("optics-ports/optics-port/optics-lanes/optics-lane"));
    // Left from the inside out; the lane's record has already gone, and the port's goes last,
    // before its sibling is pushed.
    yfw_map_remove_from_node_hierarchy(request.ctx(), at("optics-ports/optics-port/optics-lanes"));
    yfw_map_remove_from_node_hierarchy(request.ctx(), at("optics-ports/optics-port"));
    push("optics-ports/optics-port[1]", YFW_HIERARCHY_LIST_ENTRY);
    EXPECT_EQ(info(kPort, "name", &value), DOVEX_OK);
    EXPECT_STREQ(value, "Optics0/0/0/2");
    // The first port's lane is still in the tree, but its record has been removed. The lookup goes
    // by the walk's records, not by what the tree holds.
    EXPECT_EQ(info(kLane, "number", &value), DOVEX_LIST_KEY_ERROR);
}

TEST_F(HierarchyTest, RemoveTakesTheNodeOffWhereverItStands) {
    yfw_map_add_to_node_hierarchy(request.ctx(), top, YFW_HIERARCHY_CONTAINER);
    push("optics-ports", YFW_HIERARCHY_CONTAINER);
    push("optics-ports/optics-port", YFW_HIERARCHY_LIST_ENTRY);
    // The container lies in the middle of the three records, so removal has to search for the node
    // and close the gap instead of dropping the last record.
    yfw_map_remove_from_node_hierarchy(request.ctx(), at("optics-ports"));
    EXPECT_EQ(yfw_session_hierarchy_depth(request.session()), 2u);
    // Removing a node that is no longer recorded changes nothing; the depth stays at 2.
    yfw_map_remove_from_node_hierarchy(request.ctx(), at("optics-ports"));
    EXPECT_EQ(yfw_session_hierarchy_depth(request.session()), 2u);
    const char *value = nullptr;
    // The port is still found by its full path although the record of its parent container is
    // gone.
    EXPECT_EQ(yfw_map_get_node_info(request.ctx(), kPort, "name", &value), DOVEX_OK);
    yfw_map_remove_from_node_hierarchy(request.ctx(), at("optics-ports/optics-port"));
    yfw_map_remove_from_node_hierarchy(request.ctx(), top);
    EXPECT_EQ(yfw_session_hierarchy_depth(request.session()), 0u);
}

TEST(CurrentListNode, AcceptsOnlyListsOfTheTable) {
    Request request(YFW_REQ_GET);
    struct Case {
        const char *path;
        dovex expected;
    };
    // The accepted paths name lists in three different models, with prefixes on some steps or on
    // none. A container path and a null path are both refused with the same error code.
    for (const Case &c :
         {Case{kLane, DOVEX_OK},
          Case{
              "/oc-platform:components/oc-platform:component/transceiver/physical-channels/channel",
              DOVEX_OK},
          Case{"/a1:interface-configurations/a1:interface-configuration/optics/rx-thresholds"
               "/rx-threshold",
               DOVEX_OK},
          Case{"/optics-oper/optics-ports", DOVEX_INVALID_ARGUMENTS},
          Case{nullptr, DOVEX_INVALID_ARGUMENTS}})
        EXPECT_EQ(yfw_map_update_current_list_node(request.ctx(), c.path), c.expected)
            << (c.path ? c.path : "(none)");
}

TEST(OutputList, DepthCountsPushesUpTo255) {
    Request request(YFW_REQ_GET);
    vorm_yfw_datatree *out = request.output();
    // Of the 300 pushes 255 are kept and 45 are dropped without growing the list; the depth in the
    // state and the session's list stop together.
    for (int i = 0; i < 300; ++i) yfw_add_to_output_list_ctx(request.ctx(), out, out);
    EXPECT_EQ(request.state()->output_list_depth, 255);
    EXPECT_EQ(yfw_session_output_list_size(request.session()), 255u);
    // Dropped pushes are not remembered: one removal brings both numbers to 254 rather than using
    // up one of the 45.
    yfw_remove_from_output_list_ctx(request.ctx(), out, out);
    EXPECT_EQ(request.state()->output_list_depth, 254);
    EXPECT_EQ(yfw_session_output_list_size(request.session()), 254u);
}

// Gives the frames below a callback address to carry; the test compares the pointer.
dovex ignore_instance(yfw_map_ctx *, vorm_yfw_datatree *, vorm_yfw_datatree *, int) { return 0; }

TEST(ItreeStack, PeakShowsTheTopFrame) {
    Request request(YFW_REQ_GET);
    yfw_map_ctx *ctx = request.ctx();
    // Points at the array holding both b nodes, so &entries[1] is the second one and a frame can
    // start there.
    vorm_yfw_datatree *entries = request.input("<a><b/><b/></a>")->children;
    yfw_itree_frame frame{};
    // With no frame on the stack the call reports failure by a nonzero result, so the frame must
    // not be read.
    EXPECT_NE(yfw_map_util_itree_stack_peak(ctx, &frame), 0);

    // The two frames differ in start, count and callback: both nodes without a callback below, the
    // second node with one on top. A mix-up of the frames shows in the fields compared.
    yfw_map_util_itree_stack_push(ctx, entries, 2, nullptr);
    yfw_map_util_itree_stack_push(ctx, &entries[1], 1, ignore_instance);
    EXPECT_EQ(yfw_map_util_itree_stack_size(ctx), 2u);
    // Looking at the top copies the frame out and leaves it on the stack; it takes the pop below
    // to reach the older frame.
    ASSERT_EQ(yfw_map_util_itree_stack_peak(ctx, &frame), 0);
    EXPECT_EQ(frame.nodes, &entries[1]);
    EXPECT_EQ(frame.count, 1u);
    EXPECT_EQ(frame.callback, ignore_instance);

    yfw_map_util_itree_stack_pop(ctx);
    ASSERT_EQ(yfw_map_util_itree_stack_peak(ctx, &frame), 0);
    EXPECT_EQ(frame.nodes, entries);
    EXPECT_EQ(frame.callback, nullptr);
    yfw_map_util_itree_stack_pop(ctx);
    EXPECT_EQ(yfw_map_util_itree_stack_size(ctx), 0u);
}

TEST(Leafref, RefusesAConfigKeyOtherThanTheEntrysOwn) {
    struct Case {
        const char *entry;
        int expected;
    };
    // A config without an index, or with an empty one, is accepted, and the order of the two
    // siblings does not matter. Refused are a config index of 2 under an entry whose own is 1, and
    // a config index under an entry that has none of its own.
    const Case cases[] = {
        {"<channel><index>1</index><config><index>1</index></config></channel>", 0},
        {"<channel><config><index>1</index></config><index>1</index></channel>", 0},
        {"<channel><index>1</index></channel>", 0},
        {"<channel><index>1</index><config><description>x</description></config></channel>", 0},
        {"<channel><index>1</index><config><index/></config></channel>", 0},
        {"<channel><index>1</index><config><index>2</index></config></channel>",
         static_cast<int>(DOVEX_VALIDATION_FAILED)},
        {"<channel><config><index>1</index></config></channel>",
         static_cast<int>(DOVEX_VALIDATION_FAILED)},
    };
    for (const Case &c : cases) {
        // Built anew for each row, so whatever a refused entry leaves in the request cannot reach
        // the next one.
        Request request(YFW_REQ_EDIT);
        EXPECT_EQ(yfw_map_check_oc_leafref(
                      request.ctx(), "/components/component/transceiver/physical-channels/channel",
                      "config", "index", request.input(c.entry)),
                  c.expected)
            << c.entry;
    }
}

TEST(RequestKind, DeleteIsTheNodesOwnOperationAndAddAnyOtherNodeOfAnEdit) {
    struct Case {
        uint32_t code;
        uint32_t op;
        bool add;
        bool del;
    };
    // Within an edit, no operation counts as an add just as replace does, while delete and remove
    // do not. Both read requests give neither answer for a node without an operation. Code 8 is
    // tried with create and also gives an add.
    const Case cases[] = {
        {YFW_REQ_EDIT, YFW_OP_NONE, true, false},
        {YFW_REQ_EDIT, YFW_OP_REPLACE, true, false},
        {8, YFW_OP_CREATE, true, false},
        {YFW_REQ_EDIT, YFW_OP_DELETE, false, true},
        {YFW_REQ_EDIT, YFW_OP_REMOVE, false, true},
        {YFW_REQ_GET, YFW_OP_NONE, false, false},
        {YFW_REQ_GET_CONFIG, YFW_OP_NONE, false, false},
    };
    for (const Case &c : cases) {
        Request request(c.code);
        vorm_yfw_datatree *node = request.input("<config/>");
        yfw_node_set_op(node, c.op);
        EXPECT_EQ(yfw_map_is_request_add(request.ctx(), node) != 0, c.add) << c.code << "/" << c.op;
        // Takes the node without the request's context, so the answer rests on the operation set
        // on the node itself.
        EXPECT_EQ(yfw_map_is_request_delete(node) != 0, c.del) << c.code << "/" << c.op;
    }
}

TEST(Checks, IdentityNamespaceAndTextMatches) {
    Request request(YFW_REQ_GET);
    vorm_yfw_datatree *leaf = request.input("<form-factor>CFP2</form-factor>");
    const char *types = "http://openconfig.net/yang/transport-types";
    // A leaf with no identity namespace fails the check even though its text is set; a missing
    // namespace is not taken as a match.
    EXPECT_NE(yfw_map_validate_data_ns(request.ctx(), leaf, types, 0), 0);
    // The node takes over this counted copy, which is released together with its tree.
    leaf->identity_ns = yfw_strdup(types, "YFW MAP");
    EXPECT_EQ(yfw_map_validate_data_ns(request.ctx(), leaf, types, 0), 0);
    EXPECT_NE(yfw_map_validate_data_ns(request.ctx(), leaf, "urn:other", 0), 0);

    EXPECT_TRUE(yfw_map_do_these_match("name", "name"));
    EXPECT_FALSE(yfw_map_do_these_match("name", "Name"));
    // Two null names do not match although the pointers are equal, so two absent names are not
    // mistaken for the same one.
    EXPECT_FALSE(yfw_map_do_these_match(nullptr, nullptr));
}

TEST(ErrorPath, CountsCalls) {
    Request request(YFW_REQ_EDIT);
    EXPECT_EQ(yfw_oc_error_path(request.ctx()), DOVEX_OK);
    EXPECT_EQ(yfw_oc_error_path(request.ctx()), DOVEX_OK);
    // The count belongs to the session, which is new here, so it can be compared with 2 directly,
    // without a starting value.
    EXPECT_EQ(yfw_session_error_path_calls(request.session()), 2u);
}

}  // namespace
