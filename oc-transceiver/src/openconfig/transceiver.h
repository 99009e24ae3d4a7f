// Converters of the transceiver model, shared by its handler files.
#ifndef OC_TRANSCEIVER_OPENCONFIG_TRANSCEIVER_H
#define OC_TRANSCEIVER_OPENCONFIG_TRANSCEIVER_H

#include "oc_transceiver/frame.h"

#define OCT_OX_CONVERTER(name) OCT_EXPORT dovex name(yfw_map_ctx *, const yfw_node *, yfw_node *)
#define OCT_OX_CONTAINER_CONVERTER(name) \
    OCT_EXPORT dovex name(yfw_map_ctx *, const yfw_node *, uint32_t, yfw_node *)
#define OCT_OX_TABLE_CONVERTER(name) \
    OCT_EXPORT const char *name(yfw_map_ctx *, const yfw_node *, yfw_node *)

OCT_OX_CONTAINER_CONVERTER(oc_trans_transceiver_to_low);
OCT_OX_CONTAINER_CONVERTER(oc_trans_transceiver_state_to_low);
OCT_OX_CONTAINER_CONVERTER(oc_trans_phychan_to_low);
OCT_OX_CONTAINER_CONVERTER(oc_trans_outpower_to_low);
OCT_OX_CONTAINER_CONVERTER(oc_trans_inpower_to_low);
OCT_OX_CONTAINER_CONVERTER(oc_trans_lbc_to_low);

OCT_OX_CONVERTER(oc_trans_fec_mode_to_low);
OCT_OX_CONVERTER(oc_trans_state_fec_mode_to_low);
OCT_OX_CONVERTER(oc_trans_fec_uc_words_to_low);
OCT_OX_CONVERTER(oc_trans_fec_ec_bits_to_low);
OCT_OX_CONVERTER(oc_trans_phychan_list_to_low);
OCT_OX_CONVERTER(oc_trans_phychan_index_to_low);
OCT_OX_CONVERTER(oc_trans_transceiver_phychan_cfg_index_to_low);
OCT_OX_CONVERTER(oc_trans_transceiver_phychan_state_index_to_low);
OCT_OX_CONVERTER(oc_trans_phychan_desc_to_low);
OCT_OX_CONVERTER(oc_trans_phychan_desc_to_low_state);
OCT_OX_CONVERTER(oc_trans_phychan_outfreq_to_lane_outfreq);
OCT_OX_CONVERTER(oc_trans_outpower_instant_to_low);
OCT_OX_CONVERTER(oc_trans_inpower_instant_to_low);
OCT_OX_CONVERTER(oc_trans_lbc_instant_to_low);
OCT_OX_CONVERTER(oc_trans_interval_to_low);

OCT_OX_TABLE_CONVERTER(oc_trans_present_to_low);
OCT_OX_TABLE_CONVERTER(oc_trans_formfactor_to_low);
OCT_OX_TABLE_CONVERTER(oc_trans_conntype_to_low);
OCT_OX_TABLE_CONVERTER(oc_trans_sdh_comp_code_to_low);
OCT_OX_TABLE_CONVERTER(oc_trans_otn_comp_to_low);
OCT_OX_TABLE_CONVERTER(oc_trans_eth_comp_to_low);
OCT_OX_TABLE_CONVERTER(oc_trans_eth_fec_mode_high_to_low);

// The request's own value, for leaves whose native value is the same.
const char *oct_request_value(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
// No value: a content match that no native value could be compared with.
const char *oct_no_value(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);

// Native paths of a lane's statistics in the current and the history tree.
#define OCT_PM_CURRENT_LANE                                                \
    "/performance-management/optics/optics-ports/optics-port/optics-prev/" \
    "optics-prev-flex-interval/optics-prev-flex-interval-optics/"          \
    "optics-prev-flex-interval-optic"
#define OCT_PM_HISTORY_LANE                                                                 \
    "/performance-management-history/global/periodic/optics-history/optics-port-histories/" \
    "optics-port-history/optics-second30-history/optics-second30-optics-histories/"         \
    "optics-second30-optics-history/optics-second30-optics-time-line-instances/"            \
    "optics-second30-optics-time-line-instance"

// Adds a statistic's current and history leaves in a read; the status is
// the first failed add's, else the history add's.
dovex oct_add_statistic(yfw_map_ctx *ctx, yfw_node *out, const char *current, const char *history,
                        const char *value);

#endif
