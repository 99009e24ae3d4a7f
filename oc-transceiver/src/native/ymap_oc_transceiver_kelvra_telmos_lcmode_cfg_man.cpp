// Configured line-card modes become the mode property of each line-card
// component, with its name and configured value.
#include "native/lcmode.h"
#include "oc_transceiver/conversions.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/tables.h"
#include "oc_transceiver/xo.h"
#include "oc_transceiver/xo_entries.h"

namespace {

constexpr oct_lcmode_slot kSlotInfo = {"/lcmode-oc/slot-info-oc", "lc-slot",
                                       oc_optical_convert_lc_slot_to_interface};

constexpr oct_leaf_twins kPropertyName = {"/components/component/properties/property/name",
                                          "/components/component/properties/property/config/name",
                                          nullptr};

}  // namespace

dovex oct_lcmode_place(yfw_map_ctx *ctx, const char *fn, const oct_lcmode_slot &slot, bool wanted,
                       yfw_node *out) {
    // An unreadable slot reads as none, which names no card.
    const char *text = nullptr;
    oct_entry_leaf(ctx, slot.list_path, slot.leaf, &text);
    char card[kValueSize] = {};
    dovex status = slot.to_card(text, card);
    if (status != DOVEX_OK) return status;
    if (!wanted) return DOVEX_OK;
    OCT_TRACE(ctx, fn, "OC_PROPERTY: intf_name: %s, comp_name: %s", oct_text(text), card);
    return oct_find_or_create_property(ctx, out, card, property_name);
}

// With the config gate shut no card is placed; the entry's leaves are
// still walked, and their converters, which ask the gate too, write
// nothing.
OCT_EXPORT dovex ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_list_lvla_lcmodeoc_slotinfooc(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        if (!oct_config_gate_open(ctx)) return dovex{DOVEX_OK};
        return oct_lcmode_place(ctx, fn, kSlotInfo, true, out);
    });
}

OCT_EXPORT dovex oc_trans_lcmode_type_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!oct_config_gate_open(ctx)) return dovex{DOVEX_OK};
        return oct_add_leaf(ctx, out, "/components/component/properties/property/config/value",
                            kNsPlatform, in->value, 0);
    });
}

// The slot names the component, which the list handler wrote; the leaf
// gives the property its name.
OCT_EXPORT dovex oc_trans_lcmode_slot_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!oct_config_gate_open(ctx)) return dovex{DOVEX_OK};
        return oct_add_twins(ctx, out, kPropertyName, kNsPlatform, property_name, 0);
    });
}
