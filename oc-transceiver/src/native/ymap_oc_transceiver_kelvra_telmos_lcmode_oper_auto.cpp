// Per-node handlers of the line-card mode state tree.
#include "native/lcmode.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoslcmodeoper

XO_HANDLER_CALLS(leaf_lvla_showlcmodule_lcmodeslot_lcmodesupported,
                 oc_lcmode_oper_lcmode_supported_to_high)
XO_HANDLER_CALLS(leaf_lvla_showlcmodule_lcmodeslot_owner, oc_lcmode_oper_owner_to_high)
XO_HANDLER_CALLS(leaf_lvla_showlcmodule_lcmodeslot_runninglcmode,
                 oc_lcmode_oper_running_lcmode_to_high)
