// The line-card mode configuration trees, as the walker sees them.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoslcmodecfg

namespace {
constexpr xo_module kModule = {kNsLcmodeCfg, false};
}

XO_MODULE_DEFAULTS()

XO_LEAF(lcmode_type, "lcmode-type-oc", lvla_lcmodeoc_slotinfooc_lcmodetypeoc);
XO_LEAF(lc_slot, "lc-slot", lvla_lcmodeoc_slotinfooc_lcslot);
XO_LIST_OWN_HOOK(slot_info, "slot-info-oc", lvla_lcmodeoc_slotinfooc, "/lcmode-oc/slot-info-oc",
                 KEYS("lc-slot"), &lcmode_type, &lc_slot);
XO_CONTAINER_OWN_HOOK(lcmode_oc, "lcmode-oc", lvla_lcmodeoc, &slot_info);

XO_TOP_WALKER(lcmode_oc, lvla_lcmodeoc)

// The command-line tree carries nothing OpenConfig shows.
XO_UNMAPPED_LEAF(lvla_lcmodecli_slotinfocli_lcmodetypecli);
XO_UNMAPPED_LEAF(lvla_lcmodecli_slotinfocli_lcslot);
XO_DEFAULT_LIST_OWN_HOOK(slot_info_cli, "slot-info-cli", lvla_lcmodecli_slotinfocli,
                         "/lcmode-cli/slot-info-cli", KEYS("lc-slot"));
XO_CONTAINER_OWN_HOOK(lcmode_cli, "lcmode-cli", lvla_lcmodecli, &slot_info_cli);

XO_TOP_WALKER(lcmode_cli, lvla_lcmodecli)
