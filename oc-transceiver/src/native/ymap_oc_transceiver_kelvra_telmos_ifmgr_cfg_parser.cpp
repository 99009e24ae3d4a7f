// The interface configuration trees, as the walker sees them. Nothing of
// them maps to OpenConfig but the optics configuration that the entries
// carry in another module's namespace.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmosifmgrcfg

namespace {
constexpr xo_module kModule = {kNsIfmgrCfg, false};
}

XO_MODULE_DEFAULTS()

XO_CONTAINER(dampening, "dampening", lvla_interfaceconfigurations_interfaceconfiguration_dampening);
XO_DEFAULT_LIST(mtu, "mtu", lvla_interfaceconfigurations_mtus_mtu,
                "/interface-configurations/interface-configuration/mtus/mtu", KEYS("owner"));
XO_CONTAINER(mtus, "mtus", lvla_interfaceconfigurations_interfaceconfiguration_mtus, &mtu);
XO_CONTAINER(encapsulation, "encapsulation",
             lvla_interfaceconfigurations_interfaceconfiguration_encapsulation);
XO_LIST_OWN_HOOK(interface_configuration, "interface-configuration",
                 lvla_interfaceconfigurations_interfaceconfiguration,
                 "/interface-configurations/interface-configuration",
                 KEYS("active", "interface-name"), &dampening, &mtus, &encapsulation);
XO_CONTAINER(interface_configurations, "interface-configurations", lvla_interfaceconfigurations,
             &interface_configuration);

XO_TOP_WALKER(interface_configurations, lvla_interfaceconfigurations)

XO_CONTAINER(global_interface_configuration, "global-interface-configuration",
             lvla_globalinterfaceconfiguration);

XO_TOP_WALKER(global_interface_configuration, lvla_globalinterfaceconfiguration)

XO_UNMAPPED_LEAF(lvla_globalinterfaceconfiguration_linkstatus);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_dampening_args);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_dampening_halflife);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_dampening_restartpenalty);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_dampening_reusethreshold);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_dampening_suppressthreshold);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_dampening_suppresstime);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_encapsulation_capsulationoptions);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_encapsulation_encapsulation);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_active);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_bandwidth);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_description);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_interfacemodenonphysical);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_interfacename);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_interfacevirtual);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_linkstatus);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_secondaryadminstate);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_interfaceconfiguration_shutdown);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_mtu_mtu);
XO_UNMAPPED_LEAF(lvla_interfaceconfigurations_mtu_owner);
