// The running mode, owner and configurability of each line card become the
// state of its mode property.
#include "native/lcmode.h"
#include "oc_transceiver/conversions.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/table_lookup.h"
#include "oc_transceiver/xo.h"
#include "oc_transceiver/xo_entries.h"

namespace {

constexpr char kSlotPath[] = "/show-lcmodule/lcmode-gl/lcmode-slots/lcmode-slot";
constexpr oct_lcmode_slot kSlot = {kSlotPath, "slot-id", oc_optical_convert_slot_id_to_comp};

// The state's name comes first, then the property's own.
constexpr const char *kPropertyNames[] = {"/components/component/properties/property/state/name",
                                          "/components/component/properties/property/name"};

// A mode the command line owns cannot be configured through OpenConfig.
constexpr char kOwnerCli[] = "config-cli";

}  // namespace

// Outside a read of state nothing of the entry is written: it is skipped.
OCT_EXPORT dovex
ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_list_lvla_showlcmodule_lcmodeslots_lcmodeslot(
    yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out,
                      [&] { return oct_lcmode_place(ctx, fn, kSlot, oct_wants_state(ctx), out); });
}

// The owner's own text is not written; its leaf names the property.
OCT_EXPORT dovex oc_lcmode_oper_owner_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        OCT_TRACE(ctx, fn, "OC_OWNER: owner_name: %s", oct_text(in->value));
        if (!oct_wants_state(ctx)) return dovex{DOVEX_OK};
        dovex status = DOVEX_OK;
        for (const char *path : kPropertyNames) {
            status = oct_add_leaf(ctx, out, path, kNsPlatform, property_name, 0);
            if (status != DOVEX_OK) break;
        }
        return status;
    });
}

// The owner is read from the entry itself, so it counts wherever it stands
// among the entry's leaves.
OCT_EXPORT dovex oc_lcmode_oper_lcmode_supported_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                         yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!oct_wants_state(ctx)) return dovex{DOVEX_OK};
        int owned_by_cli = 0;
        oc_lcmode_verify_owner_name(ctx, kOwnerCli, &owned_by_cli);
        return oct_add_leaf(ctx, out,
                            "/components/component/properties/property/state/configurable",
                            kNsPlatform, owned_by_cli ? "false" : in->value, 0);
    });
}

OCT_EXPORT dovex oc_lcmode_oper_running_lcmode_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                       yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!oct_wants_state(ctx)) return dovex{DOVEX_OK};
        return oct_add_leaf(ctx, out, "/components/component/properties/property/state/value",
                            kNsPlatform, in->value, 0);
    });
}

OCT_EXPORT dovex oc_lcmode_verify_owner_name(yfw_map_ctx *ctx, const char *pattern, int *match) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, pattern, match, [&] {
        const char *owner = nullptr;
        dovex status = oct_entry_leaf(ctx, kSlotPath, "owner", &owner);
        OCT_TRACE(ctx, fn, "OC_OWNER_IS_CLI: owner_name: %s pattern: %s", oct_text(owner), pattern);
        if (status == DOVEX_OK) *match = oct_framework_equal(owner, pattern) ? 1 : 0;
        return status;
    });
}
