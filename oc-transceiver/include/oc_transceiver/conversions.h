// Conversions between the names and numbers of the native trees and those of
// OpenConfig, shared by the handlers of both directions.
#ifndef OC_TRANSCEIVER_CONVERSIONS_H
#define OC_TRANSCEIVER_CONVERSIONS_H

#include <stdint.h>

#include "oc_transceiver/export.h"
#include "oc_transceiver/handler.h"

// ---- names ----
//
// Name forms (R rack, S slot, I instance, P port):
//   Optics interface        Optics0/1/0/3          "Optics%d/%d/%d/%d" (R, S, I, P)
//   transceiver component   0/1-Optics0/1/0/3      "0/%d-Optics%d/%d/%d/%d" (S, R, S, I, P)
//   underscore transceiver  0_1-Optics0_1_0_3      "%d_%d-Optics%d_%d_%d_%d", maybe one more
//   controller              HundredGigECtrlr0/1/0/3, FourHundredGigECtrlr.., CoherentDSP.., OTU4..
//   underscore controller   OTU40_1_0_3
//   line-card component     0/3;  native lc-slot 0_3;  native slot-id 3
//
// Conversions answer 0 or OCT_CONVERSION_FAILED and write their output only
// on success; outputs are OCT_VALUE_SIZE-byte buffers of the caller's unless
// told otherwise. Predicates answer 1 or 0. A NULL name fails.
#define OCT_CONVERSION_FAILED 0xFFFFFFFFu

// Optics0/1/0/3 -> 0/1-Optics0/1/0/3.
OCT_EXPORT uint32_t oc_transceiver_convert_interface_to_trans(const char *interface,
                                                              char *component);
OCT_EXPORT int oc_transceiver_is_interface_optics(const char *name);
// HundredGigECtrlr0/1/0/3 or FourHundredGigECtrlr0/1/0/3 -> 0/1-Optics0/1/0/3.
OCT_EXPORT uint32_t oc_transceiver_convert_media_eth_interface_to_trans(const char *controller,
                                                                        char *component);
// The same from the underscore controller names.
OCT_EXPORT uint32_t oc_transceiver_convert_eth_interface_to_trans(const char *controller,
                                                                  char *component);
// Any of the four controller names -> transceiver component. Output first.
OCT_EXPORT uint32_t oc_controller_to_optics_controllers(char *component, const char *controller);
// 0_1-Optics0_1_0_2 -> 0/1-Optics0/1/0/2, 0_1-Optics0_1_0_2_1 -> 0/1-Optics0/1/0/2/1.
OCT_EXPORT uint32_t oc_transceiver_convert_opticsinterface_to_trans(const char *name,
                                                                    char *component);
OCT_EXPORT int oc_transceiver_is_interface_new_optics(const char *name);
// 0/1-Optics0/1/0/3 -> Optics0/1/0/3, when the leading pair repeats the Optics rack and slot.
OCT_EXPORT uint32_t oc_transceiver_convert_trans_to_interface(const char *component,
                                                              char *interface);
// 0/1-Optics0/1/0/3 -> 0_1-Optics0_1_0_3.
OCT_EXPORT uint32_t oc_transceiver_convert_trans_to_opticsinterface(const char *component,
                                                                    char *name);
// 0/1-Optics0/1/0/3 -> HundredGigECtrlr0/1/0/3.
OCT_EXPORT uint32_t oc_transceiver_convert_trans_to_hun_eth_interface(const char *component,
                                                                      char *controller);
// Reads four numbers with read_pattern (literal text and %d only) and writes
// them with the printf format write_pattern as (N2, N1, N2, N3, N4). Output first.
OCT_EXPORT uint32_t oc_transceiver_convert_to_interface(char *out, const char *in,
                                                        const char *read_pattern,
                                                        const char *write_pattern);
// Transceiver component -> the four underscore controller names, 64 bytes each.
OCT_EXPORT uint32_t oc_optical_convert_interface_to_sysdb_ifname(const char *component,
                                                                 char *hundred_gig,
                                                                 char *coherent_dsp, char *otu4,
                                                                 char *four_hundred_gig);

// Kinds of controller behind a transceiver.
#define OCT_CONTROLLER_ETHERNET 3u
#define OCT_CONTROLLER_COHERENT_DSP 4u
#define OCT_CONTROLLER_OTU4 6u

// Transceiver component -> the underscore controller name (64 bytes) that
// the optics interface map knows, and its kind. 400G is preferred to 100G.
OCT_EXPORT uint32_t oc_optical_convert_trans_interface_to_sysdb_interface(const char *component,
                                                                          char *controller,
                                                                          uint32_t *kind);
// 1 for a line-card component name of at most three characters.
OCT_EXPORT int oc_transceiver_is_interface_lc(const char *name);
// Any name the optics interface map knows, "/" read as "_" -> its index as "%u".
OCT_EXPORT uint32_t oc_optical_convert_interface_to_logical_id(const char *name, char *index);
// 0/3 -> 0_3; only 0/0 to 0/9.
OCT_EXPORT uint32_t oc_optical_convert_interface_to_lc_slot(const char *line_card, char *lc_slot);
// 0_12 -> 0/12.
OCT_EXPORT uint32_t oc_optical_convert_lc_slot_to_interface(const char *lc_slot, char *line_card);
// 12 -> 0/12.
OCT_EXPORT uint32_t oc_optical_convert_slot_id_to_comp(const char *slot_id, char *line_card);

// The C library's unsigned decimal reading, without error detection.
OCT_EXPORT uint32_t string_to_uint32(const char *text, uint64_t *result);
// Removes every occurrence of sub from text in place; answers NULL.
OCT_EXPORT char *removeSubstring(char *text, const char *sub);

// ---- values ----
//
// Value converters read only the input node's value and answer the
// converted text or NULL. A text in a converter's buffer lasts until that
// converter's next call.

OCT_EXPORT char pwr_pm_str[OCT_VALUE_SIZE];
OCT_EXPORT char lbc_data[OCT_VALUE_SIZE];

// Power in hundredths -> two decimals (-250 -> -2.50), in pwr_pm_str.
OCT_EXPORT const char *oc_trans_power_decimal_to_str(yfw_map_ctx *ctx, const yfw_node *in,
                                                     yfw_node *out);
// OpenConfig power: passed on unchanged.
OCT_EXPORT const char *oc_trans_power_str_to_decimal(yfw_map_ctx *ctx, const yfw_node *in,
                                                     yfw_node *out);
// Bias current in thousandths -> two decimals (1500 -> 1.50), in lbc_data.
OCT_EXPORT const char *oc_convert_lbc_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
// OpenConfig bias current: passed on unchanged.
OCT_EXPORT const char *oc_convert_lbc_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
// Native interval in seconds -> nanoseconds; always 30 s while the
// router has no flex-bin intervals.
OCT_EXPORT const char *oc_interval_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
// Intervals are never written to the native side: always NULL.
OCT_EXPORT const char *oc_interval_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);

// The decimal number in text times 10^digits, exactly. Splits text in place.
OCT_EXPORT uint64_t float_string_to_int(char *text, int32_t digits);

#endif
