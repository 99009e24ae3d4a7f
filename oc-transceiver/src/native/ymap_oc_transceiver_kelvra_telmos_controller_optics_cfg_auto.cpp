// Per-node handlers of the optics configuration tree.
#include "native/optics_cfg.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoscontrolleropticscfg

XO_HANDLER_CALLS(list_lvla_optics_opticslanes_opticslane, oc_trans_opticslane_cfg_to_high)
XO_HANDLER_CALLS(leaf_lvla_optics_opticslane_description, oc_trans_lane_desc_to_high)
XO_HANDLER_CALLS(leaf_lvla_optics_opticslane_index, oc_trans_opticslane_cfg_index_to_high)
