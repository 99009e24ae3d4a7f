// Per-node handlers of the terminal-device configuration trees.
#include "native/fec_mode.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmosterminaldevicecfg

XO_UNDERSCORED_HANDLER_CALLS(leaf_lvla_transceivers_transceiver_fecmode, oc_trans_fec_mode_to_high);
