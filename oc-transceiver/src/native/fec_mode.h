// FEC-mode converters of the Ethernet state and terminal-device
// configuration trees, shared by their handler files.
#ifndef OC_TRANSCEIVER_NATIVE_FEC_MODE_H
#define OC_TRANSCEIVER_NATIVE_FEC_MODE_H

#include "oc_transceiver/frame.h"

// Operational FEC mode of an Ethernet interface -> transceiver state.
OCT_EXPORT dovex oc_trans_state_fec_mode_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out);
OCT_EXPORT const char *oc_convert_oper_fec_mode_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                        yfw_node *out);

// Configured FEC mode of a terminal-device transceiver -> transceiver config.
OCT_EXPORT dovex oc_trans_fec_mode_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
OCT_EXPORT const char *oc_trans_eth_fec_mode_low_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                         yfw_node *out);

#endif
