#include "xml_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kNetconfNs[] = "urn:ietf:params:xml:ns:netconf:base:1.0";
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

const char *local_of(const char *qname) {
    const char *colon = std::strchr(qname, ':');
    return colon ? colon + 1 : qname;
}

bool fail(const xml_input &in, pugi::xml_node e, const std::string &what, std::string &error) {
    error = xml_position(in, e.offset_debug()) + ": " + what;
    return false;
}

// The element's NETCONF operation, if it has one.
bool read_operation(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *node,
                    std::string &error) {
    for (pugi::xml_attribute a : e.attributes()) {
        if (std::strcmp(local_of(a.name()), "operation") != 0) continue;
        std::string prefix = prefix_of(a.name());
        if (prefix.empty() || xml_namespace_of(e, prefix) != kNetconfNs) continue;
        const OperationName *known = nullptr;
        for (const OperationName &o : kOperations)
            if (std::strcmp(a.value(), o.name) == 0) known = &o;
        if (!known) return fail(in, e, std::string("unknown operation ") + a.value(), error);
        yfw_node_set_op(node, known->op);
    }
    return true;
}

// "prefix:NAME" with a prefix bound to an identity module is the identity
// NAME of that module; any other text is a plain value.
void set_text(pugi::xml_node e, vorm_yfw_datatree *node, const char *text) {
    if (const char *colon = std::strchr(text, ':')) {
        std::string ns = xml_namespace_of(e, std::string(text, colon));
        for (const char *module : kIdentityModules) {
            if (ns != module) continue;
            yfw_node_set_value(node, colon + 1);
            node->identity_ns = yfw_strdup(module, kAllocTag);
            node->flags |= YFW_F_IDENTITY_NS;
            return;
        }
    }
    yfw_node_set_value(node, text);
}

// default_ns is the namespace that an element without prefix inherits from
// its parent; it is passed down rather than looked for at every element.
bool copy_element(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                  const char *default_ns, int depth, std::string &error) {
    if (depth > kXmlMaxDepth)
        return fail(in, e, "nested deeper than " + std::to_string(kXmlMaxDepth) + " elements",
                    error);
    if (pugi::xml_attribute own = e.attribute("xmlns")) default_ns = own.value();
    std::string prefix = prefix_of(e.name());
    std::string prefixed_ns = prefix.empty() ? std::string() : xml_namespace_of(e, prefix);
    const char *ns = prefix.empty() ? default_ns : prefixed_ns.c_str();
    vorm_yfw_datatree *node = yfw_node_add_child(parent, local_of(e.name()), ns);
    if (!read_operation(in, e, node, error)) return false;
    // Children grow the node's own array, never the parent's: node stays put.
    bool has_elements = false;
    for (pugi::xml_node c : e.children()) {
        if (c.type() != pugi::node_element) continue;
        has_elements = true;
        if (!copy_element(in, c, node, default_ns, depth + 1, error)) return false;
    }
    if (!has_elements) set_text(e, node, e.text().get());
    return true;
}

}  // namespace

std::string xml_namespace_of(pugi::xml_node e, const std::string &prefix) {
    std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (pugi::xml_node n = e; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attribute.c_str())) return a.value();
    return {};
}

std::string xml_position(const xml_input &in, ptrdiff_t offset) {
    size_t end = offset < 0 ? 0 : std::min(static_cast<size_t>(offset), in.text.size());
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (in.text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return in.name + ":" + std::to_string(line) + ":" + std::to_string(column);
}

bool xml_read_text(xml_input &in, const std::string &text, const char *name, std::string &error) {
    in.name = name;
    in.text = text;
    pugi::xml_parse_result parsed = in.doc.load_buffer(in.text.data(), in.text.size());
    if (parsed) return true;
    error = xml_position(in, parsed.offset) + ": " + parsed.description();
    return false;
}

bool xml_read_file(xml_input &in, const char *path, std::string &error) {
    std::string text;
    FILE *file = std::fopen(path, "rb");
    bool readable = file != nullptr;
    char chunk[4096];
    for (size_t got = 0; readable && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        text.append(chunk, got);
    if (file) {
        readable = readable && !std::ferror(file);
        std::fclose(file);
    }
    if (!readable) {
        error = std::string(path) + ": cannot read the file: " + std::strerror(errno);
        return false;
    }
    return xml_read_text(in, text, path, error);
}

bool xml_to_node(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                 std::string &error) {
    std::string inherited = xml_namespace_of(e.parent(), "");
    return copy_element(in, e, parent, inherited.c_str(), 1, error);
}
