// A line card's mode is offered as the component property "LCMODE" of the
// card's component 0/N. Its name and configured value become the native
// slot entry /lcmode-oc/slot-info-oc, keyed by the lc-slot 0_N; its state
// leaves become leaves of the card's running line-card mode.
#include <cstdio>
#include <cstring>

#include "oc_transceiver/conversions.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/ox.h"
#include "oc_transceiver/tables.h"
#include "openconfig/platform_properties.h"

#define OCT_OX_MODULE openconfigplatform

namespace {

constexpr char kSlotEntry[] = "/lcmode-oc/slot-info-oc";
constexpr char kSlotKey[] = "/lcmode-oc/slot-info-oc/lc-slot";
constexpr char kSlotMode[] = "/lcmode-oc/slot-info-oc/lcmode-type-oc";
constexpr char kRunningSlot[] = "/show-lcmodule/lcmode-gl/lcmode-slots/lcmode-slot/";

// The native mode leaf holds at most 80 characters.
constexpr size_t kModeSize = 81;

dovex add_cfg(yfw_map_ctx *ctx, yfw_node *out, const char *path, const char *value,
              const yfw_node *source) {
    return yfw_map_datatree_add_path_flagged(ctx, out, path, kNsLcmodeCfg, value, source, nullptr,
                                             0, 0);
}

// The lc-slot of the component being walked, in lc_slot; false when the
// component is no line card. The component's name is left in component.
bool card_slot(yfw_map_ctx *ctx, const char *fn, char (&component)[kValueSize],
               char (&lc_slot)[kValueSize]) {
    yfw_strcpy_s(fn, component, sizeof component, ctx->state->component_name);
    return oc_optical_convert_interface_to_lc_slot(component, lc_slot) == 0;
}

// A refused edit: the message is for the client, the error node stays.
dovex refuse(yfw_map_ctx *ctx, const char *message) {
    oct_record_error_message(ctx, message);
    yfw_oc_error_path(ctx);
    return DOVEX_VALIDATION_FAILED;
}

const char *mapped_name(const yfw_node *in) {
    if (!in || !oct_has_value(in)) return nullptr;
    int difference = 1;
    int status = yfw_strcmp_s("oc_trans_verify_property_name", in->value, 0x7fffffffffffffffull,
                              property_name, &difference);
    return status == 0 && difference == 0 ? property_name : nullptr;
}

// An edit that names the property: the component must be a line card and
// the property the mapped one. Then the card's slot is the entry's key.
dovex edit_name(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out,
                const char *component, const char *lc_slot, bool line_card) {
    char message[kValueSize];
    if (!line_card) {
        OCT_ERROR(ctx, fn, "Property Name lc slot validation failed!");
        snprintf(message, sizeof message, "Unknown LC Name %s", component);
        return refuse(ctx, message);
    }
    if (!mapped_name(in)) {
        OCT_ERROR(ctx, fn, "Property name validation failed!");
        snprintf(message, sizeof message, "Unknown Property Name %s", oct_text(in->value));
        return refuse(ctx, message);
    }
    return add_cfg(ctx, out, kSlotKey, lc_slot, nullptr);
}

// A mode that does not fit the native leaf would be cut and configured as
// something the client never sent.
dovex edit_mode(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out,
                const char *mode) {
    if (mode && strnlen(in->value, kModeSize) == kModeSize) {
        OCT_ERROR(ctx, fn, "Property value validation failed!");
        char message[kValueSize];
        snprintf(message, sizeof message, "LC Mode longer than %zu characters: %s", kModeSize - 1,
                 in->value);
        return refuse(ctx, message);
    }
    return add_cfg(ctx, out, kSlotMode, mode, nullptr);
}

// Asks for one leaf of the card's running line-card mode, in a read only.
dovex read_running(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out,
                   const char *leaf) {
    return oct_framed(ctx, fn, in, out, [&] {
        if (!oct_is_read(ctx)) return dovex{DOVEX_OK};
        char path[kValueSize];
        snprintf(path, sizeof path, "%s%s", kRunningSlot, leaf);
        return yfw_map_datatree_add_path_flagged(ctx, out, path, kNsLcmodeOper, nullptr, nullptr,
                                                 nullptr, 0, 0);
    });
}

}  // namespace

// A new slot entry for every property entry: its key and mode follow from
// the entry's leaves.
OCT_EXPORT dovex OCT_OX_NAME(list_lvla_components_properties_property)(yfw_map_ctx *ctx,
                                                                       const yfw_node *in,
                                                                       yfw_node *out) {
    const char *fn = __func__;
    oct_assert_ctx(ctx, fn);
    if (!in || !out) return oct_invalid_arguments(ctx, fn);
    dovex status = yfw_map_datatree_add_path_flagged(ctx, out, kSlotEntry, kNsLcmodeCfg, nullptr,
                                                     nullptr, nullptr, 1, 0);
    OCT_TRACE(ctx, fn, "End");
    return status;
}

// A read asks for the card's slot entry whatever property it names. A
// delete removes the card's slot by its key; a component that is no line
// card has no slot to remove.
OCT_EXPORT dovex oc_trans_property_cfg_name_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                   yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        char component[kValueSize] = {};
        char lc_slot[kValueSize] = {};
        bool line_card = card_slot(ctx, fn, component, lc_slot);
        OCT_TRACE(ctx, fn, "Comp name = %s, lc_slot = %s ", component, lc_slot);
        if (oct_is_read(ctx))
            return add_cfg(ctx, out, kSlotKey, line_card ? lc_slot : nullptr, nullptr);
        if (yfw_map_is_request_delete(in))
            return line_card ? add_cfg(ctx, out, kSlotKey, lc_slot, in) : dovex{DOVEX_OK};
        return edit_name(ctx, fn, in, out, component, lc_slot, line_card);
    });
}

// The mode is passed on as the client wrote it, in any case and unchecked.
OCT_EXPORT dovex oc_trans_property_cfg_value_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                    yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        char mode[kModeSize] = {};
        if (oct_has_value(in)) {
            yfw_strncpy_s(fn, mode, sizeof mode, in->value, sizeof mode);
            OCT_TRACE(ctx, fn, " Property value %s, input LCMode %s", in->value,
                      str_to_lower(mode));
        }
        const char *value = oct_has_value(in) ? mode : nullptr;
        if (oct_is_read(ctx)) return add_cfg(ctx, out, kSlotMode, value, nullptr);
        if (!yfw_map_is_request_delete(in)) return edit_mode(ctx, fn, in, out, value);
        char component[kValueSize] = {};
        char lc_slot[kValueSize] = {};
        if (!card_slot(ctx, fn, component, lc_slot)) return dovex{DOVEX_OK};
        return add_cfg(ctx, out, kSlotMode, nullptr, in);
    });
}

OCT_EXPORT dovex oc_properties_state_name_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    return read_running(ctx, __func__, in, out, "owner");
}

OCT_EXPORT dovex oc_properties_state_values_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                   yfw_node *out) {
    return read_running(ctx, __func__, in, out, "running-lcmode");
}

OCT_EXPORT dovex oc_properties_state_configurable_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                         yfw_node *out) {
    return read_running(ctx, __func__, in, out, "lc-mode-supported");
}

OCT_EXPORT const char *oc_trans_verify_property_name(yfw_map_ctx * /*ctx*/, const yfw_node *in) {
    return mapped_name(in);
}
