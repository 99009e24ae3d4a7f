// Converters of the optics operational tree, shared by its handler files.
#ifndef OC_TRANSCEIVER_NATIVE_OPTICS_OPER_H
#define OC_TRANSCEIVER_NATIVE_OPTICS_OPER_H

#include "oc_transceiver/frame.h"

// A leaf of the transceiver's state.
#define OCT_TRANSCEIVER_STATE(leaf) "/components/component/transceiver/state/" leaf
// The identity leaves, each written by its converter and then its handler:
// one path for both, so the tag and the value stay on one leaf.
#define OCT_CONNECTOR_TYPE OCT_TRANSCEIVER_STATE("connector-type")
#define OCT_OTN_CODE OCT_TRANSCEIVER_STATE("otn-compliance-code")
#define OCT_SONET_CODE OCT_TRANSCEIVER_STATE("sonet-sdh-compliance-code")
#define OCT_ETHERNET_CODE OCT_TRANSCEIVER_STATE("ethernet-compliance-code")
#define OCT_FORM_FACTOR OCT_TRANSCEIVER_STATE("form-factor")

#define OCT_STATUS_CONVERTER(name) \
    OCT_EXPORT dovex name(yfw_map_ctx *, const yfw_node *, yfw_node *)
#define OCT_VALUE_CONVERTER(name) \
    OCT_EXPORT const char *name(yfw_map_ctx *, const yfw_node *, yfw_node *)

OCT_STATUS_CONVERTER(oc_trans_opticslane_state_to_high);
OCT_STATUS_CONVERTER(oc_trans_opticslane_state_index_to_high);
OCT_STATUS_CONVERTER(oc_trans_lbc_instant_to_high);
OCT_STATUS_CONVERTER(oc_trans_outpower_instant_to_high);
OCT_STATUS_CONVERTER(oc_trans_inpower_instant_to_high);
OCT_STATUS_CONVERTER(oc_trans_lane_outfreq_to_phychan_outfreq);
OCT_VALUE_CONVERTER(oc_trans_conntype_to_high);
OCT_VALUE_CONVERTER(oc_trans_otn_comp_to_high);
OCT_VALUE_CONVERTER(oc_trans_sdh_comp_code_to_high);
OCT_VALUE_CONVERTER(oc_trans_eth_comp_to_high);
OCT_VALUE_CONVERTER(oc_trans_formfactor_to_high);
OCT_VALUE_CONVERTER(oc_trans_present_to_high);
OCT_EXPORT void oc_trans_date_code_conversion(char *date);

#endif
