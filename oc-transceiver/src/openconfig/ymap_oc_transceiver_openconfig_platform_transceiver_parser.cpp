// The transceiver augment of a component, as the request walker sees it,
// and the three entry points the framework reaches it by.
#include "oc_transceiver/namespaces.h"
#include "openconfig/ox_internal.h"

#define OCT_OX_MODULE openconfigplatformtransceiver

namespace {
// Handed to ox_unmatched_child when the node an entry point receives does not carry the tag its
// row expects.
constexpr ox_module kModule = {kNsTransceiver, false};
}

OX_MODULE_DEFAULTS()

// ---- transceiver/config ----

OX_LEAF(config_enabled, "enabled", lvla_transceiver_config_enabled, false);
// The last argument is false for the leaves under the config containers and true for those under
// the state containers, so a leaf moved between the two needs it changed as well.
OX_DEFAULT_LEAF(config_ff_preconf, "form-factor-preconf", lvla_transceiver_config_formfactorpreconf,
                false);
OX_DEFAULT_LEAF(config_pmd_preconf, "ethernet-pmd-preconf",
                lvla_transceiver_config_ethernetpmdpreconf, false);
OX_LEAF(config_fec_mode, "fec-mode", lvla_transceiver_config_fecmode, false);
// A container row takes the addresses of its children, so the rows are built from the bottom up
// and each child has to be declared above its parent.
OX_DEFAULT_CONTAINER(config, "config", lvla_transceiver_config, &config_enabled, &config_ff_preconf,
                     &config_pmd_preconf, &config_fec_mode);

// ---- transceiver/state statistics, none of them mapped ----

#define STATISTICS_LEAVES(stat, instant, avg, min, max)                             \
    instant(stat##_instant, "instant", lvla_transceiver_##stat##_instant, true);    \
    avg(stat##_avg, "avg", lvla_transceiver_##stat##_avg, true);                    \
    min(stat##_min, "min", lvla_transceiver_##stat##_min, true);                    \
    max(stat##_max, "max", lvla_transceiver_##stat##_max, true);                    \
    OX_LEAF(stat##_interval, "interval", lvla_transceiver_##stat##_interval, true); \
    OX_LEAF(stat##_min_time, "min-time", lvla_transceiver_##stat##_mintime, true);  \
    OX_LEAF(stat##_max_time, "max-time", lvla_transceiver_##stat##_maxtime, true)
// Must name the same seven rows that STATISTICS_LEAVES declares. A leaf added only there would
// compile but not be reachable from its container.
#define STATISTICS_CHILDREN(stat)                                                               \
    &stat##_instant, &stat##_avg, &stat##_min, &stat##_max, &stat##_interval, &stat##_min_time, \
        &stat##_max_time

// The four macro arguments pick the row kind of instant, avg, min and max; interval and the two
// times are fixed as OX_LEAF. With prefecber the first row becomes prefecber_instant, bound to
// lvla_transceiver_prefecber_instant.
STATISTICS_LEAVES(prefecber, OX_DEFAULT_LEAF, OX_DEFAULT_LEAF, OX_DEFAULT_LEAF, OX_DEFAULT_LEAF);
OX_DEFAULT_STATE_CONTAINER(pre_fec_ber, "pre-fec-ber", lvla_transceiver_state_prefecber,
                           STATISTICS_CHILDREN(prefecber));
STATISTICS_LEAVES(postfecber, OX_DEFAULT_LEAF, OX_DEFAULT_LEAF, OX_DEFAULT_LEAF, OX_DEFAULT_LEAF);
OX_DEFAULT_STATE_CONTAINER(post_fec_ber, "post-fec-ber", lvla_transceiver_state_postfecber,
                           STATISTICS_CHILDREN(postfecber));
// The power and bias groups pass OX_LEAF for all four values, where the two error-rate groups
// above pass OX_DEFAULT_LEAF.
STATISTICS_LEAVES(outputpower, OX_LEAF, OX_LEAF, OX_LEAF, OX_LEAF);
OX_STATE_CONTAINER(output_power, "output-power", lvla_transceiver_state_outputpower,
                   STATISTICS_CHILDREN(outputpower));
STATISTICS_LEAVES(inputpower, OX_LEAF, OX_LEAF, OX_LEAF, OX_LEAF);
OX_STATE_CONTAINER(input_power, "input-power", lvla_transceiver_state_inputpower,
                   STATISTICS_CHILDREN(inputpower));
STATISTICS_LEAVES(laserbiascurrent, OX_LEAF, OX_LEAF, OX_LEAF, OX_LEAF);
OX_STATE_CONTAINER(laser_bias_current, "laser-bias-current",
                   lvla_transceiver_state_laserbiascurrent, STATISTICS_CHILDREN(laserbiascurrent));

// ---- transceiver/state ----

#define STATE_LEAF(var, tag, word) OX_LEAF(var, tag, lvla_transceiver_state_##word, true)
// Same naming as STATE_LEAF but with the default row kind. STATE_DEFAULT_LEAF(fec_status,
// "fec-status", fecstatus) binds the row to lvla_transceiver_state_fecstatus.
#define STATE_DEFAULT_LEAF(var, tag, word) \
    OX_DEFAULT_LEAF(var, tag, lvla_transceiver_state_##word, true)

// These four tags also occur under config. All rows of the file share one scope, so the variables
// need the state_ prefix although the tags stay equal.
STATE_LEAF(state_enabled, "enabled", enabled);
STATE_DEFAULT_LEAF(state_ff_preconf, "form-factor-preconf", formfactorpreconf);
STATE_DEFAULT_LEAF(state_pmd_preconf, "ethernet-pmd-preconf", ethernetpmdpreconf);
STATE_LEAF(state_fec_mode, "fec-mode", fecmode);
STATE_LEAF(present, "present", present);
STATE_LEAF(form_factor, "form-factor", formfactor);
STATE_LEAF(connector_type, "connector-type", connectortype);
STATE_LEAF(vendor, "vendor", vendor);
STATE_LEAF(vendor_part, "vendor-part", vendorpart);
STATE_LEAF(vendor_rev, "vendor-rev", vendorrev);
STATE_DEFAULT_LEAF(ethernet_pmd, "ethernet-pmd", ethernetpmd);
STATE_LEAF(sonet_code, "sonet-sdh-compliance-code", sonetsdhcompliancecode);
STATE_LEAF(otn_code, "otn-compliance-code", otncompliancecode);
STATE_LEAF(serial_no, "serial-no", serialno);
STATE_LEAF(date_code, "date-code", datecode);
STATE_LEAF(fault_condition, "fault-condition", faultcondition);
STATE_DEFAULT_LEAF(fec_status, "fec-status", fecstatus);
STATE_DEFAULT_LEAF(fec_uc_blocks, "fec-uncorrectable-blocks", fecuncorrectableblocks);
STATE_LEAF(fec_uc_words, "fec-uncorrectable-words", fecuncorrectablewords);
STATE_DEFAULT_LEAF(fec_corrected_bytes, "fec-corrected-bytes", feccorrectedbytes);
STATE_LEAF(fec_corrected_bits, "fec-corrected-bits", feccorrectedbits);
// Takes the 21 leaves declared just above, then the five statistics containers, which are children
// of state and not of the transceiver itself.
OX_STATE_CONTAINER(state, "state", lvla_transceiver_state, &state_enabled, &state_ff_preconf,
                   &state_pmd_preconf, &state_fec_mode, &present, &form_factor, &connector_type,
                   &vendor, &vendor_part, &vendor_rev, &ethernet_pmd, &sonet_code, &otn_code,
                   &serial_no, &date_code, &fault_condition, &fec_status, &fec_uc_blocks,
                   &fec_uc_words, &fec_corrected_bytes, &fec_corrected_bits, &pre_fec_ber,
                   &post_fec_ber, &output_power, &input_power, &laser_bias_current);

// ---- physical-channels/channel ----

OX_UNMARKED_LEAF(channel_index, "index", lvla_transceiver_channel_index, YFW_KIND_LEAF);

// The third arguments have no channel part and so share the lvla_transceiver_config_ prefix with
// the transceiver's own config leaves. That works because the words differ: index, description,
// txlaser and targetoutputpower do not occur there.
OX_LEAF(channel_config_index, "index", lvla_transceiver_config_index, false);
OX_LEAF(channel_config_description, "description", lvla_transceiver_config_description, false);
OX_LEAF(channel_config_tx_laser, "tx-laser", lvla_transceiver_config_txlaser, false);
OX_LEAF(channel_config_target_power, "target-output-power",
        lvla_transceiver_config_targetoutputpower, false);
OX_DEFAULT_CONTAINER(channel_config, "config", lvla_transceiver_channel_config,
                     &channel_config_index, &channel_config_description, &channel_config_tx_laser,
                     &channel_config_target_power);

// A separate macro because outputpower, inputpower and laserbiascurrent already have rows at
// transceiver level; STATISTICS_LEAVES would declare outputpower_instant twice. The channel_
// prefix and the lvlb_ names keep the two sets apart, and the row kind is OX_LEAF throughout.
#define CHANNEL_STATISTICS_LEAVES(stat)                                                       \
    OX_LEAF(channel_##stat##_instant, "instant", lvlb_transceiver_##stat##_instant, true);    \
    OX_LEAF(channel_##stat##_avg, "avg", lvlb_transceiver_##stat##_avg, true);                \
    OX_LEAF(channel_##stat##_min, "min", lvlb_transceiver_##stat##_min, true);                \
    OX_LEAF(channel_##stat##_max, "max", lvlb_transceiver_##stat##_max, true);                \
    OX_LEAF(channel_##stat##_interval, "interval", lvlb_transceiver_##stat##_interval, true); \
    OX_LEAF(channel_##stat##_min_time, "min-time", lvlb_transceiver_##stat##_mintime, true);  \
    OX_LEAF(channel_##stat##_max_time, "max-time", lvlb_transceiver_##stat##_maxtime, true)
// Has to stay in step with CHANNEL_STATISTICS_LEAVES, just as the transceiver-level pair does.
#define CHANNEL_STATISTICS_CHILDREN(stat)                                              \
    &channel_##stat##_instant, &channel_##stat##_avg, &channel_##stat##_min,           \
        &channel_##stat##_max, &channel_##stat##_interval, &channel_##stat##_min_time, \
        &channel_##stat##_max_time

CHANNEL_STATISTICS_LEAVES(outputpower);
OX_STATE_CONTAINER(channel_output_power, "output-power", lvlb_transceiver_state_outputpower,
                   CHANNEL_STATISTICS_CHILDREN(outputpower));
CHANNEL_STATISTICS_LEAVES(inputpower);
OX_STATE_CONTAINER(channel_input_power, "input-power", lvlb_transceiver_state_inputpower,
                   CHANNEL_STATISTICS_CHILDREN(inputpower));
CHANNEL_STATISTICS_LEAVES(laserbiascurrent);
OX_STATE_CONTAINER(channel_bias_current, "laser-bias-current",
                   lvlb_transceiver_state_laserbiascurrent,
                   CHANNEL_STATISTICS_CHILDREN(laserbiascurrent));

OX_LEAF(channel_state_index, "index", lvla_transceiver_state_index, true);
OX_LEAF(channel_state_description, "description", lvla_transceiver_state_description, true);
OX_LEAF(channel_state_tx_laser, "tx-laser", lvla_transceiver_state_txlaser, true);
OX_LEAF(channel_state_target_power, "target-output-power", lvla_transceiver_state_targetoutputpower,
        true);
// Exists in state only; the four leaves before it each have a counterpart in channel_config.
OX_LEAF(channel_state_frequency, "output-frequency", lvla_transceiver_state_outputfrequency, true);
OX_DEFAULT_STATE_CONTAINER(channel_state, "state", lvla_transceiver_channel_state,
                           &channel_state_index, &channel_state_description,
                           &channel_state_tx_laser, &channel_state_target_power,
                           &channel_state_frequency, &channel_output_power, &channel_input_power,
                           &channel_bias_current);

// Both paths name the same list, one with module prefixes and one without, so a change of place
// has to be made in both. The key row channel_index is passed on its own, ahead of the two child
// containers.
OX_LIST(channel, "channel", lvla_transceiver_physicalchannels_channel,
        "/oc-platform:components/oc-platform:component/transceiver/physical-channels/channel",
        "/components/component/transceiver/physical-channels/channel", channel_index, false,
        &channel_config, &channel_state);

OX_CONTAINER(physical_channels, "physical-channels", lvla_transceiver_physicalchannels, &channel);

// Root of the rows declared so far, and the walker that the component entry point starts from.
OX_CONTAINER(transceiver, "transceiver", lvla_transceiver, &config, &state, &physical_channels);

// ---- the entry points ----

// The nodes the two state augments carry: neither is mapped.
OX_DEFAULT_LEAF(state_transceiver, "transceiver", lvlb_transceiver, false);
// Like state_transceiver, this row lists no children; it is the walker of the lvlb_state entry
// point.
OX_DEFAULT_UNMARKED_LEAF(physical_channel, "physical-channel", lvla_physicalchannel,
                         YFW_KIND_AUGMENT_NODE);

OX_GENERATED_HOOK(OCT_OX_NAME(lvla_component_parse_augments))
OX_GENERATED_HOOK(OCT_OX_NAME(lvla_state_parse_augments))
OX_GENERATED_HOOK(OCT_OX_NAME(lvlb_state_parse_augments))

namespace {

// What differs between the three entry points; enter_augment holds the logic they share.
struct entry_point {
    // Held by reference, so the row must outlive the static entries below; the file-scope rows do.
    // Its tag also decides whether the incoming node matches.
    const ox_row &walker;
    // Used in two places: passed to ox_unmatched_child for a foreign tag, and called directly at
    // the end of the second pass over a childless node.
    oct_handler augment;
    // Selects the second pass: true repeats the walk only if state is wanted, false repeats it
    // with the delete handling.
    bool state_augment;
};

// The augment node itself is dispatched like a child of the component; a
// node without children then asks for everything once more.
dovex enter_augment(yfw_map_ctx *ctx, const char *fn, const entry_point &e, const yfw_node *node,
                    yfw_node *out) {
    // Read before anything else, so a node whose subtree cannot be read is refused before it is
    // dispatched. The count is needed again after the dispatch.
    oct_children c = oct_children_of(node);
    if (!c.readable) {
        OCT_ERROR(ctx, fn, "Failed to get subtrees!");
        return DOVEX_MALFORMED_SUBTREE;
    }
    // The trace below prints the tag with %s and the match compares it, so a null tag has to be
    // turned away first.
    if (!node->tag) {
        OCT_ERROR(ctx, fn, "Tag name is not available!");
        return DOVEX_MALFORMED_SUBTREE;
    }
    OCT_TRACE(ctx, fn, "Processing tag '%s'", node->tag);
    // First pass: a matching tag walks the entry's own rows, any other goes to ox_unmatched_child
    // together with the hook. This status is the one the caller gets, whatever follows.
    dovex status = yfw_map_do_these_match(node->tag, e.walker.tag)
                       ? ox_walk(ctx, e.walker, node, out)
                       : ox_unmatched_child(ctx, fn, kModule, e.augment, node, out);
    // A node with even one child is finished here, and so is a failed dispatch. Only a childless
    // node that came back with DOVEX_OK goes on.
    if (c.count != 0 || status != DOVEX_OK) return status;
    // Of those, only reads and deletes get the second pass; any other edit of an empty node ends
    // with the first.
    if (!oct_is_read(ctx) && !yfw_map_is_request_delete(node)) return status;
    if (e.state_augment) {
        if (node->op == YFW_OP_DELETE) oct_set_op(node, YFW_OP_DELETE);
        // Without a wish for state the walk is skipped, but the hook after the branch still runs.
        if (oct_wants_state(ctx)) ox_walk(ctx, e.walker, node, out);
    } else {
        // Remembers whether the call changed the node's op, so that a node it left alone is not
        // given a delete it never had.
        bool switched = ox_delete_as_remove(node);
        ox_walk(ctx, e.walker, node, out);
        // The node belongs to the caller and is not a copy. Putting delete back before the hook
        // lets both the hook and the caller see the original op.
        if (switched) oct_set_op(node, YFW_OP_DELETE);
    }
    // Runs last for both kinds of entry. By now status is DOVEX_OK, and neither the second walk's
    // result nor the hook's is returned.
    e.augment(ctx, node, out);
    return status;
}

}  // namespace

OCT_EXPORT dovex OCT_OX_NAME(augment_lvla_component)(yfw_map_ctx *ctx, const yfw_node *in,
                                                     yfw_node *out) {
    // Static, so the entry is built on the first call and shared by later ones; it is const and
    // holds no request data.
    static const entry_point kEntry = {transceiver, &OCT_OX_NAME(lvla_component_parse_augments),
                                       false};
    // Taken outside the lambda, where __func__ would give the name of the call operator and the
    // log lines would lose the entry point's name.
    const char *fn = __func__;
    // The lambda captures the arguments by reference, so it may only run while this call is
    // active.
    return oct_framed(ctx, fn, in, out, [&] { return enter_augment(ctx, fn, kEntry, in, out); });
}

OCT_EXPORT dovex OCT_OX_NAME(augment_lvla_state)(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    // An empty transceiver node on a read is walked once, walked again only if oct_wants_state
    // agrees, and then passed to the hook.
    static const entry_point kEntry = {state_transceiver, &OCT_OX_NAME(lvla_state_parse_augments),
                                       true};
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] { return enter_augment(ctx, fn, kEntry, in, out); });
}

OCT_EXPORT dovex OCT_OX_NAME(augment_lvlb_state)(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    // Differs from the entry above only in its row and hook: the expected tag here is
    // physical-channel.
    static const entry_point kEntry = {physical_channel, &OCT_OX_NAME(lvlb_state_parse_augments),
                                       true};
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] { return enter_augment(ctx, fn, kEntry, in, out); });
}
