// Trees: the input holds control bytes and an XML skeleton. The skeleton is
// read into a tree, the control bytes then add nodes and give nodes what XML
// cannot (no tag, no namespace, children announced but missing, odd
// operations and kinds, error marks), set the request record's selection
// fields and mode word, and arm the fuzz binary's handlers. One node of the
// tree, or none, is handed straight to one of the library's walkers or entry
// points, found by name, with the output tree or none.
//
// Layout after the two bytes both modes share:
//   byte 2  walker: an index into kWalkers
//   byte 3  bits 0-1 router type, bit 2 an empty interface map, bit 3 no
//           input node, bit 4 no output tree
//   byte 4  component name: below 0x80 one of kNames, else the tree's first
//   byte 5  handed node: the n-th of the walker's own tag, with bit 7 the
//           n-th of all
//   byte 6  bits 0-3 the selection field set (1 to 9), bit 6 set with bits
//           outside its mask only, bits 4-5 the mode word
//   byte 7  bits 0-3 the list handlers that push a frame, bits 4-5 what its
//           instances are, bit 6 a callback, bit 7 one that fails
//   byte 8  bits 0-4 the container handlers that answer skip, bits 5-6 the
//           instances of a made frame, less one
//   byte 9  number of edits, then three bytes an edit, then the skeleton XML
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz.h"

namespace {

// What a walker walks: a native tree, or a request; of the request walkers
// the transceiver augment is the one whose answer a container handler's
// skip becomes, and the transceiver delete may leave delete-subtree mode 1.
enum class walk_kind : uint8_t { native, request, transceiver_augment, transceiver_delete };

struct walker_entry {
    const char *symbol;
    const char *top;  // the tag of the node it is normally handed
    walk_kind kind = walk_kind::native;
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
    {"ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component", "transceiver",
     walk_kind::transceiver_augment},
    {"ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_state", "state",
     walk_kind::request},
    {"ymap_ox_oc_transceiver_openconfigplatform_lvla_components", "components", walk_kind::request},
    {"ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties", "properties",
     walk_kind::request},
    {"ymap_oc_transceiver_delete_component_transceiver", "component",
     walk_kind::transceiver_delete},
};

// Texts of 199 and 200 characters: the longest that a 200-byte name or
// value buffer holds with its terminator, and the shortest it does not.
std::string padded(const std::string &head, const std::string &tail, size_t length) {
    return head + std::string(length - head.size() - tail.size(), '0') + tail;
}

const std::string kNames[] = {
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
    padded("0/0-Optics0/0/0/", "1", 199),
    padded("0/0-Optics0/0/0/", "1", 200),
};

const std::string kValues[] = {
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
    padded("", "43493", 199),
    padded("", "43493", 200),
    "99999999999999999999.5",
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
        if (e[0] & 0x80) yfw_node_set_value(child, kValues[e[2] % std::size(kValues)].c_str());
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
            yfw_node_set_value(n, kValues[arg % std::size(kValues)].c_str());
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
    if (pick < 0x80) return kNames[pick % std::size(kNames)].c_str();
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
        {"HundredGigECtrlr0_0_0_0", 16},
        {"FourHundredGigECtrlr0_0_0_1", 17},
        {"HundredGigECtrlr0_1_0_0", 32},
        {"Optics0_0_0_0", 116},
        {"Optics0_0_0_1", 117},
        {"Optics0_1_0_0", 132},
        {"HundredGigECtrlr0_2_0_0", 48},
        {"FourHundredGigECtrlr0_2_0_1", 49},
        {"Optics0_2_0_0", 148},
        {"Optics0_2_0_1", 149},
        {"OTU40_0_0_1", 11},
    };
    if (byte & 4) return;  // an empty interface map
    for (const auto &entry : kIfmap) yfw_ifmap_add(entry.name, entry.index);
}

// Sets one selection field of the request record, with bits that its
// selection test sees or with bits it must not see, and the mode word.
void set_selection(yfw_request *request, uint8_t byte) {
    bool outside = byte & 0x40;
    auto bits = [outside](uint32_t mask) { return outside ? ~mask : mask; };
    switch (byte & 15) {
        case 1:
            request->select_scope = static_cast<uint8_t>(bits(0x0f));
            break;
        case 2:
            request->select_origin = static_cast<uint8_t>(bits(0x03));
            break;
        case 3:
            request->select_with = static_cast<uint8_t>(bits(0x03));
            break;
        case 4:
            request->select_source = static_cast<uint8_t>(bits(0x07));
            break;
        case 5:
            request->select_fields = static_cast<uint16_t>(bits(0x3fff));
            break;
        case 6:
            request->select_target = static_cast<uint8_t>(bits(0x03));
            break;
        case 7:
            request->select_defaults = static_cast<uint8_t>(bits(0x0f));
            break;
        case 8:
            request->select_depth = static_cast<uint8_t>(bits(0x07));
            break;
        case 9:
            request->selector = outside ? INT16_MAX : -1;
            break;
        default:
            break;
    }
    request->mode = byte >> 4 & 3;
}

// What the walker answered, against what it must answer: a missing node or
// output tree is refused with one error path; a transceiver container
// handler's skip, outside a select-all pass, is the walk's answer.
void check_status(yfw_session *session, dovex status, bool missing_argument,
                  const walker_entry &target) {
    if (missing_argument) {
        uint32_t calls = yfw_session_error_path_calls(session);
        if (status != DOVEX_INVALID_ARGUMENTS || calls != 1)
            fuzz_failure("a missing argument gave status 0x%08x and %u error paths", status, calls);
        return;
    }
    if (target.kind == walk_kind::transceiver_augment &&
        overrides_skipped_transceiver_container() && status != DOVEX_SUBTREE_SKIP)
        fuzz_failure("a transceiver container handler answered skip, the walk 0x%08x", status);
}

struct tree_input {
    uint8_t control;
    uint32_t code;
    const walker_entry *target;
    uint8_t router, name, pick, selection, frames, skips;
    const uint8_t *edits;
    size_t edit_count;
};

void walk_tree(const tree_input &input, yfw_tree *in, yfw_tree *out) {
    std::vector<vorm_yfw_datatree *> nodes = all_nodes(in);
    if (nodes.empty()) return;
    auto walker = reinterpret_cast<yfw_walker>(dlsym(library.handle, input.target->symbol));
    if (!walker) fuzz_failure("the library has no %s", input.target->symbol);
    set_router(input.router);
    set_flexbin_rule(input.control);
    yfw_session *session = yfw_session_new(input.code);
    yfw_map_ctx *ctx = yfw_session_ctx(session);
    if (input.control & 2) {
        ctx->debug_filter.level = 3;
        ctx->line_trace_on = 1;
    }
    set_selection(yfw_session_request(session), input.selection);
    yfw_session_reset_component(session, component_name(nodes, input.name));
    overrides_arm(read_handler_plan(input.frames, input.skips, yfw_tree_root(in)));
    const vorm_yfw_datatree *node =
        input.router & 8 ? nullptr : handed_node(nodes, input.target->top, input.pick);
    vorm_yfw_datatree *output = input.router & 16 ? nullptr : yfw_tree_root(out);
    dovex status = walker(ctx, node, output);
    check_status(session, status, !node || !output, *input.target);
    walk_expectation expected;
    expected.allow_delete_mode = input.target->kind == walk_kind::transceiver_delete;
    expected.native = input.target->kind == walk_kind::native;
    expected.out = yfw_tree_root(out);
    expected.frames_left = overrides_frames_left();
    check_walk_state(session, expected);
    yfw_session_free(session);
    overrides_disarm();
}

}  // namespace

void run_trees(const uint8_t *data, size_t size) {
    constexpr size_t kHeader = 10;
    if (size < kHeader) return;
    tree_input input{data[0],
                     request_code(data[1]),
                     &kWalkers[data[2] % std::size(kWalkers)],
                     data[3],
                     data[4],
                     data[5],
                     data[6],
                     data[7],
                     data[8],
                     data + kHeader,
                     data[9]};
    size_t skeleton_at = kHeader + 3 * input.edit_count;
    if (size < skeleton_at) return;
    xml_input skeleton;
    std::string error;
    std::string text(reinterpret_cast<const char *>(data + skeleton_at), size - skeleton_at);
    if (!xml_read_text(skeleton, text, "skeleton", error)) return;
    yfw_tree *in = yfw_tree_new();
    yfw_tree *out = yfw_tree_new();
    if (xml_to_node(skeleton, skeleton.doc.document_element(), yfw_tree_root(in), error)) {
        add_nodes(in, input.edits, input.edit_count);
        edit_nodes(in, input.edits, input.edit_count);
        walk_tree(input, in, out);
    }
    repair(yfw_tree_root(in));
    yfw_tree_free(in);
    yfw_tree_free(out);
}
