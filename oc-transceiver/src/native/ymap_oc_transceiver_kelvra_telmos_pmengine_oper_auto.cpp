// Per-node handlers of the performance trees. The history tree's lane
// statistics are hand-written: they depend on the router type.
#include "native/pmengine_oper.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmospmengineoper

// A leaf that maps to nothing: argument check and traces only.
#define IGNORES(suffix) XO_GENERATED_HOOK(OCT_XO_NAME(leaf_##suffix))
#define CURRENT_STATISTIC(stat, leaf, value_of)                                                   \
    XO_LEAF_WRITES(lvla_performancemanagement_##stat, OCT_PM_CHANNEL_STATE(leaf), kNsTransceiver, \
                   kChannelLeafFlags, value_of)

// The transceiver's corrected bits are its OTU port's; Ethernet ports give
// only uncorrectable words.
XO_HANDLER_CALLS(leaf_lvla_performancemanagement_ecbits_data, oc_trans_fec_ec_bits_to_high)
XO_HANDLER_CALLS(leaf_lvla_performancemanagement_ucwords_data, oc_trans_fec_uc_words_to_high)
IGNORES(lvlb_performancemanagement_ecbits_data)
XO_HANDLER_CALLS(leaf_lvlb_performancemanagement_ucwords_data, oc_trans_fec_uc_words_to_high)

XO_HANDLER_CALLS(leaf_lvla_performancemanagement_opticsprevflexintervaloptic_number,
                 oc_trans_optics_pm_lane_number_to_high)
OCT_PM_LANE_STATISTICS(CURRENT_STATISTIC)
// A flex-interval bin gives its interval in "flex-bin-interval".
IGNORES(lvla_performancemanagement_opticsprevflexintervaloptic_valid)
XO_HANDLER_CALLS(leaf_lvla_performancemanagement_opticsprevflexintervaloptic_flexbininterval,
                 oct_pm_add_intervals)

IGNORES(lvla_performancemanagementhistory_ecbits_data)
XO_HANDLER_CALLS(leaf_lvla_performancemanagementhistory_ucwords_data,
                 oc_trans_pm_history_fec_uc_words_to_high)
XO_HANDLER_CALLS(leaf_lvlb_performancemanagementhistory_ecbits_data, oc_trans_fec_ec_bits_to_high)
XO_HANDLER_CALLS(leaf_lvlb_performancemanagementhistory_ucwords_data,
                 oc_trans_pm_history_fec_uc_words_to_high)

XO_HANDLER_CALLS(leaf_lvla_performancemanagementhistory_opticssecond30opticshistory_number,
                 oc_trans_optics_pm_lane_number_to_high)
// A 30-second bin gives its interval in "valid".
XO_HANDLER_CALLS(leaf_lvla_performancemanagementhistory_opticssecond30opticstimelineinstance_valid,
                 oc_trans_interval_to_high)
IGNORES(lvla_performancemanagementhistory_opticssecond30opticstimelineinstance_flexbininterval)
