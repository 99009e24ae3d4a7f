#include "xml_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "xml_check.h"

namespace {

constexpr std::string_view kNetconfNs = "urn:ietf:params:xml:ns:netconf:base:1.0";
constexpr const char *kIdentityModules[] = {"http://openconfig.net/yang/platform-types",
                                            "http://openconfig.net/yang/transport-types"};
constexpr char kAllocTag[] = "XML READER";

struct OperationName {
    const char *name;
    uint32_t op;
};
constexpr OperationName kOperations[] = {{"merge", YFW_OP_NONE},
                                         {"replace", YFW_OP_REPLACE},
                                         {"create", YFW_OP_CREATE},
                                         {"delete", YFW_OP_DELETE},
                                         {"remove", YFW_OP_REMOVE}};

std::string prefix_of(const char *qname) {
    const char *colon = std::strchr(qname, ':');
    return colon ? std::string(qname, colon) : std::string();
}

bool fail(const xml_input &in, pugi::xml_node e, const std::string &what, std::string &error) {
    error = xml_position(in, e.offset_debug()) + ": " + what;
    return false;
}

// An attribute's name lies in the parsed text as its element's does.
bool fail_at(const xml_input &in, pugi::xml_node e, pugi::xml_attribute a, const std::string &what,
             std::string &error) {
    error = xml_position(in, e.offset_debug() + (a.name() - e.name())) + ": " + what;
    return false;
}

// The element's NETCONF operation, if it has one: the last that names one.
// An operation attribute without a namespace is the client's mistake, not
// another attribute: left out, a delete would become an empty edit.
bool read_operation(const xml_input &in, pugi::xml_node e, const xml_scope &scope,
                    const OperationName *&operation, std::string &error) {
    operation = nullptr;
    if (!e.first_attribute()) return true;  // most elements of a device
    for (pugi::xml_attribute a : e.attributes()) {
        if (std::strcmp(xml_local_name(a.name()), "operation") != 0) continue;
        std::string prefix = prefix_of(a.name());
        if (prefix.empty())
            return fail_at(in, e, a,
                           "operation without a namespace: it belongs to the NETCONF base "
                           "namespace " +
                               std::string(kNetconfNs),
                           error);
        const char *ns = scope.find(prefix);
        if (!ns || ns != kNetconfNs) continue;
        const OperationName *known = nullptr;
        for (const OperationName &o : kOperations)
            if (std::strcmp(a.value(), o.name) == 0) known = &o;
        if (!known) return fail_at(in, e, a, std::string("unknown operation ") + a.value(), error);
        operation = known;
    }
    return true;
}

[[gnu::cold]] bool fail_depth(const xml_input &in, pugi::xml_node e, std::string &error) {
    return fail(in, e, "nested deeper than " + std::to_string(kXmlMaxDepth) + " elements", error);
}

// Every element passes it: the test is inline, the message not.
inline bool check_depth(const xml_input &in, pugi::xml_node e, int depth, std::string &error) {
    return depth <= kXmlMaxDepth || fail_depth(in, e, error);
}

// The value of an element without element children, and the module of its
// identity if it names one.
const char *leaf_value(pugi::xml_node e, const xml_scope &scope, std::string &joined,
                       const char *&module) {
    const char *text = xml_text(e, joined);
    const char *name = nullptr;
    module = xml_identity_module(scope, text, name);
    return module ? name : text;
}

void set_text(pugi::xml_node e, const xml_scope &scope, vorm_yfw_datatree *node) {
    std::string joined;
    const char *module = nullptr;
    yfw_node_set_value(node, leaf_value(e, scope, joined, module));
    if (!module) return;
    node->identity_ns = yfw_strdup(module, kAllocTag);
    node->flags |= YFW_F_IDENTITY_NS;
}

bool check_element(const xml_input &in, pugi::xml_node e, xml_scope &scope, int depth,
                   std::string &error);

// Where the copy of a request stands at one element: what the models say
// of the node it is.
struct RequestPlace {
    xml_request_reading *reading;
    const char *node_ns;  // the namespace of the node of the element's name
    yfw_list_place list;  // the node's place in the list table
    uint32_t op;          // its operation, its own or the one it is under
};

bool copy_element(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                  xml_scope &scope, int depth, std::string &error, const RequestPlace *at);

// The place of child c of the element named parent, which stands at at.
RequestPlace place_below(const RequestPlace &at, const char *parent, pugi::xml_node c) {
    const char *node_ns = at.reading->node_namespace(at.node_ns, parent, xml_local_name(c));
    return {at.reading, node_ns, yfw_list_step(at.list, c.name()), at.op};
}

// Whether c is one of the keys of the entry whose node's namespace is
// node_ns.
bool is_key(pugi::xml_node c, const char *const *keys, const char *node_ns, xml_scope &scope) {
    const char *local = xml_local_name(c);
    while (*keys && std::strcmp(local, *keys) != 0) ++keys;
    return *keys && xml_in_namespace(c, node_ns, scope);
}

// The element children of e below node, and whether there are any; those
// of a list entry in a request its keys first, so that an entry means the
// same wherever its keys stand.
bool copy_children(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *node, xml_scope &scope,
                   int depth, std::string &error, const RequestPlace *at, bool &any) {
    const char *const *keys = at ? yfw_list_place_keys(at->list) : nullptr;
    const char *local = xml_local_name(e);
    any = false;
    for (bool keys_pass : {true, false}) {
        if (keys_pass && !keys) continue;
        for (pugi::xml_node c : e.children()) {
            if (c.type() != pugi::node_element) continue;
            if (keys && is_key(c, keys, at->node_ns, scope) != keys_pass) continue;
            any = true;
            RequestPlace below = at ? place_below(*at, local, c) : RequestPlace{};
            if (!copy_element(in, c, node, scope, depth + 1, error, at ? &below : nullptr))
                return false;
        }
    }
    return true;
}

bool removes(uint32_t op) { return op == YFW_OP_DELETE || op == YFW_OP_REMOVE; }

// The name, of no node, under which an element of another namespace is
// kept; the first one of an edit is noted.
std::string no_node_name(xml_request_reading &reading, pugi::xml_node e, const char *ns) {
    if (reading.edit && !reading.foreign_write) reading.foreign_write = e;
    return std::string("{") + ns + "}" + xml_local_name(e);
}

// scope stands within e's parent; e's declarations are in it while e is
// copied. at is set in a request.
bool copy_element(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                  xml_scope &scope, int depth, std::string &error, const RequestPlace *at) {
    if (!check_depth(in, e, depth, error)) return false;
    size_t outside = xml_enter(scope, e);
    const OperationName *operation = nullptr;
    if (!read_operation(in, e, scope, operation, error)) return false;
    RequestPlace here = at ? *at : RequestPlace{};
    if (at && operation) here.op = operation->op;
    const char *ns = xml_element_namespace(e, scope);
    bool foreign = at && std::strcmp(ns, at->node_ns) != 0;
    if (foreign && here.reading->edit && removes(here.op)) {
        scope.leave(outside);
        return check_element(in, e, scope, depth, error);
    }
    std::string renamed = foreign ? no_node_name(*here.reading, e, ns) : std::string();
    vorm_yfw_datatree *node =
        yfw_node_add_child(parent, foreign ? renamed.c_str() : xml_local_name(e), ns);
    if (!node) return fail(in, e, "out of memory", error);
    if (operation) yfw_node_set_op(node, operation->op);
    // Children grow the node's own array, never the parent's: node stays put.
    bool has_elements = false;
    if (!copy_children(in, e, node, scope, depth, error, at ? &here : nullptr, has_elements))
        return false;
    if (!has_elements) set_text(e, scope, node);
    scope.leave(outside);
    return true;
}

bool check_children(const xml_input &in, pugi::xml_node e, xml_scope &scope, int depth,
                    std::string &error) {
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && !check_element(in, c, scope, depth + 1, error))
            return false;
    return true;
}

// Most elements of a device have no attributes: they bind no prefix and
// name no operation, and cost one test.
bool check_element(const xml_input &in, pugi::xml_node e, xml_scope &scope, int depth,
                   std::string &error) {
    if (!check_depth(in, e, depth, error)) return false;
    if (!e.first_attribute()) return check_children(in, e, scope, depth, error);
    size_t outside = xml_enter(scope, e);
    const OperationName *operation = nullptr;
    if (!read_operation(in, e, scope, operation, error) ||
        !check_children(in, e, scope, depth, error))
        return false;
    scope.leave(outside);
    return true;
}

constexpr uint64_t kHighs = 0x8080808080808080u;

// Whether any of the eight bytes of word is a line break or not ASCII.
bool may_count(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    auto has_byte = [](uint64_t w, uint8_t b) {
        uint64_t x = w ^ (kOnes * b);
        return ((x - kOnes) & ~x & kHighs) != 0;
    };
    return (word & kHighs) || has_byte(word, '\n') || has_byte(word, '\r');
}

// Whether text is ASCII without a carriage return, as device documents are.
bool ascii_lines(const std::string &text) {
    if (text.find('\r') != std::string::npos) return false;
    uint64_t bytes = 0;
    size_t whole = text.size() & ~size_t{7};
    for (size_t i = 0; i < whole; i += sizeof bytes) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        bytes |= word;
    }
    for (size_t i = whole; i < text.size(); ++i) bytes |= static_cast<unsigned char>(text[i]);
    return !(bytes & kHighs);
}

// One pass over the text before it is parsed, by the rules xml_position
// counts by: a line ends at a line feed, a carriage return or both; a
// column is a character. Device documents run to tens of megabytes of
// ASCII, in which only the line feeds count: they are searched for alone.
xml_lines lines_of(const std::string &text) {
    xml_lines lines;
    lines.size = text.size();
    if (ascii_lines(text)) {
        const char *begin = text.data();
        const char *end = begin + text.size();
        for (const char *p = begin;
             (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<size_t>(end - p))));)
            lines.starts.push_back(static_cast<size_t>(++p - begin));
        return lines;
    }
    // A byte order mark takes no column: its lead byte is noted here, the
    // rest as any other continuation bytes below.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) lines.no_column.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
        uint64_t word = 0;
        if (i + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + i, sizeof word);
            if (!may_count(word)) {
                i += sizeof word - 1;
                continue;
            }
        }
        char c = text[i];
        if (c == '\n') {
            lines.starts.push_back(i + 1);
        } else if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                lines.no_column.push_back(i);
            else
                lines.starts.push_back(i + 1);
        } else if ((c & 0xC0) == 0x80) {
            lines.no_column.push_back(i);
        }
    }
    return lines;
}

// Most elements of a device hold one piece of text: kept in the element,
// it needs no node of its own, and the document takes a third less room.
unsigned xml_parse_options(bool keep_white_space) {
    return pugi::parse_default | pugi::parse_embed_pcdata |
           (keep_white_space ? pugi::parse_ws_pcdata : pugi::parse_ws_pcdata_single);
}

bool xml_file_text(const char *path, std::string &text, std::string &error) {
    text.clear();
    FILE *file = std::fopen(path, "rb");
    bool readable = file != nullptr;
    struct stat status {};
    if (readable && fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode))
        text.reserve(static_cast<size_t>(status.st_size));
    char chunk[65536];
    for (size_t got = 0; readable && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, got);
    if (file) {
        readable = readable && !std::ferror(file);
        std::fclose(file);
    }
    if (readable) return true;
    error = std::string(path) + ": cannot read the file: " + std::strerror(errno);
    return false;
}

// Checks in.text, then parses it in place.
bool parse(xml_input &in, std::string &error) {
    xml_fault fault;
    xml_encoding written = xml_encoding::utf8;
    bool decoded = xml_decode(in.text, written, fault);
    in.lines = lines_of(in.text);
    bool keep_white_space = false;
    if (!decoded || !xml_check(in.text, written, keep_white_space, fault)) {
        error = xml_position(in, fault.offset) + ": " + fault.what;
        return false;
    }
    pugi::xml_parse_result parsed = in.doc.load_buffer_inplace(
        in.text.data(), in.text.size(), xml_parse_options(keep_white_space), pugi::encoding_utf8);
    if (parsed) return true;
    if (parsed.status == pugi::status_out_of_memory)
        error = in.name + ": out of memory";
    else
        error = xml_position(in, parsed.offset) + ": " + parsed.description();
    return false;
}

bool is_text(pugi::xml_node n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

pugi::xml_node next_text(pugi::xml_node n) {
    while (n && !is_text(n)) n = n.next_sibling();
    return n;
}

// Binds the namespace declarations among the attributes from a on.
void bind_declarations(xml_scope &scope, pugi::xml_attribute a) {
    constexpr std::string_view kXmlns = "xmlns";
    for (; a; a = a.next_attribute()) {
        std::string_view name = a.name();
        if (name.substr(0, kXmlns.size()) != kXmlns) continue;
        std::string_view declared = name.substr(kXmlns.size());
        if (declared.empty() || declared[0] == ':')
            scope.bind(declared.substr(declared.empty() ? 0 : 1), a.value());
    }
}

}  // namespace

size_t xml_enter(xml_scope &scope, pugi::xml_node e) {
    size_t outside = scope.mark();
    // Most elements of a device have no attributes: they cost one test.
    if (pugi::xml_attribute first = e.first_attribute()) bind_declarations(scope, first);
    return outside;
}

xml_scope xml_scope_within(pugi::xml_node e) {
    std::vector<pugi::xml_node> path;
    for (; e; e = e.parent()) path.push_back(e);
    xml_scope scope;
    for (auto n = path.rbegin(); n != path.rend(); ++n) xml_enter(scope, *n);
    return scope;
}

// The parser keeps an element's first piece of character data in the
// element itself when nothing comes before it; any other piece is a node.
const char *xml_text(pugi::xml_node e, std::string &joined) {
    const char *kept = e.value();
    pugi::xml_node first = next_text(e.first_child());
    if (!first) return kept;
    if (!*kept && !next_text(first.next_sibling())) return first.value();
    joined = kept;
    for (pugi::xml_node piece = first; piece; piece = next_text(piece.next_sibling()))
        joined += piece.value();
    return joined.c_str();
}

const char *xml_identity_module(const xml_scope &scope, const char *text, const char *&name) {
    const char *colon = std::strchr(text, ':');
    if (!colon || colon == text) return nullptr;
    const char *ns = scope.find(std::string_view(text, static_cast<size_t>(colon - text)));
    for (const char *module : kIdentityModules) {
        if (!ns || std::strcmp(ns, module) != 0) continue;
        name = colon + 1;
        return module;
    }
    return nullptr;
}

// A column is a character, however many bytes of UTF-8 it takes.
std::string xml_position(const xml_input &in, ptrdiff_t offset) {
    const xml_lines &lines = in.lines;
    size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), lines.size);
    auto after = std::upper_bound(lines.starts.begin(), lines.starts.end(), end);
    size_t line_start = after == lines.starts.begin() ? 0 : *(after - 1);
    auto uncounted = std::lower_bound(lines.no_column.begin(), lines.no_column.end(), line_start);
    auto uncounted_end = std::lower_bound(uncounted, lines.no_column.end(), end);
    size_t line = static_cast<size_t>(after - lines.starts.begin()) + 1;
    size_t column = end - line_start - static_cast<size_t>(uncounted_end - uncounted) + 1;
    return in.name + ":" + std::to_string(line) + ":" + std::to_string(column);
}

void xml_release(xml_input &in) {
    in.doc.reset();
    std::string().swap(in.text);
    in.lines = xml_lines();
}

bool xml_read_text(xml_input &in, const std::string &text, const char *name, std::string &error) {
    in.name = name;
    in.text = text;
    return parse(in, error);
}

// Read straight into the document's text, which is then parsed where it
// lies: one copy of the file is held.
bool xml_read_file(xml_input &in, const char *path, std::string &error) {
    in.name = path;
    return xml_file_text(path, in.text, error) && parse(in, error);
}

const char *xml_local_name(const char *qname) {
    const char *colon = std::strchr(qname, ':');
    return colon ? colon + 1 : qname;
}

const char *xml_local_name(pugi::xml_node e) { return xml_local_name(e.name()); }

const char *xml_element_namespace(pugi::xml_node e, const xml_scope &scope) {
    const char *colon = std::strchr(e.name(), ':');
    bool prefixed = colon && colon != e.name();
    const char *ns =
        scope.find(prefixed ? std::string_view(e.name(), static_cast<size_t>(colon - e.name()))
                            : std::string_view());
    return ns || prefixed ? ns : "";
}

bool xml_in_namespace(pugi::xml_node e, const char *ns, xml_scope &scope) {
    size_t outside = xml_enter(scope, e);
    bool in = std::strcmp(xml_element_namespace(e, scope), ns) == 0;
    scope.leave(outside);
    return in;
}

bool xml_has_elements(pugi::xml_node e) {
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return true;
    return false;
}

const char *xml_value(pugi::xml_node e, const xml_scope &scope, std::string &joined) {
    const char *module = nullptr;
    return leaf_value(e, scope, joined, module);
}

bool xml_check_element(const xml_input &in, pugi::xml_node e, xml_scope &scope,
                       std::string &error) {
    return check_element(in, e, scope, 1, error);
}

bool xml_to_node(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                 std::string &error) {
    xml_scope scope = xml_scope_within(e.parent());
    return copy_element(in, e, parent, scope, 1, error, nullptr);
}

bool xml_to_request(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                    xml_request_reading &reading, std::string &error) {
    xml_scope scope = xml_scope_within(e.parent());
    size_t outside = xml_enter(scope, e);
    RequestPlace top{&reading, xml_element_namespace(e, scope),
                     yfw_list_step(YFW_LIST_ROOT, e.name()), YFW_OP_NONE};
    scope.leave(outside);
    reading.foreign_write = pugi::xml_node();
    return copy_element(in, e, parent, scope, 1, error, &top);
}
