// Per-node handlers of the transceiver model.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/ox.h"
#include "openconfig/transceiver.h"

#define OCT_OX_MODULE openconfigplatformtransceiver

namespace {

// An inventory leaf of the optics port, asked for in a read only.
dovex read_leaf(yfw_map_ctx *ctx, yfw_node *out, const char *path, const char *value) {
    if (!oct_is_read(ctx)) return DOVEX_OK;
    return yfw_map_datatree_add_path_flagged(ctx, out, path, kNsOpticsOper, value, nullptr, nullptr,
                                             0, 0);
}

}  // namespace

#define INFO "/optics-oper/optics-ports/optics-port/optics-info/"
#define READS(word, path, value_of)                                                           \
    OCT_WEAK_EXPORT dovex OCT_OX_NAME(leaf_lvla_transceiver_state_##word)(                    \
        yfw_map_ctx * ctx, const yfw_node *in, yfw_node *out) {                               \
        return oct_framed(ctx, __func__, in, out,                                             \
                          [&] { return read_leaf(ctx, out, path, value_of(ctx, in, out)); }); \
    }

READS(present, INFO "optics-present", oc_trans_present_to_low)
READS(formfactor, INFO "form-factor", oc_trans_formfactor_to_low)
READS(connectortype, INFO "transceiver-info/connector-type", oc_trans_conntype_to_low)
READS(vendor, INFO "transceiver-info/vendor-name", oct_request_value)
READS(vendorpart, INFO "transceiver-info/optics-vendor-part", oct_request_value)
READS(vendorrev, INFO "transceiver-info/optics-vendor-rev", oct_request_value)
READS(sonetsdhcompliancecode, INFO "transceiver-info/sonet-application-code",
      oc_trans_sdh_comp_code_to_low)
READS(otncompliancecode, INFO "transceiver-info/otn-application-code", oc_trans_otn_comp_to_low)
READS(serialno, INFO "transceiver-info/optics-serial-no", oct_request_value)
// The native date has another form that no reply value converts back to.
READS(datecode, INFO "transceiver-info/date", oct_no_value)
READS(faultcondition, INFO "alarm-detected", oct_request_value)

OX_HANDLER_CALLS(leaf_lvla_transceiver_config_fecmode, oc_trans_fec_mode_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_state_fecmode, oc_trans_state_fec_mode_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_state_fecuncorrectablewords, oc_trans_fec_uc_words_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_state_feccorrectedbits, oc_trans_fec_ec_bits_to_low)

OX_CONTAINER_HANDLER_CALLS(lvla_transceiver, oc_trans_transceiver_to_low)
OX_CONTAINER_HANDLER_CALLS(lvla_transceiver_state, oc_trans_transceiver_state_to_low)
OX_CONTAINER_HANDLER_CALLS(lvla_transceiver_physicalchannels, oc_trans_phychan_to_low)

OX_HANDLER_CALLS(list_lvla_transceiver_physicalchannels_channel, oc_trans_phychan_list_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_channel_index, oc_trans_phychan_index_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_config_index, oc_trans_transceiver_phychan_cfg_index_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_config_description, oc_trans_phychan_desc_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_state_index, oc_trans_transceiver_phychan_state_index_to_low)
OX_HANDLER_CALLS(leaf_lvla_transceiver_state_description, oc_trans_phychan_desc_to_low_state)
OX_HANDLER_CALLS(leaf_lvla_transceiver_state_outputfrequency,
                 oc_trans_phychan_outfreq_to_lane_outfreq)

OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_config_enabled)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_state_enabled)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_config_txlaser)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_config_targetoutputpower)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_state_txlaser)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_state_targetoutputpower)

// ---- transceiver statistics: no native counterpart ----

#define DEFAULT_BODY_CONTAINER(suffix)                                                      \
    OCT_WEAK_EXPORT dovex OCT_OX_NAME(cont_##suffix)(yfw_map_ctx * ctx, const yfw_node *in, \
                                                     uint32_t, yfw_node *out) {             \
        return oct_framed(ctx, __func__, in, out, [] { return dovex{DOVEX_OK}; });          \
    }
DEFAULT_BODY_CONTAINER(lvla_transceiver_state_outputpower)
DEFAULT_BODY_CONTAINER(lvla_transceiver_state_inputpower)
DEFAULT_BODY_CONTAINER(lvla_transceiver_state_laserbiascurrent)

#define UNSUPPORTED_TIMES(stat)                                     \
    OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_##stat##_interval) \
    OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_##stat##_mintime)  \
    OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_##stat##_maxtime)
#define UNSUPPORTED_ALL(stat)                                      \
    OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_##stat##_instant) \
    OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_##stat##_avg)     \
    OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_##stat##_min)     \
    OX_UNSUPPORTED_LEAF_HANDLER(lvla_transceiver_##stat##_max)     \
    UNSUPPORTED_TIMES(stat)
UNSUPPORTED_TIMES(prefecber)
UNSUPPORTED_TIMES(postfecber)
UNSUPPORTED_ALL(outputpower)
UNSUPPORTED_ALL(inputpower)
UNSUPPORTED_ALL(laserbiascurrent)

// ---- channel statistics ----

OX_CONTAINER_HANDLER_CALLS(lvlb_transceiver_state_outputpower, oc_trans_outpower_to_low)
OX_CONTAINER_HANDLER_CALLS(lvlb_transceiver_state_inputpower, oc_trans_inpower_to_low)
OX_CONTAINER_HANDLER_CALLS(lvlb_transceiver_state_laserbiascurrent, oc_trans_lbc_to_low)

#define STATISTIC(suffix, leaf, value_of)                                                   \
    OCT_WEAK_EXPORT dovex OCT_OX_NAME(leaf_##suffix)(yfw_map_ctx * ctx, const yfw_node *in, \
                                                     yfw_node *out) {                       \
        return oct_framed(ctx, __func__, in, out, [&] {                                     \
            return oct_add_statistic(ctx, out, OCT_PM_CURRENT_LANE "/" leaf,                \
                                     OCT_PM_HISTORY_LANE "/" leaf, value_of(ctx, in, out)); \
        });                                                                                 \
    }
// Power statistics come back unchanged; bias-current statistics come back
// divided by a thousand and rounded, so no request value can match them.
#define CHANNEL_STATISTICS(stat, container, bounds_value_of)                               \
    OX_HANDLER_CALLS(leaf_lvlb_transceiver_##stat##_interval, oc_trans_interval_to_low)    \
    STATISTIC(lvlb_transceiver_##stat##_avg, container "/average", bounds_value_of)        \
    STATISTIC(lvlb_transceiver_##stat##_min, container "/minimum", bounds_value_of)        \
    STATISTIC(lvlb_transceiver_##stat##_max, container "/maximum", bounds_value_of)        \
    STATISTIC(lvlb_transceiver_##stat##_mintime, container "/min-time", oct_request_value) \
    STATISTIC(lvlb_transceiver_##stat##_maxtime, container "/max-time", oct_request_value)

OX_HANDLER_CALLS(leaf_lvlb_transceiver_outputpower_instant, oc_trans_outpower_instant_to_low)
CHANNEL_STATISTICS(outputpower, "opt", oct_request_value)
OX_HANDLER_CALLS(leaf_lvlb_transceiver_inputpower_instant, oc_trans_inpower_instant_to_low)
CHANNEL_STATISTICS(inputpower, "opr", oct_request_value)
OX_HANDLER_CALLS(leaf_lvlb_transceiver_laserbiascurrent_instant, oc_trans_lbc_instant_to_low)
CHANNEL_STATISTICS(laserbiascurrent, "lbc", oct_no_value)
