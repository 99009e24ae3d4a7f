// Converters of the line-card mode trees, and the one way both trees place
// a line card's mode property.
#ifndef OC_TRANSCEIVER_NATIVE_LCMODE_H
#define OC_TRANSCEIVER_NATIVE_LCMODE_H

#include "oc_transceiver/frame.h"

#define OCT_LCMODE_CONVERTER(name) \
    OCT_EXPORT dovex name(yfw_map_ctx *, const yfw_node *, yfw_node *)

OCT_LCMODE_CONVERTER(oc_trans_lcmode_type_to_high);
OCT_LCMODE_CONVERTER(oc_trans_lcmode_slot_to_high);
OCT_LCMODE_CONVERTER(oc_lcmode_oper_owner_to_high);
OCT_LCMODE_CONVERTER(oc_lcmode_oper_lcmode_supported_to_high);
OCT_LCMODE_CONVERTER(oc_lcmode_oper_running_lcmode_to_high);

// Whether the owner of the line-card entry being walked is pattern: *match
// becomes 1 or 0 when the owner reads, and is left alone when it does not.
// Gives the status of reading the owner.
OCT_EXPORT dovex oc_lcmode_verify_owner_name(yfw_map_ctx *ctx, const char *pattern, int *match);

// Where a native line-card list keeps the slot, and how a slot names the
// line-card component.
struct oct_lcmode_slot {
    const char *list_path;
    const char *leaf;
    uint32_t (*to_card)(const char *slot, char *line_card);
};

// The mode property of the line card of the entry being walked becomes the
// current OpenConfig list node, with the card's component created when
// missing. A slot that names no card fails with the conversion's value;
// when the entry is not wanted nothing is placed once its slot converted.
dovex oct_lcmode_place(yfw_map_ctx *ctx, const char *fn, const oct_lcmode_slot &slot, bool wanted,
                       yfw_node *out);

#endif
