// The performance-monitoring trees: their port and lane list paths, the
// statistics of an optics lane, and the converters their handler files share.
#ifndef OC_TRANSCEIVER_NATIVE_PMENGINE_OPER_H
#define OC_TRANSCEIVER_NATIVE_PMENGINE_OPER_H

#include "oc_transceiver/conversions.h"
#include "oc_transceiver/frame.h"
#include "oc_transceiver/xo.h"

// Native list paths of the port and lane entries, from the top container.
#define OCT_PM_OTU_PORT "/performance-management/otu/otu-ports/otu-port"
#define OCT_PM_OPTICS_PORT "/performance-management/optics/optics-ports/optics-port"
#define OCT_PM_OPTICS_LANE                                \
    OCT_PM_OPTICS_PORT                                    \
    "/optics-prev/optics-prev-flex-interval/optics-prev-" \
    "flex-interval-optics/optics-prev-flex-interval-optic"
#define OCT_PM_ETHERNET_PORT "/performance-management/ethernet/ethernet-ports/ethernet-port"

#define OCT_PMH_PERIODIC "/performance-management-history/global/periodic"
#define OCT_PMH_ETHERNET_PORT \
    OCT_PMH_PERIODIC "/ethernet-history/ethernet-port-histories/ethernet-port-history"
#define OCT_PMH_OTU_PORT OCT_PMH_PERIODIC "/otu-history/otu-port-histories/otu-port-history"
#define OCT_PMH_OPTICS_PORT \
    OCT_PMH_PERIODIC "/optics-history/optics-port-histories/optics-port-history"
#define OCT_PMH_OPTICS_LANE \
    OCT_PMH_OPTICS_PORT     \
    "/optics-second30-history/optics-second30-optics-histories/optics-second30-optics-history"

// A leaf of the physical channel's state.
#define OCT_PM_CHANNEL_STATE(leaf) \
    "/components/component/transceiver/physical-channels/channel/state/" leaf

// The fifteen statistics of an optics lane, as X(measurement_statistic,
// OpenConfig leaf below the channel's state, value converter). Bias current
// comes in microamps and goes out in milliamps; powers and times pass as
// they are.
#define OCT_PM_LANE_STATISTICS(X)                                     \
    X(lbc_minimum, "laser-bias-current/min", oc_convert_lbc_to_high)  \
    X(lbc_average, "laser-bias-current/avg", oc_convert_lbc_to_high)  \
    X(lbc_maximum, "laser-bias-current/max", oc_convert_lbc_to_high)  \
    X(lbc_mintime, "laser-bias-current/min-time", oct_native_value)   \
    X(lbc_maxtime, "laser-bias-current/max-time", oct_native_value)   \
    X(opt_minimum, "output-power/min", oc_trans_power_str_to_decimal) \
    X(opt_average, "output-power/avg", oc_trans_power_str_to_decimal) \
    X(opt_maximum, "output-power/max", oc_trans_power_str_to_decimal) \
    X(opt_mintime, "output-power/min-time", oct_native_value)         \
    X(opt_maxtime, "output-power/max-time", oct_native_value)         \
    X(opr_minimum, "input-power/min", oc_trans_power_str_to_decimal)  \
    X(opr_average, "input-power/avg", oc_trans_power_str_to_decimal)  \
    X(opr_maximum, "input-power/max", oc_trans_power_str_to_decimal)  \
    X(opr_mintime, "input-power/min-time", oct_native_value)          \
    X(opr_maxtime, "input-power/max-time", oct_native_value)

inline constexpr uint32_t kChannelLeafFlags = 1;

OCT_EXPORT dovex oc_trans_fec_ec_bits_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
OCT_EXPORT dovex oc_trans_fec_uc_words_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
OCT_EXPORT dovex oc_trans_pm_history_fec_uc_words_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                          yfw_node *out);
OCT_EXPORT dovex oc_trans_optics_pm_lane_number_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                        yfw_node *out);
// The lane's intervals from a 30-second history's "valid" leaf.
OCT_EXPORT dovex oc_trans_interval_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
// Bias current in microamps -> milliamps with two decimals, in the caller's
// 200-byte buffer; a node without value gives the malformed-subtree status.
OCT_EXPORT dovex oc_trans_convert_lbc_values(const yfw_node *node, char *buffer);

// The interval leaves of the lane's three measurements, all from one native
// leaf; stops at the first add that fails.
dovex oct_pm_add_intervals(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);

#endif
