// Platform trees from XML text and back to a plain text outline, so that
// tests state their fixtures and expectations in a form people read.
#ifndef OCT_TESTS_XML_TREE_H
#define OCT_TESTS_XML_TREE_H

#include <string>

#include "yfw/host.h"

// Builds a tree whose root holds the document's top elements, read as the
// host reads a request. Returns NULL on malformed XML, an unknown operation
// or nesting that is too deep.
yfw_tree *xml_to_tree(const std::string &xml);

// One line a node, two blanks of indentation a level: "tag" or "tag: value".
// Namespaces are left out unless with_ns, then each node that changes the
// namespace shows it in braces.
std::string tree_text(const vorm_yfw_datatree *node, bool with_ns = false);

// The node at a path of tags below node, "a/b[2]/c" picking the third b.
const vorm_yfw_datatree *tree_at(const vorm_yfw_datatree *node, const std::string &path);

#endif
