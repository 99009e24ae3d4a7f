// Per-node handlers and augment hooks of the line-card mode configuration
// trees. They answer under their underscored names, the plain names being
// overridable aliases.
#include "native/lcmode.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoslcmodecfg

XO_UNDERSCORED_HANDLER_CALLS(leaf_lvla_lcmodeoc_slotinfooc_lcmodetypeoc,
                             oc_trans_lcmode_type_to_high);
XO_UNDERSCORED_HANDLER_CALLS(leaf_lvla_lcmodeoc_slotinfooc_lcslot, oc_trans_lcmode_slot_to_high);

XO_UNDERSCORED_HOOK(lvla_lcmodeoc);
XO_UNDERSCORED_HOOK(lvla_lcmodeoc_slotinfooc);
XO_UNDERSCORED_HOOK(lvla_lcmodecli);
XO_UNDERSCORED_HOOK(lvla_lcmodecli_slotinfocli);
