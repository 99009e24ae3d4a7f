// Per-node handlers of the platform model that are not the module's
// defaults: the line-card mode property's leaves and three temperature
// leaves that answer like the default leaf handler under names of their own.
#include "oc_transceiver/ox.h"
#include "openconfig/platform_properties.h"

#define OCT_OX_MODULE openconfigplatform

OX_UNSUPPORTED_LEAF_HANDLER(lvla_components_temperature_interval)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_components_temperature_mintime)
OX_UNSUPPORTED_LEAF_HANDLER(lvla_components_temperature_maxtime)

// A handler under the name with two leading underscores whose work is a
// converter; the hook name is an overridable alias of it.
#define OCT_OX_UNDERSCORED2(module, suffix) \
    OCT_OX_PASTE3(__ymap_ox_oc_transceiver_, module, _##suffix)
#define OCT_OX_UNDERSCORED(suffix) OCT_OX_UNDERSCORED2(OCT_OX_MODULE, suffix)
#define UNDERSCORED_HANDLER_CALLS(suffix, converter)                                        \
    OCT_EXPORT dovex OCT_OX_UNDERSCORED(suffix)(yfw_map_ctx * ctx, const yfw_node *in,      \
                                                yfw_node *out) {                            \
        return oct_framed(ctx, __func__, in, out, [&] { return converter(ctx, in, out); }); \
    }                                                                                       \
    OX_DEFAULT_ALIAS(OCT_OX_NAME(suffix), OCT_OX_UNDERSCORED(suffix))

UNDERSCORED_HANDLER_CALLS(leaf_lvla_components_property_name, oc_trans_property_cfg_name_to_low);
UNDERSCORED_HANDLER_CALLS(leaf_lvlb_components_config_name, oc_trans_property_cfg_name_to_low);
UNDERSCORED_HANDLER_CALLS(leaf_lvla_components_config_value, oc_trans_property_cfg_value_to_low);
UNDERSCORED_HANDLER_CALLS(leaf_lvlb_components_state_name, oc_properties_state_name_to_low);
UNDERSCORED_HANDLER_CALLS(leaf_lvla_components_state_value, oc_properties_state_values_to_low);

OCT_EXPORT dovex OCT_OX_NAME(leaf_lvla_components_state_configurable)(yfw_map_ctx *ctx,
                                                                      const yfw_node *in,
                                                                      yfw_node *out) {
    return oct_framed(ctx, __func__, in, out,
                      [&] { return oc_properties_state_configurable_to_low(ctx, in, out); });
}
