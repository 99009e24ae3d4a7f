// Trees: one array of children per node, value flags, and what a tree frees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yfw/host.h"

namespace {

TEST(Tree, ChildrenShareOneArrayAndEveryNodeKnowsItsTree) {
    yfw_tree *tree = yfw_tree_new();
    vorm_yfw_datatree *root = yfw_tree_root(tree);
    EXPECT_EQ(root->tag, nullptr);
    EXPECT_FALSE(root->flags & YFW_F_HAS_CHILDREN);
    vorm_yfw_datatree *ports = yfw_node_add_child(root, "optics-ports", "urn:x");
    // Adding may move the array of children, so the pointers returned here are not kept. The ports
    // pointer stays good because root, whose array holds it, gets no further child.
    for (int i = 0; i < 20; ++i) yfw_node_add_child(ports, "optics-port", "urn:x");
    EXPECT_TRUE(ports->flags & YFW_F_HAS_CHILDREN);
    ASSERT_EQ(ports->child_count, 20u);
    EXPECT_GE(ports->child_capacity, 20u);
    for (uint32_t i = 0; i < ports->child_count; ++i) {
        EXPECT_STREQ(ports->children[i].tag, "optics-port");
        // Each entry must still lead back to its tree after the array has grown around it.
        EXPECT_EQ(yfw_tree_of(&ports->children[i]), tree);
    }
    EXPECT_EQ(yfw_node_child(root, "optics-ports"), ports);
    // The lookup covers direct children: optics-port sits one level below optics-ports, so root
    // does not find it.
    EXPECT_EQ(yfw_node_child(root, "optics-port"), nullptr);
    yfw_tree_free(tree);
}

TEST(Tree, ReservedRoomIsExactAndChildrenAddedWithinItStayPut) {
    yfw_tree *tree = yfw_tree_new();
    vorm_yfw_datatree *ports = yfw_node_add_child(yfw_tree_root(tree), "optics-ports", nullptr);
    // The new port's pointer is used at once to add its name, before the next sibling can move the
    // array.
    for (int i = 0; i < 3; ++i)
        yfw_node_add_child(yfw_node_add_child(ports, "optics-port", nullptr), "name", nullptr);
    // The number is a total, not an extra amount: with 3 entries present, 7 leaves room for 4
    // more, just what the loop below adds.
    yfw_node_reserve_children(ports, 7);
    EXPECT_EQ(ports->child_capacity, 7u);
    // Taken after the reservation, which may itself move the entries; from here on the address
    // must hold until the room is used up.
    const vorm_yfw_datatree *first = &ports->children[0];
    for (int i = 0; i < 4; ++i) yfw_node_add_child(ports, "optics-port", nullptr);
    // Asking for 5 when there is room for 7 neither shrinks the array nor moves it.
    yfw_node_reserve_children(ports, 5);
    EXPECT_EQ(ports->child_capacity, 7u);
    EXPECT_EQ(&ports->children[0], first);
    // The entries that moved with the reservation still hold their own.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(yfw_node_child(&ports->children[i], "name"), nullptr) << i;
    yfw_tree_free(tree);
}

TEST(Tree, EmptyTextIsNoValue) {
    yfw_tree *tree = yfw_tree_new();
    vorm_yfw_datatree *leaf = yfw_node_add_child(yfw_tree_root(tree), "name", nullptr);
    struct Case {
        const char *text;
        const char *value;
    };
    // One leaf goes through the rows in order, so the empty and the null text each have to remove
    // the value and the flag left by the row before.
    for (const Case &c : {Case{"Optics0/0/0/1", "Optics0/0/0/1"}, Case{"", nullptr}, Case{"x", "x"},
                          Case{nullptr, nullptr}}) {
        yfw_node_set_value(leaf, c.text);
        EXPECT_STREQ(leaf->value, c.value);
        EXPECT_EQ((leaf->flags & YFW_F_HAS_VALUE) != 0, c.value != nullptr);
    }
    yfw_tree_free(tree);
}

// Strings are kept in chunks that grow with the tree; a value larger than
// the next chunk, and the small ones after it, all keep their text.
TEST(Tree, ValuesOfEverySizeKeepTheirText) {
    yfw_tree *tree = yfw_tree_new();
    vorm_yfw_datatree *ports = yfw_node_add_child(yfw_tree_root(tree), "ports", nullptr);
    // Small sizes follow large ones on purpose of order: 2 comes after 70000 and 9 after 65536, so
    // text stored after an oversized value is checked too.
    const size_t sizes[] = {1, 300, 211, 700, 5000, 70000, 2, 40000, 65536, 9};
    std::vector<std::string> texts;
    for (size_t size : sizes) {
        // The letter follows the number of texts so far, 'a' for the first and 'j' for the tenth,
        // so a value overwritten by its neighbour cannot pass as intact.
        texts.emplace_back(size, static_cast<char>('a' + texts.size()));
        yfw_node_set_value(yfw_node_add_child(ports, "port", nullptr), texts.back().c_str());
    }
    ASSERT_EQ(ports->child_count, texts.size());
    // Checked once the last value is in, so that damage done to earlier text by later additions is
    // seen.
    for (uint32_t i = 0; i < ports->child_count; ++i)
        EXPECT_EQ(ports->children[i].value, texts[i]) << "value " << i;
    yfw_tree_free(tree);
}

TEST(Tree, FreeReleasesIdentityNamespaces) {
    uint32_t live = yfw_strings_live();
    yfw_tree *tree = yfw_tree_new();
    vorm_yfw_datatree *ports = yfw_node_add_child(yfw_tree_root(tree), "a", nullptr);
    // The namespace is a counted copy put straight into the node, and the tree takes it over. The
    // exact rise of 10 also shows that the nodes and their tags do not enter this count.
    for (int i = 0; i < 10; ++i)
        yfw_node_add_child(ports, "b", nullptr)->identity_ns = yfw_strdup("urn:t", "YFW MAP");
    EXPECT_EQ(yfw_strings_live(), live + 10);
    yfw_tree_free(tree);
    EXPECT_EQ(yfw_strings_live(), live);
}

}  // namespace
