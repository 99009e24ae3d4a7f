// Native enumerations and their OpenConfig identities, row by row.
#ifndef OC_TRANSCEIVER_TABLES_H
#define OC_TRANSCEIVER_TABLES_H

#include "oc_transceiver/export.h"

// Row i of a _low_data array (native) belongs to row i of its _high_data
// array (OpenConfig). A value is found by exact comparison, and the first
// row that matches wins.
OCT_EXPORT const char *fec_mode_low_data[2];
OCT_EXPORT const char *fec_mode_high_data[2];
OCT_EXPORT const char *oper_fec_mode_low_data[3];
OCT_EXPORT const char *oper_fec_mode_high_data[3];
OCT_EXPORT const char *form_factor_low_data[20];
OCT_EXPORT const char *form_factor_high_data[20];
OCT_EXPORT const char *trans_present_low_data[2];
OCT_EXPORT const char *trans_present_high_data[2];
OCT_EXPORT const char *eth_comp_low_data[30];
OCT_EXPORT const char *eth_comp_high_data[30];
OCT_EXPORT const char *conn_type_low_data[7];
OCT_EXPORT const char *conn_type_high_data[7];
OCT_EXPORT const char *sdh_comp_low_data[5];
OCT_EXPORT const char *sdh_comp_high_data[5];
OCT_EXPORT const char *otn_comp_low_data[8];
OCT_EXPORT const char *otn_comp_high_data[8];

// The one component property the library maps: a line card's mode.
OCT_EXPORT const char *property_name;

#endif
