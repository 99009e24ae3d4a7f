// oc-transceiver-host: runs the mapping library for one request, as a
// router's framework would, from a device file and a request file.
//
//   oc-transceiver-host [--native] [--trace] get|get-config|edit-config DEVICE.xml REQUEST.xml
//
// Exit status 0 with the reply or the native edit on standard output; 1 when
// the library refuses the request or a native walk fails; 2 for bad usage,
// an unreadable file or malformed XML. On failure standard output is empty
// and standard error has one line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "host.h"
#include "xml_reader.h"

namespace {

constexpr char kUsage[] =
    "usage: oc-transceiver-host [--native] [--trace] get|get-config|edit-config DEVICE.xml "
    "REQUEST.xml";

struct Command {
    const char *name;
    uint32_t code;
};
constexpr Command kCommands[] = {
    {"get", YFW_REQ_GET}, {"get-config", YFW_REQ_GET_CONFIG}, {"edit-config", YFW_REQ_EDIT}};

struct StatusName {
    dovex status;
    const char *name;
};
constexpr StatusName kStatusNames[] = {
    {DOVEX_MALFORMED_SUBTREE, "malformed subtree"},
    {DOVEX_INVALID_ARGUMENTS, "invalid arguments"},
    {DOVEX_UNSUPPORTED, "unsupported"},
    {DOVEX_LIST_KEY_ERROR, "list key error"},
    {DOVEX_KEY_DELETE, "delete of a list key"},
    {DOVEX_VALIDATION_FAILED, "validation failed"},
    {DOVEX_SUBTREE_SKIP, "subtree skipped"},
    {DOVEX_AUGMENT_ADD, "augment content in an add"},
    {DOVEX_VALUE_NOT_ALLOWED, "value not allowed"},
    {0xFFFFFFFFu, "name conversion failed"},
};

constexpr int kRefused = 1;
constexpr int kBadInput = 2;

struct Options {
    bool native = false;
    bool trace = false;
    const Command *command = nullptr;
    const char *device = nullptr;
    const char *request = nullptr;
};

bool parse_options(int argc, char **argv, Options &o) {
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (std::strcmp(argv[i], "--native") == 0)
            o.native = true;
        else if (std::strcmp(argv[i], "--trace") == 0)
            o.trace = true;
        else
            return false;
    }
    if (argc - i != 3) return false;
    for (const Command &c : kCommands)
        if (std::strcmp(argv[i], c.name) == 0) o.command = &c;
    o.device = argv[i + 1];
    o.request = argv[i + 2];
    return o.command != nullptr;
}

int bad_input(const std::string &message) {
    std::cerr << "oc-transceiver-host: " << message << "\n";
    return kBadInput;
}

// One line: the status by name and number, then the error message if there
// is one, else the error node.
int refused(const char *step, dovex status, const yfw_map_state *state) {
    const char *name = "unknown status";
    for (const StatusName &s : kStatusNames)
        if (s.status == status) name = s.name;
    char number[16];
    std::snprintf(number, sizeof number, "0x%08x", status);
    std::cerr << "oc-transceiver-host: " << step << ": " << name << " (" << number << ")";
    if (state->error_message && *state->error_message)
        std::cerr << ": " << state->error_message;
    else if (state->error_node && *state->error_node)
        std::cerr << ": " << state->error_node;
    std::cerr << "\n";
    return kRefused;
}

// ---- the device ----

struct Device {
    xml_input xml;
    yfw_tree *trees = nullptr;  // the native trees, below the root
};

bool read_number(pugi::xml_attribute attribute, long &number) {
    const char *text = attribute.value();
    char *end = nullptr;
    number = std::strtol(text, &end, 10);
    return *text && end && !*end;
}

// Sets the router type and the interface map, and reads the native trees.
bool read_device(Device &d, const char *path, std::string &error) {
    if (!xml_read_file(d.xml, path, error)) return false;
    pugi::xml_node device = d.xml.doc.document_element();
    long router_type = 0;
    if (std::strcmp(device.name(), "device") != 0 ||
        !read_number(device.attribute("router-type"), router_type)) {
        error =
            xml_position(d.xml, device.offset_debug()) + ": expected <device router-type=\"N\">";
        return false;
    }
    yfw_platform_set_router_type(static_cast<int>(router_type));
    yfw_ifmap_clear();
    d.trees = yfw_tree_new();
    for (pugi::xml_node e : device.children()) {
        if (e.type() != pugi::node_element) continue;
        if (std::strcmp(e.name(), "interface-index") != 0) {
            if (!xml_to_node(d.xml, e, yfw_tree_root(d.trees), error)) return false;
            continue;
        }
        long index = 0;
        if (!e.attribute("name") || !read_number(e.attribute("index"), index) || index < 0) {
            error = xml_position(d.xml, e.offset_debug()) +
                    ": expected <interface-index name=\"...\" index=\"N\"/>";
            return false;
        }
        yfw_ifmap_add(e.attribute("name").value(), static_cast<uint32_t>(index));
    }
    return true;
}

// ---- the request ----

// The client's <components> element as a tree.
yfw_tree *read_request(const xml_input &xml, std::string &error) {
    pugi::xml_node top = xml.doc.document_element();
    const char *colon = std::strchr(top.name(), ':');
    std::string prefix = colon ? std::string(top.name(), colon) : std::string();
    const char *local = colon ? colon + 1 : top.name();
    if (std::strcmp(local, "components") != 0 || xml_namespace_of(top, prefix) != kPlatformNs) {
        error = xml_position(xml, top.offset_debug()) + ": expected <components xmlns=\"" +
                kPlatformNs + "\">";
        return nullptr;
    }
    yfw_tree *tree = yfw_tree_new();
    if (xml_to_node(xml, top, yfw_tree_root(tree), error)) return tree;
    yfw_tree_free(tree);
    return nullptr;
}

struct Run {
    const Options &options;
    host_library library;
    Device device;
    xml_input request_xml;
    yfw_session *session = nullptr;
    std::vector<yfw_tree *> trees;

    explicit Run(const Options &o) : options(o) {}
    ~Run() {
        for (yfw_tree *t : trees) yfw_tree_free(t);
        yfw_tree_free(device.trees);
        yfw_session_free(session);
    }
    vorm_yfw_datatree *tree() {
        trees.push_back(yfw_tree_new());
        return yfw_tree_root(trees.back());
    }
    yfw_map_state *state() { return yfw_session_ctx(session)->state; }
};

// Walks each registered native tree that the fetch brought, once.
dovex walk_native(Run &run, const vorm_yfw_datatree *fetched, vorm_yfw_datatree *result) {
    yfw_map_ctx *ctx = yfw_session_ctx(run.session);
    yfw_session_reset_component(run.session, "");
    for (const yfw_map_registration &record : run.library.records) {
        for (uint32_t i = 0; i < fetched->child_count; ++i) {
            const vorm_yfw_datatree *top = &fetched->children[i];
            if (std::strcmp(top->tag, record.native_top) != 0 ||
                std::strcmp(top->ns, record.native_ns) != 0)
                continue;
            dovex status = record.native_walker(ctx, top, result);
            if (status != DOVEX_OK) return status;
        }
    }
    return DOVEX_OK;
}

int answer_read(Run &run, const vorm_yfw_datatree *native) {
    if (run.options.native) {
        print_native_request(native, std::cout);
        return 0;
    }
    vorm_yfw_datatree *fetched = run.tree();
    fetch(native, yfw_tree_root(run.device.trees), fetched);
    vorm_yfw_datatree *result = run.tree();
    dovex status = walk_native(run, fetched, result);
    if (status != DOVEX_OK) return refused("native walk", status, run.state());
    // The filter is the request as the client sent it, untouched by the walk.
    std::string error;
    yfw_tree *filter = read_request(run.request_xml, error);
    run.trees.push_back(filter);
    std::ostringstream reply;
    print_reply(&yfw_tree_root(filter)->children[0], result, reply);
    std::cout << reply.str();
    return 0;
}

int run_request(Run &run) {
    std::string error;
    if (!read_device(run.device, run.options.device, error)) return bad_input(error);
    if (!xml_read_file(run.request_xml, run.options.request, error)) return bad_input(error);
    yfw_tree *request = read_request(run.request_xml, error);
    if (!request) return bad_input(error);
    run.trees.push_back(request);
    if (!load_library(run.library, error)) return bad_input(error);

    run.session = yfw_session_new(run.options.command->code);
    yfw_map_ctx *ctx = yfw_session_ctx(run.session);
    if (run.options.trace) {
        ctx->debug_filter.level = 3;
        ctx->line_trace_on = 1;
        yfw_log_echo(run.session, stderr);
    }
    vorm_yfw_datatree *native = run.tree();
    const vorm_yfw_datatree *components = &yfw_tree_root(request)->children[0];
    dovex status = run.library.records[0].openconfig_walker(ctx, components, native);
    if (status != DOVEX_OK) return refused(run.options.command->name, status, run.state());
    if (run.options.command->code != YFW_REQ_EDIT) return answer_read(run, native);
    std::ostringstream edit;
    print_edit(native, edit);
    std::cout << edit.str();
    return 0;
}

}  // namespace

std::string child_path(const std::string &path, const vorm_yfw_datatree *child) {
    const char *tag = child->tag ? child->tag : "";
    const char *colon = std::strchr(tag, ':');
    return path + "/" + (colon ? colon + 1 : tag);
}

const char *const *keys_at(const std::string &path) { return yfw_list_keys(path.c_str()); }

bool is_key_name(const char *const *keys, const char *tag) {
    for (; keys && *keys && tag; ++keys)
        if (std::strcmp(*keys, tag) == 0) return true;
    return false;
}

int main(int argc, char **argv) {
    Options options;
    if (!parse_options(argc, argv, options)) return bad_input(kUsage);
    Run run(options);
    return run_request(run);
}
