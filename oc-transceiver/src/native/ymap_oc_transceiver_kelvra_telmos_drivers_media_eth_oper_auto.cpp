// Per-node handlers of the Ethernet interface operational tree.
#include "native/fec_mode.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmosdriversmediaethoper

XO_UNDERSCORED_HANDLER_CALLS(leaf_lvla_ethernetinterface_fecdetails_fec,
                             oc_trans_state_fec_mode_to_high);
