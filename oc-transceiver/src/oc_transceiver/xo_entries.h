// Finding or creating the OpenConfig entries that native list entries map
// to, and tagging identity values with their module.
#ifndef OC_TRANSCEIVER_XO_ENTRIES_H
#define OC_TRANSCEIVER_XO_ENTRIES_H

#include "oc_transceiver/frame.h"

inline constexpr char kComponentPath[] = "/components/component";
inline constexpr char kChannelPath[] =
    "/components/component/transceiver/physical-channels/channel";
inline constexpr char kPropertyPath[] = "/components/component/properties/property";

// The component entry named name becomes the current OpenConfig list node.
dovex oct_find_or_create_component(yfw_map_ctx *ctx, yfw_node *out, const char *name);

// The physical channel index of component name, creating either when
// missing, becomes the current OpenConfig list node; the path prefix is
// left at the channel so the lane's leaves land below it.
dovex oct_find_or_create_channel(yfw_map_ctx *ctx, yfw_node *out, const char *component,
                                 const char *index);

// The property name of component, creating either when missing, becomes the
// current OpenConfig list node; a new property is given its name. The path
// prefix is left at the property so the entry's leaves land below it.
dovex oct_find_or_create_property(yfw_map_ctx *ctx, yfw_node *out, const char *component,
                                  const char *name);

// The module an identity value comes from, and the allocation tag that the
// copy of its namespace is filed under.
struct oct_identity_module {
    const char *ns;
    const char *alloc_tag;
};

// Adds a transceiver leaf with value (or none) and records which module its
// identity comes from.
dovex oct_add_identity_leaf(yfw_map_ctx *ctx, yfw_node *out, const char *path, const char *value,
                            uint32_t flags, const oct_identity_module &module);

// Reads a leaf of the native list entry being walked. Fails with the
// lookup's status; a leaf without value reads as NULL with status 0.
dovex oct_entry_leaf(yfw_map_ctx *ctx, const char *list_path, const char *leaf, const char **value);

// The plain, config and state twins of one OpenConfig leaf. The config twin
// is written while the config gate is open, the state twin in a read that
// asks for state; a missing path is not written. Stops at the first failed
// add and gives its status.
struct oct_leaf_twins {
    const char *plain;
    const char *config;
    const char *state;
};
dovex oct_add_twins(yfw_map_ctx *ctx, yfw_node *out, const oct_leaf_twins &paths, const char *ns,
                    const char *value, uint32_t flags);

// A physical channel's index and its config and state twins.
inline constexpr oct_leaf_twins kChannelIndexTwins = {
    "/components/component/transceiver/physical-channels/channel/index",
    "/components/component/transceiver/physical-channels/channel/config/index",
    "/components/component/transceiver/physical-channels/channel/state/index"};

// The transceiver component of the optics port entry being walked at
// port_path, in component. Fails with the name lookup's status. A port whose
// name is no Optics interface name maps to nothing and answers the subtree
// skip status, so that its leaves never land under another port's component.
dovex oct_optics_port_component(yfw_map_ctx *ctx, const char *fn, const char *port_path,
                                char (&component)[kValueSize]);

#endif
