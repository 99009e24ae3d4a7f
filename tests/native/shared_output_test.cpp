// Several native trees read into one reply share their components and
// channels, whichever tree comes first and however their children are
// ordered.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "support/fixture.h"
#include "support/xml_tree.h"

// Walks four native trees into the output of one request and flattens the result to sorted
// "path=value" strings, so that two replies can be compared whatever order their nodes were added
// in. read_in_order picks the trees by index and runs their walkers on the same context and
// output, which is what lets their components and channels meet. collect does the flattening and
// puts the key value into the path of a list entry. One test looks for values from different trees
// under the same entry, the other compares the leaves across the orders of the trees.
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement);

namespace {

// Lanes come in another order in each tree, and keys after their leaves.
const native_tree kTrees[] = {
    {ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper,
     "<optics-oper xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper'><optics-ports>"
     "<optics-port><optics-lanes>"
     "<optics-lane><transmit-power>-250</transmit-power><number>2</number></optics-lane>"
     "<optics-lane><number>1</number><transmit-power>-110</transmit-power></optics-lane>"
     "</optics-lanes><name>Optics0/0/0/1</name>"
     "<optics-info><transceiver-info><vendor-name>Lumen Labs</vendor-name></transceiver-info>"
     "</optics-info></optics-port></optics-ports></optics-oper>"},
    {ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement,
     "<performance-management xmlns='urn:kelvra:yang:Kelvra-Telmos-pmengine-oper'><optics>"
     "<optics-ports><optics-port><name>Optics0/0/0/1</name><optics-prev>"
     "<optics-prev-flex-interval><optics-prev-flex-interval-optics>"
     "<optics-prev-flex-interval-optic><number>1</number><opt><average>-1.1</average></opt>"
     "</optics-prev-flex-interval-optic>"
     "<optics-prev-flex-interval-optic><opt><average>-2.5</average></opt><number>2</number>"
     "</optics-prev-flex-interval-optic>"
     "</optics-prev-flex-interval-optics></optics-prev-flex-interval></optics-prev></optics-port>"
     "</optics-ports></optics></performance-management>"},
    kEthernetFecOfPort1,
    kTerminalDeviceFecOfPort1,
};

// The reply's leaves, each with its path; list entries are named by their
// key, so the order of entries is no part of it.
void collect(const vorm_yfw_datatree *n, const std::string &path, std::vector<std::string> &out) {
    if (n->value) out.push_back(path + "=" + n->value);
    for (uint32_t i = 0; i < n->child_count; ++i) {
        const vorm_yfw_datatree *c = &n->children[i];
        std::string step = path + "/" + c->tag;
        // The slash belongs to the match: "/subcomponent" ends in "component" but is not taken for
        // a component entry. Steps that match neither name get no key.
        const char *key_name = step.ends_with("/component") ? "name"
                               : step.ends_with("/channel") ? "index"
                                                            : nullptr;
        const vorm_yfw_datatree *key = key_name ? yfw_node_child(c, key_name) : nullptr;
        // An entry whose key is absent or empty keeps the bare tag, so it shows up as a different
        // path instead of being dropped.
        if (key && key->value) step += std::string("[") + key->value + "]";
        collect(c, step, out);
    }
}

std::vector<std::string> read_in_order(const std::vector<int> &order) {
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *out = r.output();
    for (int i : order) EXPECT_EQ(kTrees[i].walker(r.ctx(), r.input(kTrees[i].xml), out), DOVEX_OK);
    EXPECT_EQ(out->child_count, 1u);
    EXPECT_EQ(out->children[0].child_count, 1u) << "one component";
    std::vector<std::string> leaves;
    // collect appends the tags of children only, so the path of the starting node has to be given
    // here.
    collect(&out->children[0], "/components", leaves);
    std::sort(leaves.begin(), leaves.end());
    return leaves;
}

TEST(SharedOutput, TreesMeetInOneComponentAndItsChannels) {
    std::vector<std::string> leaves = read_in_order({0, 1, 2, 3});
    const std::string channel =
        "/components/component[0/0-Optics0/0/0/1]/transceiver/"
        "physical-channels/channel[";
    // The first tree gives transmit-power in hundredths, so -250 becomes -2.50, while the second
    // tree's average of -2.5 arrives as it stands. Finding both under channel 2 shows that the
    // trees share the entry.
    for (const char *expected :
         {"2]/state/output-power/instant=-2.50", "2]/state/output-power/avg=-2.5",
          "1]/state/output-power/instant=-1.10", "1]/state/output-power/avg=-1.1"})
        EXPECT_NE(std::find(leaves.begin(), leaves.end(), channel + expected), leaves.end())
            << expected;
    const std::string state = "/components/component[0/0-Optics0/0/0/1]/transceiver/state/";
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), state + "fec-mode=FEC_ENABLED"),
              leaves.end());
    EXPECT_NE(std::find(leaves.begin(), leaves.end(), state + "vendor=Lumen Labs"), leaves.end());
}

TEST(SharedOutput, OrderOfTreesDoesNotMatter) {
    // next_permutation ends after the last order in sequence, so the start must be ascending to
    // reach all 24. The first serves as the reference for the other 23.
    std::vector<int> order = {0, 1, 2, 3};
    std::vector<std::string> first = read_in_order(order);
    while (std::next_permutation(order.begin(), order.end()))
        EXPECT_EQ(read_in_order(order), first);
}

}  // namespace
