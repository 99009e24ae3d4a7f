// One request run against the loaded library, as a router's framework runs
// it: the device's router type and interface map set up and its native
// trees checked, the client's request mapped, and a read fetched from the
// device, walked and filtered, or an edit printed.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "run.h"

namespace {

// Memory set aside from the start and given back when memory runs out, so
// that the line saying so can still be written.
constexpr size_t kMessageRoom = size_t{64} * 1024;
void *message_room = std::malloc(kMessageRoom);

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

int bad_input(std::ostream &err, const std::string &message) {
    host_error_line(err, message);
    return kHostBadInput;
}

// One line: the status by name and number, then what it concerns.
int refused(std::ostream &err, const char *step, dovex status, const char *what) {
    const char *name = "unknown status";
    for (const StatusName &s : kStatusNames)
        if (s.status == status) name = s.name;
    char number[16];
    std::snprintf(number, sizeof number, "0x%08x", status);
    std::string line = std::string(step) + ": " + name + " (" + number + ")";
    if (what && *what) line += std::string(": ") + what;
    host_error_line(err, line);
    return kHostRefused;
}

// The error message if there is one, else the error node.
int refused(std::ostream &err, const char *step, dovex status, const yfw_map_state *state) {
    bool message = state->error_message && *state->error_message;
    return refused(err, step, status, message ? state->error_message : state->error_node);
}

// ---- the device ----

// A number written as XML Schema writes an integer, white space around it
// allowed, within [least, most].
bool read_integer(const char *text, int64_t least, int64_t most, int64_t &number) {
    std::string_view digits(text);
    size_t first = digits.find_first_not_of(" \t\r\n");
    size_t last = digits.find_last_not_of(" \t\r\n");
    digits = first == std::string_view::npos ? std::string_view()
                                             : digits.substr(first, last - first + 1);
    bool negative = !digits.empty() && digits[0] == '-';
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
    if (digits.empty()) return false;
    uint64_t magnitude = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9') return false;
        magnitude = std::min<uint64_t>(magnitude * 10 + static_cast<uint64_t>(digit - '0'),
                                       uint64_t{1} << 40);
    }
    number = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return number >= least && number <= most;
}

bool read_attribute(const xml_input &xml, pugi::xml_node e, const char *name, int64_t least,
                    int64_t most, const char *kind, int64_t &number, std::string &error) {
    pugi::xml_attribute a = e.attribute(name);
    if (a && read_integer(a.value(), least, most, number)) return true;
    error = xml_position(xml, e.offset_debug()) + ": " +
            (a ? std::string(name) + " \"" + a.value() + "\" is not " + kind
               : std::string("<") + e.name() + "> without " + name);
    return false;
}

// Sets the router type and the interface map, and checks the native trees.
// They stay in the document: a read fetches from there what it names, and
// an edit reads none of them.
bool read_device(const xml_input &xml, std::string &error) {
    pugi::xml_node device = xml.doc.document_element();
    int64_t router_type = 0;
    if (std::strcmp(device.name(), "device") != 0) {
        error = xml_position(xml, device.offset_debug()) + ": expected <device router-type=\"N\">";
        return false;
    }
    if (!read_attribute(xml, device, "router-type", INT32_MIN, INT32_MAX, "a signed 32-bit number",
                        router_type, error))
        return false;
    yfw_platform_set_router_type(static_cast<int>(router_type));
    yfw_ifmap_clear();
    xml_scope scope = xml_scope_within(device);
    for (pugi::xml_node e : device.children()) {
        if (e.type() != pugi::node_element) continue;
        if (std::strcmp(e.name(), kInterfaceIndex) != 0) {
            if (!xml_check_element(xml, e, scope, error)) return false;
            continue;
        }
        int64_t index = 0;
        if (!e.attribute("name")) {
            error = xml_position(xml, e.offset_debug()) + ": <interface-index> without name";
            return false;
        }
        if (!read_attribute(xml, e, "index", 0, UINT32_MAX, "an unsigned 32-bit number", index,
                            error))
            return false;
        yfw_ifmap_add(e.attribute("name").value(), static_cast<uint32_t>(index));
    }
    return true;
}

// ---- the request ----

// The namespace of a node of the models: openconfig-platform's, but for a
// component's transceiver and everything below it.
const char *node_namespace(const char *parent_ns, const char *parent, const char *local) {
    bool transceiver =
        std::strcmp(parent_ns, kTransceiverNs) == 0 ||
        (std::strcmp(parent, "component") == 0 && std::strcmp(local, "transceiver") == 0);
    return transceiver ? kTransceiverNs : kPlatformNs;
}

// The client's <components> element as a tree: read as the models read it
// when reading is set, else exactly as written, as a filter is.
yfw_tree *read_request(const xml_input &xml, xml_request_reading *reading, std::string &error) {
    pugi::xml_node top = xml.doc.document_element();
    const char *ns = xml_element_namespace(top, xml_scope_within(top));
    if (std::strcmp(xml_local_name(top), "components") != 0 || std::strcmp(ns, kPlatformNs) != 0) {
        error = xml_position(xml, top.offset_debug()) + ": expected <components xmlns=\"" +
                kPlatformNs + "\">";
        return nullptr;
    }
    yfw_tree *tree = yfw_tree_new();
    bool read = reading ? xml_to_request(xml, top, yfw_tree_root(tree), *reading, error)
                        : xml_to_node(xml, top, yfw_tree_root(tree), error);
    if (read) return tree;
    yfw_tree_free(tree);
    return nullptr;
}

// The first child element of entry that is its key named key: of that name
// and in the entry's namespace ns. scope stands within entry.
pugi::xml_node key_child(pugi::xml_node entry, const char *key, const char *ns, xml_scope &scope) {
    for (pugi::xml_node c = entry.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && std::strcmp(xml_local_name(c.name()), key) == 0 &&
            xml_in_namespace(c, ns, scope))
            return c;
    return {};
}

// A list entry by the list's path and its key values, each ended by a NUL,
// and named, its keys with their values for a message; empty when a key has
// no value. The entry is in namespace ns, and scope stands within it.
std::string entry_id(pugi::xml_node entry, const char *ns, xml_scope &scope,
                     const std::string &list, const char *const *keys, std::string &named) {
    std::string values = list, joined;
    values.push_back('\0');
    named.clear();
    for (; *keys; ++keys) {
        pugi::xml_node leaf = key_child(entry, *keys, ns, scope);
        const char *value = leaf ? xml_text(leaf, joined) : "";
        if (!*value) return {};
        values.append(value).push_back('\0');
        named.append(named.empty() ? " with " : ", ").append(*keys).append(" ").append(value);
    }
    return values;
}

// In an edit a leaf holds text alone and a container or an entry elements
// alone: text beside elements has no node to go to.
bool holds_text_and_elements(pugi::xml_node e) {
    if (!xml_has_elements(e)) return false;
    std::string joined;
    return std::string_view(xml_text(e, joined)).find_first_not_of(" \t\r\n") !=
           std::string_view::npos;
}

// Whether e has two element children or more: only then may one be named
// twice.
bool several_elements(pugi::xml_node e) {
    int seen = 0;
    for (pugi::xml_node c = e.first_child(); c && seen < 2; c = c.next_sibling())
        seen += c.type() == pugi::node_element;
    return seen == 2;
}

// The children of one element met so far, to find one named twice: entries
// by their list's path and key values, other nodes by name and namespace.
struct Named {
    std::unordered_set<std::string> entries;
    std::unordered_multimap<std::string_view, std::string_view> others;  // namespaces by name
};

// Whether child c, at path and place, is the first of its name or keys.
bool named_first(const xml_input &xml, pugi::xml_node c, xml_scope &scope, const std::string &path,
                 yfw_list_place place, Named &named, std::string &error) {
    const char *const *keys = yfw_list_place_keys(place);
    const char *ns = xml_element_namespace(c, scope);
    std::string with;
    bool again = false;
    if (keys) {
        std::string id = entry_id(c, ns, scope, path, keys, with);
        again = !id.empty() && !named.entries.insert(id).second;
    } else {
        std::string_view local = xml_local_name(c.name());
        auto [first, last] = named.others.equal_range(local);
        again = std::any_of(first, last, [ns](const auto &o) { return o.second == ns; });
        named.others.emplace(local, std::string_view(ns));
    }
    if (!again) return true;
    error = xml_position(xml, c.offset_debug());
    error.append(keys ? ": a second entry of the list " : ": a second ").append(path).append(with);
    return false;
}

// In an edit each element holds text or elements, and each child of a node
// is named once: no two entries of one list carry equal keys, and no
// container or leaf comes twice. The library would write both, and which
// one holds would be chance. Entries without all their keys are the list
// walks' to refuse.
// The path is e's schema path, for the messages, and comes back as it was;
// place is e's place in the list table.
bool check_edit(const xml_input &xml, pugi::xml_node e, xml_scope &scope, std::string &path,
                yfw_list_place place, std::string &error) {
    if (holds_text_and_elements(e)) {
        error = xml_position(xml, e.offset_debug()) + ": <" + e.name() +
                "> holds both text and elements";
        return false;
    }
    bool several = several_elements(e);
    Named named;
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        size_t outside = xml_enter(scope, c);
        size_t end = path.size();
        path.append("/").append(xml_local_name(c.name()));
        yfw_list_place below = yfw_list_step(place, c.name());
        if (several && !named_first(xml, c, scope, path, below, named, error)) return false;
        if (!check_edit(xml, c, scope, path, below, error)) return false;
        path.resize(end);
        scope.leave(outside);
    }
    return true;
}

bool check_edit(const xml_input &request, std::string &error) {
    pugi::xml_node components = request.doc.document_element();
    xml_scope scope = xml_scope_within(components);
    std::string path = "/components";
    return check_edit(request, components, scope, path, yfw_list_step(YFW_LIST_ROOT, "components"),
                      error);
}

struct Run {
    const host_options &options;
    host_library &library;
    std::ostream &out;
    std::ostream &err;
    const xml_input &device;
    xml_input *disposable_device = nullptr;  // the device, when the run may free it
    yfw_session *session = nullptr;
    std::vector<yfw_tree *> trees;
    uint32_t allocations_failed = yfw_allocations_failed();

    Run(const host_options &o, host_library &l, const xml_input &d, std::ostream &out_stream,
        std::ostream &err_stream)
        : options(o), library(l), out(out_stream), err(err_stream), device(d) {}
    ~Run() {
        for (yfw_tree *t : trees) yfw_tree_free(t);
        yfw_session_free(session);
    }
    vorm_yfw_datatree *tree() {
        trees.push_back(yfw_tree_new());
        return yfw_tree_root(trees.back());
    }
    yfw_map_state *state() { return yfw_session_ctx(session)->state; }
    // Frees one of the trees before the run ends.
    void release(vorm_yfw_datatree *root) {
        auto owned = std::find(trees.begin(), trees.end(), yfw_tree_of(root));
        if (owned == trees.end()) return;
        yfw_tree_free(*owned);
        trees.erase(owned);
    }
    void walked(bool native) {
        if (options.after_walk) options.after_walk(options.cookie, session, native);
    }
    // Whether memory ran out in the platform since the run began: whatever
    // failed then, or seemed not to, failed for want of it.
    bool out_of_memory() const { return yfw_allocations_failed() != allocations_failed; }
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
            run.walked(true);
            if (status != DOVEX_OK) return status;
        }
    }
    return DOVEX_OK;
}

int answer_read(Run &run, const xml_input &request_xml, const vorm_yfw_datatree *native) {
    if (run.options.native) {
        print_native_request(native, run.out);
        return 0;
    }
    vorm_yfw_datatree *fetched = run.tree();
    if (!fetch(native, run.device, fetched) || run.out_of_memory())
        return host_out_of_memory(run.err, run.device.name.c_str());
    // A read of everything brings nearly all the device's data: each copy
    // goes as soon as the next one stands, so that no more than two are held.
    if (run.disposable_device) xml_release(*run.disposable_device);
    vorm_yfw_datatree *result = run.tree();
    dovex status = walk_native(run, fetched, result);
    if (run.out_of_memory()) return host_out_of_memory(run.err, "native walk");
    if (status != DOVEX_OK) return refused(run.err, "native walk", status, run.state());
    run.release(fetched);
    // The filter is the request as the client sent it, untouched by the walk.
    std::string error;
    yfw_tree *filter = read_request(request_xml, nullptr, error);
    run.trees.push_back(filter);
    if (!filter || run.out_of_memory())
        return host_out_of_memory(run.err, request_xml.name.c_str());
    // Nothing is refused once the reply starts: it goes out as it is printed.
    print_reply(&yfw_tree_root(filter)->children[0], result, run.out);
    return 0;
}

int run_request(Run &run, const xml_input &request_xml) {
    std::string error;
    if (!read_device(run.device, error)) return bad_input(run.err, error);
    bool edit = run.options.code == YFW_REQ_EDIT;
    xml_request_reading reading;
    reading.edit = edit;
    reading.node_namespace = node_namespace;
    yfw_tree *request = read_request(request_xml, &reading, error);
    run.trees.push_back(request);
    if (run.out_of_memory()) return host_out_of_memory(run.err, request_xml.name.c_str());
    if (!request) return bad_input(run.err, error);
    if (edit && !check_edit(request_xml, error)) return bad_input(run.err, error);
    // A framework refuses to write what no model has, before the library
    // sees the request.
    if (reading.foreign_write)
        return refused(run.err, run.options.name, DOVEX_UNSUPPORTED,
                       xml_local_name(reading.foreign_write));
    // Loaded once the router type is known: registration reads it.
    if (!run.library.handle && !load_library(run.library, error)) return bad_input(run.err, error);

    run.session = yfw_session_new(run.options.code);
    yfw_map_ctx *ctx = yfw_session_ctx(run.session);
    if (run.options.trace) {
        ctx->debug_filter.level = 3;
        ctx->line_trace_on = 1;
        yfw_log_echo(run.session, run.options.trace_to ? run.options.trace_to : stderr);
    }
    vorm_yfw_datatree *native = run.tree();
    const vorm_yfw_datatree *components = &yfw_tree_root(request)->children[0];
    dovex status = run.library.records[0].openconfig_walker(ctx, components, native);
    run.walked(false);
    if (run.out_of_memory()) return host_out_of_memory(run.err, run.options.name);
    if (status != DOVEX_OK) return refused(run.err, run.options.name, status, run.state());
    errno = 0;  // from here on, what a failing write of the output leaves
    if (!edit) return answer_read(run, request_xml, native);
    std::string printed;
    print_edit(native, printed);
    run.out.write(printed.data(), static_cast<std::streamsize>(printed.size()));
    return 0;
}

// A script that applies the printed edit, or reads the reply, must not take
// a cut one for the whole.
int run_and_check_output(Run &run, const xml_input &request) {
    int status = run_request(run, request);
    if (status != 0) return status;
    run.out.flush();
    if (run.out) return 0;
    return bad_input(run.err, std::string("cannot write the output") +
                                  (errno ? std::string(": ") + std::strerror(errno) : ""));
}
}  // namespace

void host_error_line(std::ostream &err, const std::string &message) {
    std::string line = "oc-transceiver-host: ";
    for (size_t i = 0; i < message.size(); ++i) {
        auto c = static_cast<unsigned char>(message[i]);
        bool c1 = c == 0xC2 && i + 1 < message.size() &&
                  (static_cast<unsigned char>(message[i + 1]) & 0xE0) == 0x80;
        char escape[8];
        if (c == '\n' || c == '\t' || c == '\r' || c == '\\') {
            line += '\\';
            line += c == '\n' ? 'n' : c == '\t' ? 't' : c == '\r' ? 'r' : '\\';
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            line += escape;
        } else if (c1) {
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned char>(message[++i]));
            line += escape;
        } else {
            line += static_cast<char>(c);
        }
    }
    err << line << "\n";
}

int host_out_of_memory(std::ostream &err, const char *doing) {
    std::free(message_room);
    message_room = nullptr;
    host_error_line(err, std::string(doing) + ": out of memory");
    return kHostBadInput;
}

int host_run(host_library &library, const host_options &options, const xml_input &device,
             const xml_input &request, std::ostream &out, std::ostream &err) {
    Run run(options, library, device, out, err);
    return run_and_check_output(run, request);
}

int host_run(host_library &library, const host_options &options, xml_input &&device,
             const xml_input &request, std::ostream &out, std::ostream &err) {
    Run run(options, library, device, out, err);
    run.disposable_device = &device;
    return run_and_check_output(run, request);
}
