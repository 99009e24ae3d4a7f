// Per-node handlers of the optics operational tree.
#include "native/optics_oper.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"

#define OCT_XO_MODULE kelvratelmoscontrolleropticsoper
#define WRITES(suffix, path, value_of) XO_LEAF_WRITES(suffix, path, kNsTransceiver, 1, value_of)
#define STATE(leaf) OCT_TRANSCEIVER_STATE(leaf)

WRITES(lvla_opticsoper_transceiverinfo_opticsvendorrev, STATE("vendor-rev"), oct_native_value)
WRITES(lvla_opticsoper_transceiverinfo_opticsserialno, STATE("serial-no"), oct_native_value)
WRITES(lvla_opticsoper_transceiverinfo_opticsvendorpart, STATE("vendor-part"), oct_native_value)
WRITES(lvla_opticsoper_transceiverinfo_vendorname, STATE("vendor"), oct_native_value)
WRITES(lvla_opticsoper_transceiverinfo_connectortype, OCT_CONNECTOR_TYPE, oc_trans_conntype_to_high)
WRITES(lvla_opticsoper_transceiverinfo_otnapplicationcode, OCT_OTN_CODE, oc_trans_otn_comp_to_high)
WRITES(lvla_opticsoper_transceiverinfo_sonetapplicationcode, OCT_SONET_CODE,
       oc_trans_sdh_comp_code_to_high)
WRITES(lvla_opticsoper_opticsinfo_opticspresent, STATE("present"), oc_trans_present_to_high)
WRITES(lvla_opticsoper_opticsinfo_formfactor, OCT_FORM_FACTOR, oc_trans_formfactor_to_high)
WRITES(lvla_opticsoper_opticsinfo_alarmdetected, STATE("fault-condition"), oct_native_value)

XO_HANDLER_CALLS(list_lvla_opticsoper_opticslanes_opticslane, oc_trans_opticslane_state_to_high)
XO_HANDLER_CALLS(leaf_lvla_opticsoper_opticslane_number, oc_trans_opticslane_state_index_to_high)
XO_HANDLER_CALLS(leaf_lvla_opticsoper_opticslane_laserbiascurrentmilliamps,
                 oc_trans_lbc_instant_to_high)
XO_HANDLER_CALLS(leaf_lvla_opticsoper_opticslane_transmitpower, oc_trans_outpower_instant_to_high)
XO_HANDLER_CALLS(leaf_lvla_opticsoper_opticslane_receivepower, oc_trans_inpower_instant_to_high)
XO_HANDLER_CALLS(leaf_lvla_opticsoper_opticslane_frequency100mhz,
                 oc_trans_lane_outfreq_to_phychan_outfreq)

// The date code is converted in a buffer of the handler's own.
OCT_WEAK_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_leaf_lvla_opticsoper_transceiverinfo_date(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        char date[kValueSize] = {};
        if (oct_has_value(in)) {
            yfw_strcpy_s(fn, date, sizeof date, in->value);
            oc_trans_date_code_conversion(date);
        }
        return oct_add_leaf(ctx, out, STATE("date-code"), kNsTransceiver, date, 1);
    });
}
