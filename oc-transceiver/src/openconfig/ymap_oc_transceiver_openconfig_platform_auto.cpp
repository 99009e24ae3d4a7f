// Per-node handlers of the platform model that are not the module's
// defaults: the line-card mode property's leaves and three temperature
// leaves that answer like the default leaf handler under names of their own.
#include "oc_transceiver/ox.h"
#include "openconfig/platform_properties.h"

#define OCT_OX_MODULE openconfigplatform

OX_UNSUPPORTED_LEAF_HANDLER(lvla_components_temperature_interval)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_components_temperature_mintime)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_components_temperature_maxtime)

OX_UNDERSCORED_HANDLER_CALLS(leaf_lvla_components_property_name, oc_trans_property_cfg_name_to_low);
OX_UNDERSCORED_HANDLER_CALLS(leaf_lvlb_components_config_name, oc_trans_property_cfg_name_to_low);
OX_UNDERSCORED_HANDLER_CALLS(leaf_lvla_components_config_value, oc_trans_property_cfg_value_to_low);
OX_UNDERSCORED_HANDLER_CALLS(leaf_lvlb_components_state_name, oc_properties_state_name_to_low);
OX_UNDERSCORED_HANDLER_CALLS(leaf_lvla_components_state_value, oc_properties_state_values_to_low);

// Hand-written under its plain name: nothing stands in for it.
OCT_EXPORT dovex OCT_OX_NAME(leaf_lvla_components_state_configurable)(yfw_map_ctx *ctx,
                                                                      const yfw_node *in,
                                                                      yfw_node *out) {
    return oct_framed(ctx, __func__, in, out,
                      [&] { return oc_properties_state_configurable_to_low(ctx, in, out); });
}
