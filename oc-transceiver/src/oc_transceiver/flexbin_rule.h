// The rule behind the flex-bin flag, for the library's own sources.
#ifndef OC_TRANSCEIVER_FLEXBIN_RULE_H
#define OC_TRANSCEIVER_FLEXBIN_RULE_H

#include "oc_transceiver/flexbin.h"

// Whether the router has flex-bin intervals, asked of the platform afresh.
bool oct_router_keeps_flexbin();

// Sets the flag unless the router type is one with flex-bin intervals.
void oct_apply_flexbin_rule();

#endif
