// A fuzzer of the mapping library, in two modes chosen by the first byte.
//
// Documents: the input is a device and a request, separated by a NUL byte,
// run through the host as one request with the request code and tracing the
// control bytes give.
//
// Trees: the input holds control bytes and an XML skeleton. The skeleton is
// read into a tree, the control bytes then add nodes and give nodes what XML
// cannot (no tag, no namespace, children announced but missing, odd
// operations and kinds, error marks), and one node of it is handed straight
// to one of the library's walkers or entry points, found by name.
//
// After every walker the walk state it leaves must be back where it was:
// the node hierarchy, the output list, the itree stack, the select-all pass,
// the replace marker and flags, and delete-subtree mode. Anything else aborts.
//
// Layout of an input:
//   byte 0  bit 0 mode (0 documents, 1 trees), bit 1 tracing, bit 2 the
//           flex-bin rule unsupported, bit 3 a read prints its native request
//   byte 1  request code: an index into kCodes, or for 7 the top five bits
//   documents: device XML, NUL, request XML
//   trees:  byte 2 walker, byte 3 router type, byte 4 component name,
//           byte 5 handed node, byte 6 number of edits, then three bytes an
//           edit, then the skeleton XML
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "run.h"
#include "xml_reader.h"

namespace {

constexpr uint32_t kCodes[] = {YFW_REQ_GET_CONFIG, YFW_REQ_GET, YFW_REQ_EDIT, 8, 15, 2, 16};

host_library library;
uint32_t *flexbin_unsupported = nullptr;

[[noreturn]] void broken(const char *what, uint32_t value) {
    std::fprintf(stderr, "walk state not restored: %s is %u\n", what, value);
    std::abort();
}

// The walk state a walker must restore. Delete-subtree mode 1 is what the
// transceiver delete leaves for the walk of what follows it.
void check_state(yfw_session *session, bool allow_delete_mode) {
    yfw_map_ctx *ctx = yfw_session_ctx(session);
    const yfw_map_state *state = ctx->state;
    if (uint32_t n = yfw_session_hierarchy_depth(session)) broken("node hierarchy depth", n);
    if (uint32_t n = yfw_session_output_list_size(session)) broken("output list size", n);
    if (state->output_list_depth) broken("output list depth", state->output_list_depth);
    if (uint32_t n = yfw_map_util_itree_stack_size(ctx)) broken("itree stack size", n);
    if (state->select_all_pass) broken("select-all pass", state->select_all_pass);
    if (state->replace_marker) broken("replace marker", state->replace_marker);
    uint32_t replace = state->flags & (YFW_STATE_REPLACE_FIRST | YFW_STATE_REPLACE_SECOND);
    if (replace) broken("replace flags", replace);
    uint32_t mode = state->delete_subtree_mode;
    if (mode != 0 && !(mode == 1 && allow_delete_mode)) broken("delete-subtree mode", mode);
}

uint32_t request_code(uint8_t byte) {
    uint32_t i = byte & 7u;
    return i < std::size(kCodes) ? kCodes[i] : byte >> 3;
}

void set_flexbin_rule(uint8_t control) {
    if (flexbin_unsupported) *flexbin_unsupported = (control & 4) ? 1 : 0;
}

// ---- documents ----

bool deletes_component(const vorm_yfw_datatree *components) {
    for (uint32_t i = 0; i < components->child_count; ++i) {
        const vorm_yfw_datatree *c = &components->children[i];
        if (c->op == YFW_OP_DELETE || c->op == YFW_OP_REMOVE) return true;
    }
    return false;
}

struct document_run {
    bool allow_delete_mode;
};

void after_document_walk(void *cookie, yfw_session *session, bool native) {
    auto *run = static_cast<document_run *>(cookie);
    check_state(session, !native && run->allow_delete_mode);
}

// The request's <components> element, read the way the host reads it, to
// tell whether the walk may reach the transceiver delete.
bool may_delete_component(const xml_input &request, uint32_t code) {
    if (code == YFW_REQ_GET || code == YFW_REQ_GET_CONFIG) return false;
    yfw_tree *tree = yfw_tree_new();
    std::string error;
    bool read = xml_to_node(request, request.doc.document_element(), yfw_tree_root(tree), error);
    vorm_yfw_datatree *root = yfw_tree_root(tree);
    bool deletes = read && root->child_count && deletes_component(&root->children[0]);
    yfw_tree_free(tree);
    // A request the host cannot read never reaches a walker; when in doubt
    // the check stays strict.
    return deletes;
}

void run_documents(const uint8_t *data, size_t size) {
    if (size < 2) return;
    uint8_t control = data[0];
    uint32_t code = request_code(data[1]);
    const char *text = reinterpret_cast<const char *>(data + 2);
    size_t length = size - 2;
    const void *nul = std::memchr(text, 0, length);
    if (!nul) return;
    size_t split = static_cast<size_t>(static_cast<const char *>(nul) - text);
    xml_input device, request;
    std::string error;
    if (!xml_read_text(device, std::string(text, split), "device", error)) return;
    if (!xml_read_text(request, std::string(text + split + 1, length - split - 1), "request",
                       error))
        return;
    set_flexbin_rule(control);
    document_run run{may_delete_component(request, code)};
    host_options options{"fuzz", code};
    options.trace = (control & 2) != 0;
    options.native = (control & 8) != 0;
    options.after_walk = after_document_walk;
    options.cookie = &run;
    std::ostringstream out, err;
    host_run(library, options, device, request, out, err);
}

// ---- trees ----

struct walker_entry {
    const char *symbol;
    const char *top;  // the tag of the node it is normally handed
    bool transceiver_delete = false;
};

constexpr walker_entry kWalkers[] = {
    {"ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper", "optics-oper"},
    {"ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface",
     "ethernet-interface"},
    {"ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_globalinterfaceconfiguration",
     "global-interface-configuration"},
    {"ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations",
     "interface-configurations"},
    {"ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodecli", "lcmode-cli"},
    {"ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc", "lcmode-oc"},
    {"ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule", "show-lcmodule"},
    {"ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement",
     "performance-management"},
    {"ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagementhistory",
     "performance-management-history"},
    {"ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_logicalchannels",
     "logical-channels"},
    {"ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_opticalchannels",
     "optical-channels"},
    {"ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers", "transceivers"},
    {"ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component", "transceiver"},
    {"ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_state", "state"},
    {"ymap_ox_oc_transceiver_openconfigplatform_lvla_components", "components"},
    {"ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties",
     "properties"},
    {"ymap_oc_transceiver_delete_component_transceiver", "component", true},
};

const char *const kNames[] = {
    "0/0-Optics0/0/0/0",
    "0/0-Optics0/0/0/1",
    "0/1-Optics0/1/0/0",
    "0/2-Optics0/2/0/0",
    "0/1",
    "0/10",
    "Optics0/0/0/0",
    "0/0-Optics0/0/0/0/1",
    "-",
    "0/",
    "0/0-",
    "0/0-Optics",
};

const char *const kValues[] = {
    "",
    "0",
    "1",
    "-1",
    "4294967296",
    "-2147483649",
    "18446744073709551616",
    "1.5e308",
    "-40.00",
    "true",
    "false",
    "%s%n%x",
    "0/0-Optics0/0/0/0",
    "Optics0/0/0/0",
    "HundredGigECtrlr0/0/0/0",
    "FourHundredGigECtrlr0/0/0/1",
    "oc-platform-types:FEC_DISABLED",
    "FEC_ENABLED",
    "fec-enabled",
    "standard",
    "Mode 400G",
    "0_1",
    "30",
    "NW2305180042 with a long tail that fills a name buffer of two hundred bytes and keeps "
    "going well past it so that any fixed buffer on the way is tested for its bounds, "
    "past two hundred and fifty characters by now",
};

const char *const kNamespaces[] = {
    "http://openconfig.net/yang/platform",
    "http://openconfig.net/yang/platform/transceiver",
    "http://openconfig.net/yang/platform-types",
    "http://openconfig.net/yang/transport-types",
    "urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper",
    "urn:other",
};

void collect(vorm_yfw_datatree *node, std::vector<vorm_yfw_datatree *> &nodes) {
    nodes.push_back(node);
    if (!node->children) return;
    for (uint32_t i = 0; i < node->child_count; ++i) collect(&node->children[i], nodes);
}

std::vector<vorm_yfw_datatree *> all_nodes(yfw_tree *tree) {
    std::vector<vorm_yfw_datatree *> nodes;
    vorm_yfw_datatree *root = yfw_tree_root(tree);
    for (uint32_t i = 0; i < root->child_count; ++i) collect(&root->children[i], nodes);
    return nodes;
}

// Children announced without an array are the fuzzer's own doing: undo it
// so that the tree can be released.
void repair(vorm_yfw_datatree *node) {
    if (!node->children) {
        node->child_count = 0;
        return;
    }
    for (uint32_t i = 0; i < node->child_count; ++i) repair(&node->children[i]);
}

const uint32_t kOps[] = {YFW_OP_NONE, YFW_OP_REPLACE, YFW_OP_CREATE, YFW_OP_DELETE, YFW_OP_REMOVE,
                         5,           0xffffffffu,    0x80000000u};

// Adds run first, while node pointers may still move; the other edits then
// change nodes in place.
void add_nodes(yfw_tree *tree, const uint8_t *edits, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *e = edits + 3 * i;
        if ((e[0] & 15) != 0) continue;
        std::vector<vorm_yfw_datatree *> nodes = all_nodes(tree);
        vorm_yfw_datatree *parent =
            nodes.empty() ? yfw_tree_root(tree) : nodes[e[1] % nodes.size()];
        const vorm_yfw_datatree *like = nodes.empty() ? nullptr : nodes[e[2] % nodes.size()];
        // The tag of another node, with its namespace or one of the table.
        std::string tag = like && like->tag ? like->tag : "";
        std::string ns = (e[0] & 0x10) && like && like->ns
                             ? like->ns
                             : kNamespaces[(e[0] >> 5) % std::size(kNamespaces)];
        vorm_yfw_datatree *child = yfw_node_add_child(parent, tag.c_str(), ns.c_str());
        if (e[0] & 0x80) yfw_node_set_value(child, kValues[e[2] % std::size(kValues)]);
    }
}

void edit_node(vorm_yfw_datatree *n, uint8_t what, uint8_t arg,
               const std::vector<vorm_yfw_datatree *> &nodes) {
    switch (what & 15) {
        case 1:
            n->tag = nullptr;
            break;
        case 2:
            n->ns = nullptr;
            break;
        case 3:  // children announced, array missing
            if (!n->children) {
                n->flags |= YFW_F_HAS_CHILDREN;
                n->child_count = arg % 4;
            }
            break;
        case 4:  // children there, not announced
            n->flags &= static_cast<uint8_t>(~YFW_F_HAS_CHILDREN);
            break;
        case 5:
            yfw_node_set_op(n, kOps[arg % std::size(kOps)]);
            break;
        case 6:
            n->op = kOps[arg % std::size(kOps)];
            n->flags &= static_cast<uint8_t>(~YFW_F_OP_SET);
            break;
        case 7:
            n->kind = arg & 0x80 ? arg : arg % 8;
            break;
        case 8:
            n->flags2 |= YFW_F2_ERROR;
            if (arg & 1) n->kind = YFW_KIND_XPATH_ERROR;
            break;
        case 9:
            yfw_node_set_value(n, kValues[arg % std::size(kValues)]);
            break;
        case 10:
            yfw_node_set_value(n, nodes[arg % nodes.size()]->value);
            break;
        case 11:
            ame_named_free(n->identity_ns);
            n->identity_ns = arg & 0x80
                                 ? nullptr
                                 : yfw_strdup(kNamespaces[arg % std::size(kNamespaces)], "FUZZ");
            break;
        case 12:
            n->flags ^= static_cast<uint8_t>(arg & (YFW_F_KEY | YFW_F_OP_SET | YFW_F_IDENTITY_NS));
            n->key_mark = arg;
            n->mark = arg >> 4;
            n->flags2 ^= static_cast<uint8_t>(arg & YFW_F2_KEY_SEEN);
            break;
        default:
            break;
    }
}

void edit_nodes(yfw_tree *tree, const uint8_t *edits, size_t count) {
    std::vector<vorm_yfw_datatree *> nodes = all_nodes(tree);
    if (nodes.empty()) return;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t *e = edits + 3 * i;
        if ((e[0] & 15) != 0) edit_node(nodes[e[1] % nodes.size()], e[0], e[2], nodes);
    }
}

// The node to hand on: the n-th node of the walker's own tag, else the n-th node.
const vorm_yfw_datatree *handed_node(const std::vector<vorm_yfw_datatree *> &nodes, const char *top,
                                     uint8_t pick) {
    std::vector<const vorm_yfw_datatree *> tops;
    for (const vorm_yfw_datatree *n : nodes)
        if (n->tag && std::strcmp(n->tag, top) == 0) tops.push_back(n);
    if (!tops.empty() && !(pick & 0x80)) return tops[pick % tops.size()];
    return nodes[pick % nodes.size()];
}

const char *component_name(const std::vector<vorm_yfw_datatree *> &nodes, uint8_t pick) {
    if (pick < 0x80) return kNames[pick % std::size(kNames)];
    for (const vorm_yfw_datatree *n : nodes)
        if (n->tag && std::strcmp(n->tag, "name") == 0 && n->value) return n->value;
    return "";
}

void set_router(uint8_t byte) {
    constexpr int kRouterTypes[] = {7, 18, 3, 0};
    yfw_platform_set_router_type(kRouterTypes[byte & 3]);
    yfw_ifmap_clear();
    static const struct {
        const char *name;
        uint32_t index;
    } kIfmap[] = {
        {"HundredGigECtrlr0_0_0_0", 16}, {"FourHundredGigECtrlr0_0_0_1", 17},
        {"HundredGigECtrlr0_1_0_0", 32}, {"Optics0_0_0_0", 116},
        {"Optics0_0_0_1", 117},          {"Optics0_1_0_0", 132},
        {"HundredGigECtrlr0_2_0_0", 48}, {"FourHundredGigECtrlr0_2_0_1", 49},
        {"Optics0_2_0_0", 148},          {"Optics0_2_0_1", 149},
    };
    if (byte & 4) return;  // an empty interface map
    for (const auto &entry : kIfmap) yfw_ifmap_add(entry.name, entry.index);
}

void run_trees(const uint8_t *data, size_t size) {
    constexpr size_t kHeader = 7;
    if (size < kHeader) return;
    uint8_t control = data[0];
    uint32_t code = request_code(data[1]);
    const walker_entry &target = kWalkers[data[2] % std::size(kWalkers)];
    size_t edits = data[6];
    if (size < kHeader + 3 * edits) return;
    const uint8_t *edit_bytes = data + kHeader;
    size_t skeleton_at = kHeader + 3 * edits;
    xml_input skeleton;
    std::string error;
    std::string text(reinterpret_cast<const char *>(data + skeleton_at), size - skeleton_at);
    if (!xml_read_text(skeleton, text, "skeleton", error)) return;
    auto walker = reinterpret_cast<yfw_walker>(dlsym(library.handle, target.symbol));
    if (!walker) std::abort();

    yfw_tree *in = yfw_tree_new();
    yfw_tree *out = yfw_tree_new();
    if (xml_to_node(skeleton, skeleton.doc.document_element(), yfw_tree_root(in), error)) {
        add_nodes(in, edit_bytes, edits);
        edit_nodes(in, edit_bytes, edits);
        std::vector<vorm_yfw_datatree *> nodes = all_nodes(in);
        if (!nodes.empty()) {
            set_router(data[3]);
            set_flexbin_rule(control);
            yfw_session *session = yfw_session_new(code);
            yfw_map_ctx *ctx = yfw_session_ctx(session);
            if (control & 2) {
                ctx->debug_filter.level = 3;
                ctx->line_trace_on = 1;
            }
            yfw_session_reset_component(session, component_name(nodes, data[4]));
            walker(ctx, handed_node(nodes, target.top, data[5]), yfw_tree_root(out));
            check_state(session, target.transceiver_delete);
            yfw_session_free(session);
        }
    }
    repair(yfw_tree_root(in));
    yfw_tree_free(in);
    yfw_tree_free(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // Registration reads the router type: that of the flex-bin router.
    yfw_platform_set_router_type(7);
    std::string error;
    if (!load_library(library, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    flexbin_unsupported =
        static_cast<uint32_t *>(dlsym(library.handle, "OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1)
        run_trees(data, size);
    else
        run_documents(data, size);
    return 0;
}
