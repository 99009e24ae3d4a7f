// Pieces the container and list walkers share.
#ifndef OC_TRANSCEIVER_OX_INTERNAL_H
#define OC_TRANSCEIVER_OX_INTERNAL_H

#include "oc_transceiver/ox.h"

// Filter bits of a read: select every sibling, a selection leaf met, a
// content-match leaf met, and a content match met anywhere in the request.
inline constexpr uint32_t kSelectAll = 0x1, kSelectionSeen = 0x2, kMatchSeen = 0x4;
inline constexpr uint32_t kMatchInRequest = 0x10000;
// What entering a node or ending a select-all pass keeps of the word: the
// framework reads it with this mask, which clears the three bits above and
// keeps a content match met anywhere in the request.
inline constexpr uint32_t kFilterMask = 0x11111110u;

// Takes the children off the node for a walk that must not see them.
// What the detach took off, to be put back as it was: the array, its count
// and the children-present flag, whatever the walker read of them.
struct ox_detached {
    yfw_node *nodes;
    uint32_t count;
    uint8_t flags;
};
ox_detached ox_detach_children(const yfw_node *n);
void ox_restore_children(const yfw_node *n, const ox_detached &d);

inline bool ox_in_pass(const yfw_map_ctx *ctx) { return ctx->state->select_all_pass == 1; }
// Starts a select-all pass; only the walker that found none running owns it.
bool ox_begin_pass(yfw_map_ctx *ctx);
void ox_end_pass(yfw_map_ctx *ctx, bool owner);

void ox_mark_kind(const yfw_node *n, uint32_t kind);

// The child walkers a pass hands a node to, in dispatch order: those of
// configuration, those of operational state, or all that the request asks
// for (state only in a read that asks for state).
enum class ox_rows { config, state, asked };
// Walks the chosen children of row, but skip, each with node itself.
void ox_walk_rows_with(yfw_map_ctx *ctx, const ox_row &row, ox_rows which, const yfw_node *node,
                       yfw_node *out, const ox_row *skip = nullptr);

// A deleted node is handed to the walkers below it as a remove.
bool ox_delete_as_remove(const yfw_node *n);

// The request error that a failure recorded, kept through a pass whose own
// records would otherwise replace it.
struct ox_saved_error {
    bool kept;
    char *node;
    char *message;
};
ox_saved_error ox_keep_error(yfw_map_ctx *ctx, dovex status);
void ox_restore_error(yfw_map_ctx *ctx, const ox_saved_error &saved);

const ox_row *ox_known_child(yfw_map_ctx *ctx, const ox_row &row, const char *tag);
// A child whose tag the walker does not know: skipped in a read and refused
// in an edit when it is of the module, handed to the hook when it is not.
dovex ox_unmatched_child(yfw_map_ctx *ctx, const char *fn, const ox_module &module,
                         oct_handler augment, const yfw_node *child, yfw_node *out);
dovex ox_dispatch_children(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *children,
                           uint32_t n, yfw_node *out);

dovex ox_walk_list(yfw_map_ctx *ctx, const ox_row &row, const yfw_node *entry, yfw_node *out);

#endif
