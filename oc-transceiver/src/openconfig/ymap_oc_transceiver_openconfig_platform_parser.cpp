// The platform model's /components tree, as the request walker sees it, and
// the two entry points the framework reaches it by. Nothing here but the
// line-card mode property has a native counterpart: every other leaf is
// answered as unsupported, and the containers exist so that a request that
// names them is marked, checked and refused like any other.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/ox.h"

#define OCT_OX_MODULE openconfigplatform

namespace {
constexpr ox_module kModule = {kNsPlatform, true};
constexpr uint32_t kKeyKind = YFW_KIND_LEAF;
// A list that an edit must name by its key says so twice when it does not.
constexpr bool kRepeatNoKeys = true;
}  // namespace

OX_MODULE_DEFAULTS()

// A list whose entries the default list handler answers.
#define DEFAULT_LIST(var, tag, suffix, path, key_row, ...)                    \
    OX_DEFAULT_ALIAS(OCT_OX_NAME(list_##suffix), OCT_OX_NAME(duck_map_list)); \
    OX_LIST(var, tag, suffix, path, path, key_row, kRepeatNoKeys, __VA_ARGS__)

// An exported walker of a container row.
#define ENTRY_WALKER(row, suffix)                                                                \
    OCT_EXPORT dovex OCT_OX_NAME(suffix)(yfw_map_ctx * ctx, const yfw_node *in, yfw_node *out) { \
        return ox_walk(ctx, row, in, out);                                                       \
    }

// ---- component/properties: the line-card mode property ----

OX_UNMARKED_LEAF(property_key, "name", lvla_components_property_name, kKeyKind);

OX_LEAF(property_config_name, "name", lvlb_components_config_name, false);
OX_LEAF(property_config_value, "value", lvla_components_config_value, false);
OX_DEFAULT_CONTAINER(property_config, "config", lvla_components_property_config,
                     &property_config_name, &property_config_value);

OX_LEAF(property_state_name, "name", lvlb_components_state_name, true);
OX_LEAF(property_state_value, "value", lvla_components_state_value, true);
OX_LEAF(property_state_configurable, "configurable", lvla_components_state_configurable, true);
OX_DEFAULT_STATE_CONTAINER(property_state, "state", lvla_components_property_state,
                           &property_state_name, &property_state_value,
                           &property_state_configurable);

OX_LIST(property, "property", lvla_components_properties_property,
        "/components/component/properties/property", "/components/component/properties/property",
        property_key, kRepeatNoKeys, &property_config, &property_state);
OX_DEFAULT_CONTAINER(properties, "properties", lvla_components_component_properties, &property);

// ---- component/subcomponents ----

OX_DEFAULT_UNMARKED_LEAF(subcomponent_key, "name", lvla_components_subcomponent_name, kKeyKind);
OX_DEFAULT_LEAF(subcomponent_config_name, "name", lvlc_components_config_name, false);
OX_DEFAULT_CONTAINER(subcomponent_config, "config", lvla_components_subcomponent_config,
                     &subcomponent_config_name);
OX_DEFAULT_LEAF(subcomponent_state_name, "name", lvlc_components_state_name, true);
OX_DEFAULT_STATE_CONTAINER(subcomponent_state, "state", lvla_components_subcomponent_state,
                           &subcomponent_state_name);
DEFAULT_LIST(subcomponent, "subcomponent", lvla_components_subcomponents_subcomponent,
             "/components/component/subcomponents/subcomponent", subcomponent_key,
             &subcomponent_config, &subcomponent_state);
OX_DEFAULT_CONTAINER(subcomponents, "subcomponents", lvla_components_component_subcomponents,
                     &subcomponent);

// ---- the type-specific containers, whose leaves only other modules add ----

#define TYPE_CONTAINER(var, tag, word)                                                \
    OX_DEFAULT_CONTAINER(var##_config, "config", lvla_components_##word##_config);    \
    OX_DEFAULT_STATE_CONTAINER(var##_state, "state", lvla_components_##word##_state); \
    OX_DEFAULT_CONTAINER(var, tag, lvla_components_component_##word, &var##_config, &var##_state)

TYPE_CONTAINER(chassis, "chassis", chassis);
TYPE_CONTAINER(port, "port", port);
TYPE_CONTAINER(power_supply, "power-supply", powersupply);
TYPE_CONTAINER(fan, "fan", fan);
TYPE_CONTAINER(fabric, "fabric", fabric);
TYPE_CONTAINER(storage, "storage", storage);
TYPE_CONTAINER(cpu, "cpu", cpu);
TYPE_CONTAINER(integrated_circuit, "integrated-circuit", integratedcircuit);
TYPE_CONTAINER(backplane, "backplane", backplane);

// ---- component/state ----

#define STATE_LEAF(var, tag, words) OX_DEFAULT_LEAF(var, tag, lvla_components_##words, true)

STATE_LEAF(temperature_instant, "instant", temperature_instant);
STATE_LEAF(temperature_avg, "avg", temperature_avg);
STATE_LEAF(temperature_min, "min", temperature_min);
STATE_LEAF(temperature_max, "max", temperature_max);
OX_LEAF(temperature_interval, "interval", lvla_components_temperature_interval, true);
OX_LEAF(temperature_min_time, "min-time", lvla_components_temperature_mintime, true);
OX_LEAF(temperature_max_time, "max-time", lvla_components_temperature_maxtime, true);
STATE_LEAF(temperature_alarm_status, "alarm-status", temperature_alarmstatus);
STATE_LEAF(temperature_alarm_threshold, "alarm-threshold", temperature_alarmthreshold);
STATE_LEAF(temperature_alarm_severity, "alarm-severity", temperature_alarmseverity);
OX_DEFAULT_STATE_CONTAINER(temperature, "temperature", lvla_components_state_temperature,
                           &temperature_instant, &temperature_avg, &temperature_min,
                           &temperature_max, &temperature_interval, &temperature_min_time,
                           &temperature_max_time, &temperature_alarm_status,
                           &temperature_alarm_threshold, &temperature_alarm_severity);

STATE_LEAF(memory_available, "available", memory_available);
STATE_LEAF(memory_utilized, "utilized", memory_utilized);
OX_DEFAULT_STATE_CONTAINER(memory, "memory", lvla_components_state_memory, &memory_available,
                           &memory_utilized);

STATE_LEAF(state_name, "name", state_name);
STATE_LEAF(state_type, "type", state_type);
STATE_LEAF(state_id, "id", state_id);
STATE_LEAF(state_location, "location", state_location);
STATE_LEAF(state_description, "description", state_description);
STATE_LEAF(state_mfg_name, "mfg-name", state_mfgname);
STATE_LEAF(state_mfg_date, "mfg-date", state_mfgdate);
STATE_LEAF(state_hardware_version, "hardware-version", state_hardwareversion);
STATE_LEAF(state_firmware_version, "firmware-version", state_firmwareversion);
STATE_LEAF(state_software_version, "software-version", state_softwareversion);
STATE_LEAF(state_serial_no, "serial-no", state_serialno);
STATE_LEAF(state_part_no, "part-no", state_partno);
STATE_LEAF(state_removable, "removable", state_removable);
STATE_LEAF(state_oper_status, "oper-status", state_operstatus);
STATE_LEAF(state_empty, "empty", state_empty);
STATE_LEAF(state_parent, "parent", state_parent);
STATE_LEAF(state_allocated_power, "allocated-power", state_allocatedpower);
STATE_LEAF(state_used_power, "used-power", state_usedpower);
OX_DEFAULT_STATE_CONTAINER(component_state, "state", lvla_components_component_state, &state_name,
                           &state_type, &state_id, &state_location, &state_description,
                           &state_mfg_name, &state_mfg_date, &state_hardware_version,
                           &state_firmware_version, &state_software_version, &state_serial_no,
                           &state_part_no, &state_removable, &state_oper_status, &state_empty,
                           &state_parent, &temperature, &memory, &state_allocated_power,
                           &state_used_power);

// ---- component ----

OX_DEFAULT_LEAF(config_name, "name", lvla_components_config_name, false);
OX_DEFAULT_CONTAINER(component_config, "config", lvla_components_component_config, &config_name);

OX_DEFAULT_UNMARKED_LEAF(component_key, "name", lvla_components_component_name, kKeyKind);
DEFAULT_LIST(component, "component", lvla_components_component, "/components/component",
             component_key, &component_config, &component_state, &properties, &subcomponents,
             &chassis, &port, &power_supply, &fan, &fabric, &storage, &cpu, &integrated_circuit,
             &backplane);
OX_DEFAULT_CONTAINER(components, "components", lvla_components, &component);

ENTRY_WALKER(components, lvla_components)
ENTRY_WALKER(properties, lvla_components_component_properties)
