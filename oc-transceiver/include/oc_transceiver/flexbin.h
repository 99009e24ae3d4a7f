// Whether the router keeps flex-bin performance intervals. Routers that do
// not are read through the 30-second history instead.
#ifndef OC_TRANSCEIVER_FLEXBIN_H
#define OC_TRANSCEIVER_FLEXBIN_H

#include <cstdint>

#include "oc_transceiver/export.h"

// 1 when the router has no flex-bin intervals; 0 at load, never cleared.
OCT_EXPORT uint32_t OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED;

// Whether the router has flex-bin intervals, asked of the platform afresh.
bool oct_router_keeps_flexbin();

// Sets the flag unless the router type is one with flex-bin intervals.
void oct_apply_flexbin_rule();

// The same rule, for the framework to apply on its own.
OCT_EXPORT void yfw_oc_trans_set_pmengine_history_enable_flag();

#endif
