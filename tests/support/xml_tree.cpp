#include "support/xml_tree.h"

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

namespace {

constexpr char kNetconfNs[] = "urn:ietf:params:xml:ns:netconf:base:1.0";

struct op_name {
    const char *name;
    uint32_t op;
};
constexpr op_name kOps[] = {{"merge", YFW_OP_NONE},
                            {"replace", YFW_OP_REPLACE},
                            {"create", YFW_OP_CREATE},
                            {"delete", YFW_OP_DELETE},
                            {"remove", YFW_OP_REMOVE}};

std::string prefix_of(const char *qname) {
    const char *colon = strchr(qname, ':');
    return colon ? std::string(qname, colon) : std::string();
}

const char *local_of(const char *qname) {
    const char *colon = strchr(qname, ':');
    return colon ? colon + 1 : qname;
}

std::string ns_of(pugi::xml_node e, const std::string &prefix) {
    std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (pugi::xml_node n = e; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
    return {};
}

constexpr const char *kIdentityModules[] = {"http://openconfig.net/yang/platform-types",
                                            "http://openconfig.net/yang/transport-types"};

// "prefix:NAME" with a prefix bound to an identity module is the identity
// NAME of that module; any other text is a plain value.
void set_text(pugi::xml_node e, vorm_yfw_datatree *node, const char *text) {
    const char *colon = strchr(text, ':');
    if (colon) {
        std::string ns = ns_of(e, std::string(text, colon));
        for (const char *module : kIdentityModules)
            if (ns == module) {
                yfw_node_set_value(node, colon + 1);
                node->identity_ns = yfw_strdup(module, "test");
                node->flags |= YFW_F_IDENTITY_NS;
                return;
            }
    }
    yfw_node_set_value(node, text);
}

void copy_element(pugi::xml_node e, vorm_yfw_datatree *parent) {
    std::string ns = ns_of(e, prefix_of(e.name()));
    vorm_yfw_datatree *node = yfw_node_add_child(parent, local_of(e.name()), ns.c_str());
    for (pugi::xml_attribute a : e.attributes()) {
        if (strcmp(local_of(a.name()), "operation") != 0) continue;
        if (ns_of(e, prefix_of(a.name())) != kNetconfNs) continue;
        for (const op_name &o : kOps)
            if (strcmp(a.value(), o.name) == 0) yfw_node_set_op(node, o.op);
    }
    // Children grow the node's own array, never the parent's: node stays put.
    bool has_elements = false;
    for (pugi::xml_node c : e.children())
        if (c.type() == pugi::node_element) {
            has_elements = true;
            copy_element(c, node);
        }
    if (!has_elements) set_text(e, node, e.text().get());
}

void outline(const vorm_yfw_datatree *n, int depth, const char *outer_ns, bool with_ns,
             std::ostringstream &out) {
    out << std::string(2 * depth, ' ') << (n->tag ? n->tag : "(no tag)");
    if (with_ns && n->ns && (!outer_ns || strcmp(n->ns, outer_ns) != 0))
        out << " {" << n->ns << "}";
    if (n->value) out << ": " << n->value;
    if (with_ns && n->identity_ns) out << " [" << n->identity_ns << "]";
    out << "\n";
    for (uint32_t i = 0; i < n->child_count; ++i)
        outline(&n->children[i], depth + 1, n->ns, with_ns, out);
}

}  // namespace

yfw_tree *xml_to_tree(const std::string &xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return nullptr;
    yfw_tree *tree = yfw_tree_new();
    for (pugi::xml_node e : doc.children())
        if (e.type() == pugi::node_element) copy_element(e, yfw_tree_root(tree));
    return tree;
}

std::string tree_text(const vorm_yfw_datatree *node, bool with_ns) {
    std::ostringstream out;
    if (node->tag) {
        outline(node, 0, nullptr, with_ns, out);
    } else {
        for (uint32_t i = 0; i < node->child_count; ++i)
            outline(&node->children[i], 0, nullptr, with_ns, out);
    }
    return out.str();
}

const vorm_yfw_datatree *tree_at(const vorm_yfw_datatree *node, const std::string &path) {
    std::istringstream words(path);
    std::string word;
    while (node && std::getline(words, word, '/')) {
        size_t bracket = word.find('[');
        int wanted = bracket == std::string::npos ? 0 : std::stoi(word.substr(bracket + 1));
        std::string tag = word.substr(0, bracket);
        const vorm_yfw_datatree *next = nullptr;
        for (uint32_t i = 0; i < node->child_count && !next; ++i)
            if (node->children[i].tag && tag == node->children[i].tag && wanted-- == 0)
                next = &node->children[i];
        node = next;
    }
    return node;
}
