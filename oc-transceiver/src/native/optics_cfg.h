// The optics configuration that interface configuration entries carry,
// shared by its handler files and the interface-configuration tree.
#ifndef OC_TRANSCEIVER_NATIVE_OPTICS_CFG_H
#define OC_TRANSCEIVER_NATIVE_OPTICS_CFG_H

#include "oc_transceiver/frame.h"

inline constexpr char kInterfaceConfigurationPath[] =
    "/interface-configurations/interface-configuration";

// The interface-configuration entry being walked: its name, and in
// component the transceiver component name when it is an Optics interface,
// else an empty text. Fails with the status of the name's lookup.
dovex oct_interface_component(yfw_map_ctx *ctx, const char **name, char (&component)[kValueSize]);

// Walks one child of an interface-configuration entry that this module
// augments it with.
OCT_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmoscontrolleropticscfg_augment_lvla_interface_configuration(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);

OCT_EXPORT dovex oc_trans_opticslane_cfg_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out);
OCT_EXPORT dovex oc_trans_lane_desc_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
OCT_EXPORT dovex oc_trans_opticslane_cfg_index_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                       yfw_node *out);

#endif
