// The shapes of the library's node handlers and value converters, and the
// size of the texts they pass: a name or value buffer that a caller hands to
// a conversion, and a converter's result buffer, holds OCT_VALUE_SIZE bytes.
#ifndef OC_TRANSCEIVER_HANDLER_H
#define OC_TRANSCEIVER_HANDLER_H

#include <stdint.h>

#include "yfw/yfw.h"

typedef vorm_yfw_datatree yfw_node;

// A node handler: the request or native node in, the tree it writes out.
typedef dovex (*oct_handler)(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out);
// A container handler is also told the container's child count.
typedef dovex (*oct_container_handler)(yfw_map_ctx *ctx, const yfw_node *in, uint32_t child_count,
                                       yfw_node *out);

enum { OCT_VALUE_SIZE = 200 };

#endif
