/*
 * Turns XML into platform trees through the shared XML reader, and turns trees into text or finds
 * nodes in them for comparison. The caller owns a tree from xml_to_tree and frees it with
 * yfw_tree_free.
 */
#include "support/xml_tree.h"

#include <cstring>
#include <sstream>

#include "xml_reader.h"

namespace {

void outline(const vorm_yfw_datatree *n, int depth, const char *outer_ns, bool with_ns,
             std::ostringstream &out) {
    out << std::string(2 * depth, ' ') << (n->tag ? n->tag : "(no tag)");
    // A node is compared with its direct parent only, so below a node without a namespace the
    // namespace is shown again.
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
    xml_input in;
    std::string error;
    if (!xml_read_text(in, xml, "fixture", error)) return nullptr;
    yfw_tree *tree = yfw_tree_new();
    for (pugi::xml_node e : in.doc.children()) {
        // Passes over comments and other top-level nodes that are not elements.
        if (e.type() != pugi::node_element) continue;
        if (xml_to_node(in, e, yfw_tree_root(tree), error)) continue;
        yfw_tree_free(tree);
        return nullptr;
    }
    return tree;
}

std::string tree_text(const vorm_yfw_datatree *node, bool with_ns) {
    std::ostringstream out;
    // A node without a tag is taken for a tree's root: its children start at depth 0, and without
    // children the text is empty.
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
        // Indexes count from 0, so a bare "b" means "b[0]". An empty path gives node itself, and a
        // step that matches nothing gives null.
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
