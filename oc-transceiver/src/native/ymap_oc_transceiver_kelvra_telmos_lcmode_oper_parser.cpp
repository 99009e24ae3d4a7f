// The line-card mode state tree, as the walker sees it.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoslcmodeoper

namespace {
constexpr xo_module kModule = {kNsLcmodeOper, true};
}

XO_MODULE_DEFAULTS()

XO_LEAF(supported, "lc-mode-supported", lvla_showlcmodule_lcmodeslot_lcmodesupported);
XO_LEAF(owner, "owner", lvla_showlcmodule_lcmodeslot_owner);
XO_LEAF(running, "running-lcmode", lvla_showlcmodule_lcmodeslot_runninglcmode);
XO_LIST(slot, "lcmode-slot", lvla_showlcmodule_lcmodeslots_lcmodeslot,
        "/show-lcmodule/lcmode-gl/lcmode-slots/lcmode-slot", KEYS("slot-id"), &supported, &owner,
        &running);
XO_CONTAINER(slots, "lcmode-slots", lvla_showlcmodule_lcmodegl_lcmodeslots, &slot);
XO_CONTAINER(lcmode_gl, "lcmode-gl", lvla_showlcmodule_lcmodegl, &slots);
XO_CONTAINER(show_lcmodule, "show-lcmodule", lvla_showlcmodule, &lcmode_gl);

XO_TOP_WALKER(show_lcmodule, lvla_showlcmodule)
