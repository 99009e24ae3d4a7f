// The registration record a framework hands to each registration entry point.
#ifndef OC_TRANSCEIVER_REGISTRATION_H
#define OC_TRANSCEIVER_REGISTRATION_H

#include <cstddef>

#include "yfw/yfw.h"

inline constexpr size_t kRegistrationTextSize = 81;

// The layout is the framework's; the library writes the named fields only.
struct yfw_map_registration {
    char tree_name[kRegistrationTextSize];
    char native_ns[kRegistrationTextSize];
    char openconfig_ns[kRegistrationTextSize];
    char native_top[kRegistrationTextSize];
    char openconfig_top[kRegistrationTextSize];
    yfw_walker openconfig_walker;
    void *framework_slot_a;
    void *framework_slot_b;
    yfw_walker native_walker;
    void *reserved;
};

static_assert(offsetof(yfw_map_registration, native_ns) == 81);
static_assert(offsetof(yfw_map_registration, openconfig_ns) == 162);
static_assert(offsetof(yfw_map_registration, native_top) == 243);
static_assert(offsetof(yfw_map_registration, openconfig_top) == 324);
static_assert(offsetof(yfw_map_registration, openconfig_walker) == 408);
static_assert(offsetof(yfw_map_registration, framework_slot_a) == 416);
static_assert(offsetof(yfw_map_registration, framework_slot_b) == 424);
static_assert(offsetof(yfw_map_registration, native_walker) == 432);
static_assert(offsetof(yfw_map_registration, reserved) == 440);

#endif
