// Whether the router keeps flex-bin performance intervals. Routers that do
// not are read through the 30-second history instead.
#ifndef OC_TRANSCEIVER_FLEXBIN_H
#define OC_TRANSCEIVER_FLEXBIN_H

#include <stdint.h>

#include "oc_transceiver/export.h"

// 1 when the router has no flex-bin intervals; 0 at load, never cleared.
OCT_EXPORT uint32_t OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED;

// Sets the flag unless the router type is one with flex-bin intervals, as
// the two performance registrations do.
OCT_EXPORT void yfw_oc_trans_set_pmengine_history_enable_flag(void);

#endif
