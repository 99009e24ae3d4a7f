// Performance ports become transceiver components and optics lanes their
// physical channels; FEC counters, lane statistics and intervals are written
// beneath the entry that the port or lane left current.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "native/pmengine_oper.h"
#include "oc_transceiver/conversions.h"
#include "oc_transceiver/decimals.h"
#include "oc_transceiver/flexbin_rule.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/xo.h"
#include "oc_transceiver/xo_entries.h"

#define OCT_XO_MODULE kelvratelmospmengineoper

namespace {

constexpr char kCorrectedBits[] = "/components/component/transceiver/state/fec-corrected-bits";
constexpr char kUncorrectableWords[] =
    "/components/component/transceiver/state/fec-uncorrectable-words";
constexpr uint32_t kFecLeafFlags = 0;

// An OTU or Ethernet port list: where its name is read, whether its
// component is made only in a read of state, and the trace of a port that
// the interface map does not know.
struct controller_ports {
    const char *path;
    bool state_only;
    void (*trace_unknown)(yfw_map_ctx *ctx, const char *fn);
};

void trace_unknown_otu(yfw_map_ctx *ctx, const char *fn) {
    OCT_TRACE(ctx, fn, "RETURN OTU SUBTREE REDUCER");
}
void trace_unknown_ethernet(yfw_map_ctx *ctx, const char *fn) {
    OCT_TRACE(ctx, fn, "RETURN ETHERNET SUBTREE REDUCER");
}

constexpr controller_ports kOtuPorts = {OCT_PM_OTU_PORT, true, trace_unknown_otu};
constexpr controller_ports kOtuHistoryPorts = {OCT_PMH_OTU_PORT, true, trace_unknown_otu};
constexpr controller_ports kEthernetPorts = {OCT_PM_ETHERNET_PORT, false, trace_unknown_ethernet};
constexpr controller_ports kEthernetHistoryPorts = {OCT_PMH_ETHERNET_PORT, false,
                                                    trace_unknown_ethernet};

bool in_interface_map(const char *port) {
    char index[kValueSize] = {};
    return oc_optical_convert_interface_to_logical_id(port, index) == 0;
}

// The component of an OTU or Ethernet port. A port that the interface map
// does not know, or whose controller name names no transceiver, is skipped
// so that its counters never land under another port's component.
dovex controller_port(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out,
                      const controller_ports &ports) {
    return oct_framed_quiet_skip(ctx, fn, in, out, [&]() -> dovex {
        const char *port = nullptr;
        dovex status = oct_entry_leaf(ctx, ports.path, "name", &port);
        if (port && !in_interface_map(port)) {
            ports.trace_unknown(ctx, fn);
            return DOVEX_SUBTREE_SKIP;
        }
        // A port without a name fails the conversion too, and its failed
        // read ends the walk.
        char component[kValueSize] = {};
        if (status != DOVEX_OK || oc_controller_to_optics_controllers(component, port) != 0) {
            OCT_TRACE(ctx, fn, "OC_TRANS: Conversion failed for interface %s", oct_text(port));
            return status != DOVEX_OK ? status : dovex{DOVEX_SUBTREE_SKIP};
        }
        OCT_TRACE(ctx, fn, "OC_TRANS: intf_name: %s, comp_name: %s", port, component);
        if (ports.state_only && !oct_wants_state(ctx)) return DOVEX_OK;
        return oct_find_or_create_component(ctx, out, component);
    });
}

dovex optics_port(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out,
                  const char *port_path) {
    return oct_framed(ctx, fn, in, out, [&] {
        char component[kValueSize] = {};
        dovex status = oct_optics_port_component(ctx, fn, port_path, component);
        if (status != DOVEX_OK || !oct_wants_state(ctx)) return status;
        return oct_find_or_create_component(ctx, out, component);
    });
}

// The channel of an optics lane. A lane whose number cannot be read has no
// channel of its own and is skipped. Outside a read of state only the port's
// name is read.
dovex optics_lane(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out,
                  const char *port_path, const char *lane_path) {
    return oct_framed(ctx, fn, in, out, [&] {
        if (!oct_wants_state(ctx)) {
            const char *port = nullptr;
            return oct_entry_leaf(ctx, port_path, "name", &port);
        }
        char component[kValueSize] = {};
        dovex status = oct_optics_port_component(ctx, fn, port_path, component);
        if (status != DOVEX_OK) return status;
        const char *lane = nullptr;
        if (oct_entry_leaf(ctx, lane_path, "number", &lane) != DOVEX_OK || !lane)
            return dovex{DOVEX_SUBTREE_SKIP};
        return oct_find_or_create_channel(ctx, out, component, lane);
    });
}

// The port names are read for the trace alone: only one of the two lists
// lies on the walk path of a counter.
dovex add_uncorrectable_words(yfw_map_ctx *ctx, const char *fn, const yfw_node *in, yfw_node *out,
                              const char *ethernet_port, const char *otu_port) {
    return oct_framed(ctx, fn, in, out, [&] {
        const char *port = nullptr;
        (void)oct_entry_leaf(ctx, ethernet_port, "name", &port);
        OCT_TRACE(ctx, fn, "OC_TRANS: intf_name: %s, input: %s", oct_text(port),
                  oct_text(in->value));
        (void)oct_entry_leaf(ctx, otu_port, "name", &port);
        OCT_TRACE(ctx, fn, "OC_TRANS: otu_intf_name: %s, input: %s", oct_text(port),
                  oct_text(in->value));
        return oct_add_leaf(ctx, out, kUncorrectableWords, kNsTransceiver, in->value,
                            kFecLeafFlags);
    });
}

}  // namespace

#define LIST_HANDLER(suffix)                                                           \
    OCT_EXPORT dovex OCT_XO_NAME(list_##suffix)(yfw_map_ctx * ctx, const yfw_node *in, \
                                                yfw_node *out)

LIST_HANDLER(lvla_performancemanagement_opticsports_opticsport) {
    return optics_port(ctx, __func__, in, out, OCT_PM_OPTICS_PORT);
}

LIST_HANDLER(lvla_performancemanagementhistory_opticsporthistories_opticsporthistory) {
    return optics_port(ctx, __func__, in, out, OCT_PMH_OPTICS_PORT);
}

LIST_HANDLER(lvla_performancemanagement_opticsprevflexintervaloptics_opticsprevflexintervaloptic) {
    return optics_lane(ctx, __func__, in, out, OCT_PM_OPTICS_PORT, OCT_PM_OPTICS_LANE);
}

LIST_HANDLER(
    lvla_performancemanagementhistory_opticssecond30opticshistories_opticssecond30opticshistory) {
    return optics_lane(ctx, __func__, in, out, OCT_PMH_OPTICS_PORT, OCT_PMH_OPTICS_LANE);
}

LIST_HANDLER(lvla_performancemanagement_otuports_otuport) {
    return controller_port(ctx, __func__, in, out, kOtuPorts);
}

LIST_HANDLER(lvla_performancemanagementhistory_otuporthistories_otuporthistory) {
    return controller_port(ctx, __func__, in, out, kOtuHistoryPorts);
}

LIST_HANDLER(lvla_performancemanagement_ethernetports_ethernetport) {
    return controller_port(ctx, __func__, in, out, kEthernetPorts);
}

LIST_HANDLER(lvla_performancemanagementhistory_ethernetporthistories_ethernetporthistory) {
    return controller_port(ctx, __func__, in, out, kEthernetHistoryPorts);
}

// Routers with flex-bin intervals are read through the current tree; there
// the history's lane statistics are left out.
#define HISTORY_STATISTIC(stat, leaf, value_of)                                       \
    OCT_EXPORT dovex OCT_XO_NAME(leaf_lvla_performancemanagementhistory_##stat)(      \
        yfw_map_ctx * ctx, const yfw_node *in, yfw_node *out) {                       \
        return oct_framed(ctx, __func__, in, out, [&] {                               \
            if (oct_router_keeps_flexbin()) return dovex{DOVEX_OK};                   \
            return oct_add_leaf(ctx, out, OCT_PM_CHANNEL_STATE(leaf), kNsTransceiver, \
                                value_of(ctx, in, out), kChannelLeafFlags);           \
        });                                                                           \
    }
OCT_PM_LANE_STATISTICS(HISTORY_STATISTIC)

OCT_EXPORT dovex oc_trans_fec_ec_bits_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return oct_add_leaf(ctx, out, kCorrectedBits, kNsTransceiver, in->value, kFecLeafFlags);
    });
}

OCT_EXPORT dovex oc_trans_fec_uc_words_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                               yfw_node *out) {
    return add_uncorrectable_words(ctx, __func__, in, out, OCT_PM_ETHERNET_PORT, OCT_PM_OTU_PORT);
}

OCT_EXPORT dovex oc_trans_pm_history_fec_uc_words_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                          yfw_node *out) {
    return add_uncorrectable_words(ctx, __func__, in, out, OCT_PMH_ETHERNET_PORT, OCT_PMH_OTU_PORT);
}

OCT_EXPORT dovex oc_trans_optics_pm_lane_number_to_high(yfw_map_ctx *ctx, const yfw_node *in,
                                                        yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return oct_add_twins(ctx, out, kChannelIndexTwins, kNsTransceiver, in->value,
                             kChannelLeafFlags);
    });
}

// The interval converter's buffer is asked afresh for each leaf: each add
// copies the value before the next call overwrites it.
dovex oct_pm_add_intervals(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    static constexpr const char *kIntervals[] = {
        OCT_PM_CHANNEL_STATE("input-power/interval"),
        OCT_PM_CHANNEL_STATE("laser-bias-current/interval"),
        OCT_PM_CHANNEL_STATE("output-power/interval"),
    };
    for (const char *path : kIntervals) {
        dovex status = oct_add_leaf(ctx, out, path, kNsTransceiver,
                                    oc_interval_to_high(ctx, in, out), kChannelLeafFlags);
        if (status != DOVEX_OK) return status;
    }
    return DOVEX_OK;
}

// On routers with flex-bin intervals "valid" is no interval ("true" would
// read as 0) and the current tree gives the real one: nothing is written.
OCT_EXPORT dovex oc_trans_interval_to_high(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (oct_router_keeps_flexbin()) return dovex{DOVEX_OK};
        return oct_pm_add_intervals(ctx, in, out);
    });
}

// A result that is not finite or does not fit leaves the buffer empty
// rather than cut.
OCT_EXPORT dovex oc_trans_convert_lbc_values(const yfw_node *node, char *buffer) {
    memset(buffer, 0, kValueSize);
    if (!node || !node->value) return DOVEX_MALFORMED_SUBTREE;
    yfw_strcpy_s("oc_trans_convert_lbc_values", buffer, kValueSize, node->value);
    oct_scaled_two_decimals(buffer, buffer, 1000.0);
    return DOVEX_OK;
}
