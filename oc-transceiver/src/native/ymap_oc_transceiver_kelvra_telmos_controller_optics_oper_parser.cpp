// The optics operational tree, as the walker sees it.
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoscontrolleropticsoper

namespace {
constexpr xo_module kModule = {kNsOpticsOper, true};
}

XO_MODULE_DEFAULTS()

XO_LEAF(date, "date", lvla_opticsoper_transceiverinfo_date);
XO_LEAF(vendor_rev, "optics-vendor-rev", lvla_opticsoper_transceiverinfo_opticsvendorrev);
XO_LEAF(serial_no, "optics-serial-no", lvla_opticsoper_transceiverinfo_opticsserialno);
XO_LEAF(vendor_part, "optics-vendor-part", lvla_opticsoper_transceiverinfo_opticsvendorpart);
XO_LEAF(vendor_name, "vendor-name", lvla_opticsoper_transceiverinfo_vendorname);
XO_LEAF(connector_type, "connector-type", lvla_opticsoper_transceiverinfo_connectortype);
XO_LEAF(otn_code, "otn-application-code", lvla_opticsoper_transceiverinfo_otnapplicationcode);
XO_LEAF(sonet_code, "sonet-application-code", lvla_opticsoper_transceiverinfo_sonetapplicationcode);
XO_CONTAINER(transceiver_info, "transceiver-info", lvla_opticsoper_opticsinfo_transceiverinfo,
             &date, &vendor_rev, &serial_no, &vendor_part, &vendor_name, &connector_type, &otn_code,
             &sonet_code);

XO_LEAF(present, "optics-present", lvla_opticsoper_opticsinfo_opticspresent);
XO_LEAF(form_factor, "form-factor", lvla_opticsoper_opticsinfo_formfactor);
XO_LEAF(alarm, "alarm-detected", lvla_opticsoper_opticsinfo_alarmdetected);
XO_CONTAINER(optics_info, "optics-info", lvla_opticsoper_opticsport_opticsinfo, &transceiver_info,
             &present, &form_factor, &alarm);

XO_LEAF(lane_number, "number", lvla_opticsoper_opticslane_number);
XO_LEAF(bias_current, "laser-bias-current-milli-amps",
        lvla_opticsoper_opticslane_laserbiascurrentmilliamps);
XO_LEAF(transmit_power, "transmit-power", lvla_opticsoper_opticslane_transmitpower);
XO_LEAF(receive_power, "receive-power", lvla_opticsoper_opticslane_receivepower);
XO_LEAF(frequency, "frequency100mhz", lvla_opticsoper_opticslane_frequency100mhz);
XO_LIST(lane, "optics-lane", lvla_opticsoper_opticslanes_opticslane,
        "/optics-oper/optics-ports/optics-port/optics-lanes/optics-lane", KEYS("number"),
        &lane_number, &bias_current, &transmit_power, &receive_power, &frequency);
XO_CONTAINER(lanes, "optics-lanes", lvla_opticsoper_opticsport_opticslanes, &lane);

XO_LIST(port, "optics-port", lvla_opticsoper_opticsports_opticsport,
        "/optics-oper/optics-ports/optics-port", KEYS("name"), &optics_info, &lanes);
XO_CONTAINER(ports, "optics-ports", lvla_opticsoper_opticsports, &port);
XO_CONTAINER(optics_oper, "optics-oper", lvla_opticsoper, &ports);

XO_TOP_WALKER(optics_oper, lvla_opticsoper)
