// Every add of a read and of an edit made to fail in turn, and every
// allocation the platform makes for them: the walk must not crash or leak,
// must leave the walk state as it found it, and must report the failure
// unless the add is one whose status is not the walk's.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/xml_tree.h"

// Feeds fixed native trees and edit fragments to the library's walkers, first undisturbed to learn
// which adds they make, then again for each n with the n-th add or allocation set to fail.
// read_device walks all of kDevice into one output tree, read_tree walks a single entry to see the
// path prefix it leaves, and edit applies one edit fragment. Each helper arms the fault just
// before walking and disarms it just after, because the fault calls name no session and so are not
// undone by the end of a Request. fail_each_allocation finds the number of allocations by running
// until nothing fails.
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule);
EXPORTED_WALKER(ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component);
EXPORTED_WALKER(ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties);

namespace {

// Array order is walk order in read_device, and so decides which add a given n hits. The two FEC
// entries are copied from objects defined in another source file, so this array is filled at
// start-up; that works because those objects have constant initializers and are ready before any
// start-up code runs.
const native_tree kDevice[] = {
    {ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper,
     "<optics-oper xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper'><optics-ports>"
     "<optics-port><name>Optics0/0/0/1</name><optics-info><optics-present>true</optics-present>"
     "<form-factor>qsfp28</form-factor><transceiver-info><date>210301</date>"
     "<connector-type>optics-lc-connect-or</connector-type></transceiver-info></optics-info>"
     "<optics-lanes><optics-lane><number>1</number><transmit-power>-120</transmit-power>"
     "<frequency100mhz>1934</frequency100mhz></optics-lane></optics-lanes></optics-port>"
     "</optics-ports></optics-oper>"},
    {ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations,
     "<interface-configurations xmlns='urn:kelvra:yang:Kelvra-Telmos-ifmgr-cfg'>"
     "<interface-configuration><active>act</active><interface-name>Optics0/0/0/1</interface-name>"
     "<optics xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-cfg'><optics-lanes>"
     "<optics-lane><index>1</index><description>uplink</description></optics-lane>"
     "</optics-lanes></optics></interface-configuration></interface-configurations>"},
    {ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement,
     "<performance-management xmlns='urn:kelvra:yang:Kelvra-Telmos-pmengine-oper'><optics>"
     "<optics-ports><optics-port><name>Optics0/0/0/1</name><optics-prev>"
     "<optics-prev-flex-interval><optics-prev-flex-interval-optics>"
     "<optics-prev-flex-interval-optic><number>1</number><opt><average>-1.1</average>"
     "<minimum>-1.3</minimum></opt><flex-bin-interval>30</flex-bin-interval>"
     "</optics-prev-flex-interval-optic></optics-prev-flex-interval-optics>"
     "</optics-prev-flex-interval></optics-prev></optics-port></optics-ports></optics>"
     "</performance-management>"},
    kEthernetFecOfPort1,
    kTerminalDeviceFecOfPort1,
    {ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc,
     "<lcmode-oc xmlns='urn:kelvra:yang:Kelvra-Telmos-lcmode-cfg'><slot-info-oc>"
     "<lc-slot>0_3</lc-slot><lcmode-type-oc>high-density</lcmode-type-oc></slot-info-oc>"
     "</lcmode-oc>"},
    {ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule,
     "<show-lcmodule xmlns='urn:kelvra:yang:Kelvra-Telmos-lcmode-oper'><lcmode-gl><lcmode-slots>"
     "<lcmode-slot><slot-id>3</slot-id><owner>lcmode</owner><running-lcmode>high-density"
     "</running-lcmode><lc-mode-supported>true</lc-mode-supported></lcmode-slot></lcmode-slots>"
     "</lcmode-gl></show-lcmodule>"},
};

// An optics identity leaf is written twice, the native value first: that
// first add's status is not the handler's, by design.
bool first_of_an_identity_pair(const std::vector<std::string> &journal, size_t i) {
    static const char *const kIdentityLeaves[] = {"connector-type", "otn-compliance-code",
                                                  "sonet-sdh-compliance-code",
                                                  "ethernet-compliance-code", "form-factor"};
    // Takes a zero-based journal index. With form-factor at indexes 4 and 5, index 4 gives true
    // and index 5 gives false unless index 6 repeats the path. Equal neighbours alone do not prove
    // a pair, so the leaf must also be one of those listed.
    if (i + 1 >= journal.size() || journal[i] != journal[i + 1]) return false;
    for (const char *leaf : kIdentityLeaves)
        if (journal[i] == std::string("/components/component/transceiver/state/") + leaf)
            return true;
    return false;
}

// Outcome of one walk: the status it ended with, the journalled paths in the order the adds were
// made, and the output as text. It holds copies, so it outlives the Request. read_tree leaves the
// output empty.
struct walk_result {
    dovex status;
    std::vector<std::string> adds;
    std::string output;
};

// The failure to make, by the n-th add or the n-th allocation from now.
using fault = void (*)(uint32_t n);

// A failing of 0 arms nothing and gives the undisturbed walk that the tests compare with.
walk_result read_device(uint32_t failing, fault fail = yfw_fail_add_after) {
    // Counted before the Request exists and compared after the inner block has destroyed it, so
    // that strings held by the session and its trees do not pass for leaks.
    uint32_t strings = yfw_strings_live();
    walk_result result{DOVEX_OK, {}, {}};
    {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *out = r.output();
        std::vector<const vorm_yfw_datatree *> inputs;
        for (const native_tree &t : kDevice) inputs.push_back(r.input(t.xml));
        // Inputs and output root are already built here, so that making them neither enters the
        // journal nor uses up part of n.
        yfw_add_journal(1);
        fail(failing);
        for (size_t i = 0; i < inputs.size(); ++i) {
            result.status = kDevice[i].walker(r.ctx(), inputs[i], out);
            // Stops at the first failing walker; going on would let a later walker's DOVEX_OK
            // overwrite the failure.
            if (result.status != DOVEX_OK) break;
        }
        // An n beyond the last add or allocation has not struck yet and would stay armed for
        // whatever runs next.
        fail(0);
        for (uint32_t i = 0; i < yfw_add_journal_count(); ++i)
            result.adds.emplace_back(yfw_add_journal_path(i));
        yfw_add_journal(0);
        result.output = tree_text(out);
        // Looked at while the session is still alive: after a failure, too, the walkers must have
        // popped whatever they pushed.
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u) << failing;
        EXPECT_EQ(yfw_session_output_list_size(r.session()), 0u) << failing;
    }
    EXPECT_EQ(yfw_strings_live(), strings) << failing;
    return result;
}

TEST(FailedAdds, EveryFailureOfAReadIsReported) {
    walk_result clean = read_device(0);
    ASSERT_EQ(clean.status, DOVEX_OK);
    ASSERT_GT(clean.adds.size(), 30u);
    // n counts adds from 1 while the journal is indexed from 0, hence n - 1. The match holds
    // because a walk with the n-th add failing runs like the undisturbed one up to that add.
    for (uint32_t n = 1; n <= clean.adds.size(); ++n) {
        walk_result failed = read_device(n);
        if (first_of_an_identity_pair(clean.adds, n - 1))
            EXPECT_EQ(failed.status, DOVEX_OK) << clean.adds[n - 1];
        else
            EXPECT_EQ(failed.status, DOVEX_INVALID_ARGUMENTS) << n << " " << clean.adds[n - 1];
    }
}

// Runs run(n), which fails its n-th allocation, for n from 1 on, and checks
// each result, until n is past the last allocation; gives how many there are.
template <typename Run, typename Check>
uint32_t fail_each_allocation(Run &&run, Check &&check) {
    // With three allocations, n = 1, 2 and 3 each make one fail and are checked; n = 4 makes none
    // fail, so the result is 3 and that last run is not checked. The loop ends only if run(n) arms
    // its fault afresh each time.
    for (uint32_t n = 1;; ++n) {
        uint32_t failures = yfw_allocations_failed();
        auto result = run(n);
        // The failure counter keeps growing across runs, so only its change tells whether this run
        // was hit.
        if (yfw_allocations_failed() == failures) return n - 1;
        check(n, result);
    }
}

// An allocation that fails in an add whose status is not the walk's leaves
// the result as the add after it writes it.
TEST(FailedAdds, EveryFailedAllocationOfAReadIsReported) {
    walk_result clean = read_device(0);
    ASSERT_EQ(clean.status, DOVEX_OK);
    uint32_t allocations =
        fail_each_allocation([](uint32_t n) { return read_device(n, yfw_fail_allocation_after); },
                             [&clean](uint32_t n, const walk_result &failed) {
                                 // An OK status is accepted only with output identical to the
                                 // undisturbed walk's, so a leaf lost without a report still fails
                                 // the test.
                                 if (failed.status == DOVEX_OK)
                                     EXPECT_EQ(failed.output, clean.output) << n;
                                 else
                                     EXPECT_EQ(failed.status, DOVEX_INVALID_ARGUMENTS) << n;
                             });
    // Guards against a fault that never strikes, which would end the loop at once and let the test
    // pass having checked nothing.
    EXPECT_GT(allocations, 30u);
}

// The adds of one tree read alone, and its status.
walk_result read_tree(const native_tree &t, uint32_t failing_add, std::string *prefix) {
    walk_result result{DOVEX_OK, {}, {}};
    Request r(YFW_REQ_GET);
    vorm_yfw_datatree *in = r.input(t.xml);
    yfw_add_journal(1);
    yfw_fail_add_after(failing_add);
    result.status = t.walker(r.ctx(), in, r.output());
    yfw_fail_add_after(0);
    for (uint32_t i = 0; i < yfw_add_journal_count(); ++i)
        result.adds.emplace_back(yfw_add_journal_path(i));
    yfw_add_journal(0);
    // Read and copied before the Request goes out of scope and frees the session.
    const char *trim = yfw_session_trim_path(r.session());
    *prefix = trim ? trim : "(none)";
    return result;
}

// A channel or property entry that cannot be made still leaves the path
// prefix at that entry, where its leaves would have gone.
TEST(FailedAdds, FailedEntryAddLeavesItsPrefix) {
    const std::string entries[] = {
        "/components/component/transceiver/physical-channels/channel",
        "/components/component/properties/property",
    };
    int trees = 0;
    for (const native_tree &t : kDevice) {
        std::string prefix;
        walk_result clean = read_tree(t, 0, &prefix);
        ASSERT_EQ(clean.status, DOVEX_OK);
        // Gives the first add in the journal whose path equals either entry path. Trees that add
        // neither, the two FEC ones, are skipped.
        auto entry = std::find_first_of(clean.adds.begin(), clean.adds.end(), std::begin(entries),
                                        std::end(entries));
        if (entry == clean.adds.end()) continue;
        ++trees;
        // Turns the position into a count from 1: an entry at index 4 is the fifth add, so 5 is
        // passed.
        auto failing = static_cast<uint32_t>(entry - clean.adds.begin()) + 1;
        // This second read overwrites prefix, so the next check sees the failed walk's prefix and
        // not the undisturbed one's.
        EXPECT_EQ(read_tree(t, failing, &prefix).status, DOVEX_INVALID_ARGUMENTS) << *entry;
        EXPECT_EQ(prefix, *entry);
    }
    // Optics lanes, lane configuration, performance lanes, configured and
    // running line cards.
    EXPECT_EQ(trees, 5);
}

// One edit: the fragment, the walker for its top element, and the component it applies to, which
// the fragment itself does not name.
struct edit_request {
    yfw_walker walker;
    const char *component;
    const char *xml;
};

// Edits that name every node they change, so that nothing is expanded and
// every add's status is the walk's.
const edit_request kEdits[] = {
    {ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component,
     "0/0-Optics0/0/0/1",
     "<transceiver xmlns='http://openconfig.net/yang/platform/transceiver' "
     "xmlns:oc-pt='http://openconfig.net/yang/platform-types'><config>"
     "<fec-mode>oc-pt:FEC_ENABLED</fec-mode></config><physical-channels><channel>"
     "<index>1</index><config><index>1</index><description>uplink</description></config>"
     "</channel></physical-channels></transceiver>"},
    {ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties, "0/3",
     "<properties xmlns='http://openconfig.net/yang/platform'><property><name>LCMODE</name>"
     "<config><name>LCMODE</name><value>high-density</value></config></property>"
     "</properties>"},
};

// Returns the walk's status and stores the number of adds through adds, which is written on every
// call and must not be null.
dovex edit(const edit_request &e, uint32_t failing, uint32_t *adds,
           fault fail = yfw_fail_add_after) {
    uint32_t strings = yfw_strings_live();
    dovex status;
    {
        Request r(YFW_REQ_EDIT);
        // Has to come before the walk, which gets the component's name from the session and not
        // from the XML.
        yfw_session_reset_component(r.session(), e.component);
        vorm_yfw_datatree *in = r.input(e.xml);
        // The add counter runs on across requests, so the walk's share is the difference from this
        // point, taken after the input is built.
        uint32_t before = yfw_adds_made();
        fail(failing);
        status = e.walker(r.ctx(), in, r.output());
        fail(0);
        *adds = yfw_adds_made() - before;
        EXPECT_EQ(yfw_session_hierarchy_depth(r.session()), 0u) << failing;
        // A walk that gives up midway must also have put these two modes back to 0, or they would
        // affect whatever is walked next with the same state.
        EXPECT_EQ(r.state()->select_all_pass, 0u) << failing;
        EXPECT_EQ(r.state()->delete_subtree_mode, 0u) << failing;
    }
    EXPECT_EQ(yfw_strings_live(), strings) << failing;
    return status;
}

TEST(FailedAdds, EveryFailureOfAnEditAndOfItsAllocationsIsReported) {
    for (const edit_request &e : kEdits) {
        uint32_t adds = 0;
        // The undisturbed run both proves the fragment valid and sets the bound for the loop
        // below.
        ASSERT_EQ(edit(e, 0, &adds), DOVEX_OK) << e.xml;
        ASSERT_GT(adds, 2u);
        for (uint32_t n = 1; n <= adds; ++n) {
            uint32_t ignored = 0;
            EXPECT_EQ(edit(e, n, &ignored), DOVEX_INVALID_ARGUMENTS) << n << " of " << e.xml;
        }
        // Only there because edit always stores a count; a walk cut short makes a number of adds
        // that says nothing here.
        uint32_t ignored = 0;
        uint32_t allocations = fail_each_allocation(
            [&](uint32_t n) { return edit(e, n, &ignored, yfw_fail_allocation_after); },
            [&e](uint32_t n, dovex status) {
                // Stricter than for reads: no allocation failure may end in DOVEX_OK, so output
                // need not be compared.
                EXPECT_EQ(status, DOVEX_INVALID_ARGUMENTS) << n << " of " << e.xml;
            });
        EXPECT_GT(allocations, 2u) << e.xml;
    }
}

}  // namespace
