// The line-card mode property of a component: the converters that turn
// requests on it into requests of the native line-card mode trees.
#ifndef OC_TRANSCEIVER_PLATFORM_PROPERTIES_H
#define OC_TRANSCEIVER_PLATFORM_PROPERTIES_H

#include "oc_transceiver/frame.h"

// The property's name (its key or config/name) -> the card's lc-slot. An
// edit is refused unless the component is a line card and the property is
// the one the library maps.
OCT_EXPORT dovex oc_trans_property_cfg_name_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                   yfw_node *out);
// The configured mode -> the native line-card mode, passed on as it is.
OCT_EXPORT dovex oc_trans_property_cfg_value_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                    yfw_node *out);
// The state leaves -> requests of the card's running mode, owner and
// whether its mode can be set; nothing in an edit.
OCT_EXPORT dovex oc_properties_state_name_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out);
OCT_EXPORT dovex oc_properties_state_values_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                   yfw_node *out);
OCT_EXPORT dovex oc_properties_state_configurable_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                         yfw_node *out);
// The mapped property's name when the node names it, else NULL.
OCT_EXPORT const char *oc_trans_verify_property_name(yfw_map_ctx *ctx, const yfw_node *in);

#endif
