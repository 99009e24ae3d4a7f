#include "oc_transceiver/flexbin.h"
#include "yfw/yfw.h"

namespace {

// The router types whose performance engine keeps flex-bin intervals.
constexpr int kRouterTypeFlexBinA = 7;
constexpr int kRouterTypeFlexBinB = 18;

}  // namespace

uint32_t OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;

bool oct_router_keeps_flexbin() {
    return platform_get_router_type() == kRouterTypeFlexBinA ||
           platform_get_router_type() == kRouterTypeFlexBinB;
}

void oct_apply_flexbin_rule() {
    if (!oct_router_keeps_flexbin()) OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 1;
}

void yfw_oc_trans_set_pmengine_history_enable_flag() { oct_apply_flexbin_rule(); }
