#include <gtest/gtest.h>

#include "oc_transceiver/flexbin.h"
#include "yfw/host.h"

namespace {

class FlexBinFlag : public ::testing::Test {
  protected:
    void SetUp() override { OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0; }
    void TearDown() override { OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0; }
};

struct router_case {
    int router_type;
    uint32_t flag;
};

const router_case kRouterCases[] = {{7, 0}, {18, 0}, {3, 1}, {0, 1}};

TEST_F(FlexBinFlag, SetOnlyForRoutersWithoutFlexBinIntervals) {
    for (const router_case &c : kRouterCases) {
        SCOPED_TRACE(c.router_type);
        OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;
        yfw_platform_set_router_type(c.router_type);
        uint32_t reads_before = yfw_platform_router_type_reads();
        yfw_oc_trans_set_pmengine_history_enable_flag();
        EXPECT_EQ(OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED, c.flag);
        EXPECT_EQ(yfw_platform_router_type_reads() - reads_before, 1u);
    }
}

TEST_F(FlexBinFlag, NeverCleared) {
    yfw_platform_set_router_type(3);
    yfw_oc_trans_set_pmengine_history_enable_flag();
    yfw_platform_set_router_type(7);
    yfw_oc_trans_set_pmengine_history_enable_flag();
    EXPECT_EQ(OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED, 1u);
}

}  // namespace
