// The registration record a framework hands to each registration entry
// point, and the entry points, one a native tree.
#ifndef OC_TRANSCEIVER_REGISTRATION_H
#define OC_TRANSCEIVER_REGISTRATION_H

#include <assert.h>
#include <stddef.h>

#include "oc_transceiver/export.h"
#include "yfw/yfw.h"

enum { OCT_REGISTRATION_TEXT_SIZE = 81 };

// The layout is the framework's; the library writes the named fields only.
typedef struct yfw_map_registration {
    char tree_name[OCT_REGISTRATION_TEXT_SIZE];
    char native_ns[OCT_REGISTRATION_TEXT_SIZE];
    char openconfig_ns[OCT_REGISTRATION_TEXT_SIZE];
    char native_top[OCT_REGISTRATION_TEXT_SIZE];
    char openconfig_top[OCT_REGISTRATION_TEXT_SIZE];
    yfw_walker openconfig_walker;
    void *framework_slot_a;
    void *framework_slot_b;
    yfw_walker native_walker;
    void *reserved;
} yfw_map_registration;

static_assert(offsetof(yfw_map_registration, native_ns) == 81, "framework layout");
static_assert(offsetof(yfw_map_registration, openconfig_ns) == 162, "framework layout");
static_assert(offsetof(yfw_map_registration, native_top) == 243, "framework layout");
static_assert(offsetof(yfw_map_registration, openconfig_top) == 324, "framework layout");
static_assert(offsetof(yfw_map_registration, openconfig_walker) == 408, "framework layout");
static_assert(offsetof(yfw_map_registration, framework_slot_a) == 416, "framework layout");
static_assert(offsetof(yfw_map_registration, framework_slot_b) == 424, "framework layout");
static_assert(offsetof(yfw_map_registration, native_walker) == 432, "framework layout");
static_assert(offsetof(yfw_map_registration, reserved) == 440, "framework layout");

// Each fills the record for its native tree; the two performance trees also
// read the router type and set the flex-bin flag.
OCT_EXPORT void yfw_map_reg_oc_trans_ifmgr(yfw_map_registration *record);
OCT_EXPORT void yfw_map_reg_oc_trans_lcmode(yfw_map_registration *record);
OCT_EXPORT void yfw_map_reg_oc_trans_lcmode_oper(yfw_map_registration *record);
OCT_EXPORT void yfw_map_reg_oc_trans_optics(yfw_map_registration *record);
OCT_EXPORT void yfw_map_reg_oc_trans_pmengine(yfw_map_registration *record);
OCT_EXPORT void yfw_map_reg_oc_trans_pmengine_history(yfw_map_registration *record);
OCT_EXPORT void yfw_map_reg_oc_trans_media_eth_oper(yfw_map_registration *record);
OCT_EXPORT void yfw_map_reg_oc_trans_terminal_device_cfg(yfw_map_registration *record);

#endif
