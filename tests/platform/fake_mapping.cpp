// A stand-in mapping library for the tests of the framework's /components
// walker. Its three entry points record what they are handed and add one
// native entry each, so that a test sees what the walker passed on and where
// the results landed. The transceiver entry also adds a leaf below its entry
// for each child it is handed, so that entries of one key from several
// calls show how they were joined. The properties entry can instead copy
// what it is handed below `properties` into its native tree as it stands,
// so that a test states each component's native tree itself.
#include <string>

#include "yfw/host.h"

namespace {

std::string calls;
uint32_t failing_status = DOVEX_OK;
std::string failing_component;
bool delete_adds = true;
int properties_adds = 1;

// "tag(child,child(grandchild=value))", operations as "!op".
void outline(const vorm_yfw_datatree *node, std::string &text) {
    text += node->tag ? node->tag : "?";
    if (node->op) text += "!" + std::to_string(node->op);
    if (node->value) text += std::string("=") + node->value;
    if (!node->child_count) return;
    text += "(";
    for (uint32_t i = 0; i < node->child_count; ++i) {
        if (i) text += ",";
        outline(&node->children[i], text);
    }
    text += ")";
}

void copy_below(const vorm_yfw_datatree *from, vorm_yfw_datatree *to) {
    for (uint32_t i = 0; i < from->child_count; ++i) {
        const vorm_yfw_datatree *child = &from->children[i];
        vorm_yfw_datatree *copy = yfw_node_add_child(to, child->tag, "urn:test");
        yfw_node_set_value(copy, child->value);
        if (child->op) yfw_node_set_op(copy, child->op);
        copy_below(child, copy);
    }
}

// Records the call, then leaves the walk state dirty, as a library may: the
// current list node is left in the native tree.
dovex record(const char *entry, yfw_map_ctx *ctx, const vorm_yfw_datatree *in,
             vorm_yfw_datatree *out) {
    yfw_map_state *state = ctx->state;
    bool dirty = state->error_node || state->current_list_node;
    calls += std::string(entry) + " [" + state->component_name + "] mode " +
             std::to_string(state->delete_subtree_mode) + (dirty ? " dirty" : "") + ": ";
    outline(in, calls);
    calls += "\n";
    state->delete_subtree_mode = 7;
    state->select_all_pass = 1;
    ame_named_free(state->error_node);
    state->error_node = yfw_strdup("left over", "test");
    state->current_list_node = out;
    if (failing_status && failing_component == state->component_name) return failing_status;
    return DOVEX_OK;
}

// Adds an entry keyed by the component name, the key with the operation of
// source. The key goes through the current entry, so entries of two
// components would merge in one tree.
dovex add_entry(yfw_map_ctx *ctx, vorm_yfw_datatree *out, const char *list, const char *key,
                const vorm_yfw_datatree *source) {
    dovex status = yfw_map_datatree_add_path_flagged(ctx, out, list, "urn:test", nullptr, nullptr,
                                                     nullptr, 0, 0);
    if (status != DOVEX_OK) return status;
    std::string key_path = std::string(list) + "/" + key;
    return yfw_map_datatree_add_path_flagged(ctx, out, key_path.c_str(), "urn:test",
                                             ctx->state->component_name, source, nullptr, 0, 0);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) dovex
ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component(
    yfw_map_ctx *ctx, const vorm_yfw_datatree *in, vorm_yfw_datatree *out) {
    dovex status = record("transceiver", ctx, in, out);
    if (status == DOVEX_OK) status = add_entry(ctx, out, "/transceivers/transceiver", "ifname", in);
    for (uint32_t i = 0; i < in->child_count && status == DOVEX_OK; ++i) {
        std::string leaf = std::string("/transceivers/transceiver/") + in->children[i].tag;
        status = yfw_map_datatree_add_path_flagged(ctx, out, leaf.c_str(), "urn:test", nullptr,
                                                   nullptr, nullptr, 0, 0);
    }
    return status;
}

__attribute__((visibility("default"))) dovex
ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties(
    yfw_map_ctx *ctx, const vorm_yfw_datatree *in, vorm_yfw_datatree *out) {
    dovex status = record("properties", ctx, in, out);
    if (status != DOVEX_OK || properties_adds == 0) return status;
    if (properties_adds == 3) {
        copy_below(in, out);
        return DOVEX_OK;
    }
    return add_entry(ctx, out, "/lcmode-oc/slot-info-oc", "lc-slot",
                     properties_adds == 1 ? in : nullptr);
}

__attribute__((visibility("default"))) dovex ymap_oc_transceiver_delete_component_transceiver(
    yfw_map_ctx *ctx, const vorm_yfw_datatree *in, vorm_yfw_datatree *out) {
    dovex status = record("delete", ctx, in, out);
    if (status != DOVEX_OK || !delete_adds) return status;
    return add_entry(ctx, out, "/interface-configurations/interface-configuration",
                     "interface-name", in);
}

// A tree as "tag!op=value(child,child)".
__attribute__((visibility("default"))) const char *fake_outline(const vorm_yfw_datatree *node) {
    static std::string text;
    text.clear();
    outline(node, text);
    return text.c_str();
}

// What the entry points were handed since the last reset, one line a call.
__attribute__((visibility("default"))) const char *fake_calls() { return calls.c_str(); }

// Forgets the calls; the entry points then fail with status for the named
// component. The delete adds or adds nothing; the properties entry adds
// nothing (0), adds with the request's operation (1) or without it (2), or
// copies what it is handed (3).
__attribute__((visibility("default"))) void fake_reset(uint32_t status, const char *component,
                                                       int delete_add, int properties_mode) {
    calls.clear();
    failing_status = status;
    failing_component = component ? component : "";
    delete_adds = delete_add != 0;
    properties_adds = properties_mode;
}
}
