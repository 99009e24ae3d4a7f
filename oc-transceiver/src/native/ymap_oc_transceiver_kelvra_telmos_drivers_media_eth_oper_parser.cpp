// The Ethernet interface operational tree, as the walker sees it: only the
// FEC mode of each interface is mapped.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmosdriversmediaethoper

namespace {
constexpr xo_module kModule = {kNsMediaEthOper, true};
}

XO_MODULE_DEFAULTS()

XO_LEAF(fec, "fec", lvla_ethernetinterface_fecdetails_fec);
XO_CONTAINER(fec_details, "fec-details", lvla_ethernetinterface_phyinfo_fecdetails, &fec);
XO_CONTAINER(phy_info, "phy-info", lvla_ethernetinterface_interface_phyinfo, &fec_details);

XO_LIST(interface, "interface", lvla_ethernetinterface_interfaces_interface,
        "/ethernet-interface/interfaces/interface", KEYS("interface-name"), &phy_info);
XO_CONTAINER(interfaces, "interfaces", lvla_ethernetinterface_interfaces, &interface);
XO_CONTAINER(ethernet_interface, "ethernet-interface", lvla_ethernetinterface, &interfaces);

XO_TOP_WALKER(ethernet_interface, lvla_ethernetinterface)
