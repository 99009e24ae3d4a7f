// The eight registration entry points fill the framework's records.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "oc_transceiver/registration.h"
#include "yfw/host.h"

// The flag that the performance entry points set. It keeps its value between calls, so the tests
// put it back themselves.
extern "C" uint32_t OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED;

namespace {

// The expected content of one record. The walker is kept as a symbol name and looked up at run
// time, as the entry point is. The last member marks the entry points that ask for the router
// type.
struct registration_case {
    const char *entry_point;
    const char *tree_name;
    const char *native_module;
    const char *native_top;
    const char *walker;
    bool performance;
};

// The two pmengine rows are the ones marked as performance. They share a tree name and a module
// and differ in their top container and walker.
const registration_case kCases[] = {
    {"yfw_map_reg_oc_trans_ifmgr", "OC Optical Config tree", "Kelvra-Telmos-ifmgr-cfg",
     "interface-configurations",
     "ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations", false},
    {"yfw_map_reg_oc_trans_lcmode", "OC Optical Config tree", "Kelvra-Telmos-lcmode-cfg",
     "lcmode-oc", "ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc", false},
    {"yfw_map_reg_oc_trans_lcmode_oper", "OC Optical Config tree", "Kelvra-Telmos-lcmode-oper",
     "show-lcmodule", "ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule", false},
    {"yfw_map_reg_oc_trans_optics", "OC Optical Optics oper tree",
     "Kelvra-Telmos-controller-optics-oper", "optics-oper",
     "ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper", false},
    {"yfw_map_reg_oc_trans_pmengine", "OC Optical pmengine oper tree",
     "Kelvra-Telmos-pmengine-oper", "performance-management",
     "ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement", true},
    {"yfw_map_reg_oc_trans_pmengine_history", "OC Optical pmengine oper tree",
     "Kelvra-Telmos-pmengine-oper", "performance-management-history",
     "ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagementhistory", true},
    {"yfw_map_reg_oc_trans_media_eth_oper", "OC Trans drivers media ether oper tree",
     "Kelvra-Telmos-drivers-media-eth-oper", "ethernet-interface",
     "ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface", false},
    {"yfw_map_reg_oc_trans_terminal_device_cfg", "OC Trans terminal device cfg tree",
     "Kelvra-Telmos-terminal-device-cfg", "transceivers",
     "ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers", false},
};

using entry_point = void (*)(yfw_map_registration *);

// Entry points are reached by name, as a framework reaches them.
void *symbol(const char *name) { return dlsym(RTLD_DEFAULT, name); }

class Registration : public ::testing::Test {
  protected:
    void SetUp() override { OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0; }
    // The router type is put back too, so that the value chosen by a test does not reach later
    // tests in the process.
    void TearDown() override {
        OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;
        yfw_platform_set_router_type(0);
    }
};

TEST_F(Registration, RecordsNameTheirTreeAndWalkers) {
    // With this router type no entry point may raise the flag; the next test uses one for which
    // the performance entry points do.
    yfw_platform_set_router_type(7);
    for (const registration_case &c : kCases) {
        SCOPED_TRACE(c.entry_point);
        // An entry point that is not exported under this name gives null, and the assertion below
        // stops the test before a call through it.
        auto fill = reinterpret_cast<entry_point>(symbol(c.entry_point));
        ASSERT_NE(fill, nullptr);
        yfw_map_registration record;
        // A non-zero fill tells a member that was written from one left alone: reserved must come
        // out null, so it was written, while the two framework slots must keep the fill.
        memset(&record, 0x5a, sizeof record);
        // One saved value serves for both slots, because the fill gives them the same bytes.
        void *framework_a = record.framework_slot_a;
        uint32_t reads = yfw_platform_router_type_reads();
        fill(&record);
        EXPECT_STREQ(record.tree_name, c.tree_name);
        EXPECT_EQ(std::string(record.native_ns), std::string("urn:kelvra:yang:") + c.native_module);
        EXPECT_STREQ(record.openconfig_ns, "http://openconfig.net/yang/platform");
        EXPECT_STREQ(record.native_top, c.native_top);
        EXPECT_STREQ(record.openconfig_top, "components");
        EXPECT_EQ(reinterpret_cast<void *>(record.openconfig_walker),
                  reinterpret_cast<void *>(ymap_ox_ocplatform_openconfigplatform_lvla_components));
        EXPECT_EQ(reinterpret_cast<void *>(record.native_walker), symbol(c.walker));
        EXPECT_EQ(record.reserved, nullptr);
        EXPECT_EQ(record.framework_slot_a, framework_a);
        EXPECT_EQ(record.framework_slot_b, framework_a);
        // It matters whether the counter grew, not by how much: performance entry points must ask
        // for the router type and the others must not.
        EXPECT_EQ(yfw_platform_router_type_reads() > reads, c.performance);
        EXPECT_EQ(OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED, 0u);
    }
}

TEST_F(Registration, PerformanceTreesOfARouterWithoutFlexBinSetTheFlag) {
    yfw_platform_set_router_type(3);
    for (const registration_case &c : kCases) {
        // Cleared for each row, since a flag raised by one of the performance rows would otherwise
        // be charged to the rows after them.
        OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;
        yfw_map_registration record{};
        reinterpret_cast<entry_point>(symbol(c.entry_point))(&record);
        EXPECT_EQ(OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED, c.performance ? 1u : 0u) << c.entry_point;
    }
}

}  // namespace
