// XML documents read into platform trees, as a client's request or a
// device's native data comes in: well-formed XML 1.0 with namespaces or
// refused, namespaces from the xmlns declarations, operations from the
// NETCONF operation attribute, and identities written as prefix:NAME with a
// prefix bound to an identity module.
#ifndef OCT_HOST_XML_READER_H
#define OCT_HOST_XML_READER_H

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "prefix_scope.h"
#include "yfw/host.h"

// Elements nested deeper than this are refused rather than cut.
inline constexpr int kXmlMaxDepth = 64;

// Where the lines of a document's text begin, and which of its bytes begin
// no character: noted before the text is parsed in place, which overwrites
// parts of it, so that a message can still give a line and a column.
struct xml_lines {
    std::vector<size_t> starts;  // the offset after each line break
    std::vector<size_t>
        no_column;  // UTF-8 continuation bytes, a byte order mark, the CR of a CR LF
    size_t size = 0;
};

// One parsed document with what its messages need: the name it is known by
// and its lines. The text is held once, parsed in place: the document's
// names and values point into it.
struct xml_input {
    std::string name;
    std::string text;
    xml_lines lines;
    pugi::xml_document doc;
};

// Reads, parses and checks a file. On failure error says which file, and
// where.
bool xml_read_file(xml_input &in, const char *path, std::string &error);
// Parses and checks text known by name: refused unless it is well-formed
// XML 1.0 with namespaces, in UTF-8.
bool xml_read_text(xml_input &in, const std::string &text, const char *name, std::string &error);

// "name:line:column" of an offset into the document's text, the column
// counted in characters.
std::string xml_position(const xml_input &in, ptrdiff_t offset);

// Frees the document and its text; in keeps its name.
void xml_release(xml_input &in);

// The text of an element: all of its character data, across comments,
// processing instructions and CDATA sections. That is its one piece of text
// as parsed, or else the pieces joined in joined.
const char *xml_text(pugi::xml_node e, std::string &joined);

// The namespaces bound where a walk down a parsed document stands, the
// default one by the prefix "". The walk enters each element's
// declarations as it comes to the element and leaves them after it.
using xml_scope = prefix_scope<const char *>;

// Binds the namespace declarations of e; returns the mark that leaves them.
size_t xml_enter(xml_scope &scope, pugi::xml_node e);

// The scope within e: the declarations of its ancestors and its own.
xml_scope xml_scope_within(pugi::xml_node e);

// The module of the identity that text, written where scope stands, names
// as prefix:NAME with a prefix bound to an identity module, and name set to
// NAME; NULL when text is a plain value.
const char *xml_identity_module(const xml_scope &scope, const char *text, const char *&name);

// What a tree node read from element e holds, where scope stands within e:
// its tag, e's name without prefix; its namespace, "" when it has none;
// and, for an element without element children, its value: the text, or
// NAME of an identity.
const char *xml_local_name(pugi::xml_node e);
const char *xml_element_namespace(pugi::xml_node e, const xml_scope &scope);
bool xml_has_elements(pugi::xml_node e);
// Whether element e is in namespace ns, where scope stands within e's
// parent; scope stands there again after.
bool xml_in_namespace(pugi::xml_node e, const char *ns, xml_scope &scope);
const char *xml_value(pugi::xml_node e, const xml_scope &scope, std::string &joined);

// Checks element e, with everything below it, as xml_to_node reads it,
// building nothing; scope stands within e's parent, and stands there again
// when e passes.
bool xml_check_element(const xml_input &in, pugi::xml_node e, xml_scope &scope, std::string &error);

// Appends element e, with everything below it, to parent. Fails on an
// unknown operation, on nesting deeper than kXmlMaxDepth or when a node
// cannot be made; parent may then hold part of the copy.
bool xml_to_node(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                 std::string &error);

// How the framework that the host stands for reads a client's request,
// having checked it against the models. An element is the node of its name
// only in that node's namespace: one of another namespace is no node of the
// models. In a read it is kept under its expanded name, "{namespace}name",
// which no node has, so that it selects nothing while its parent still
// selects by it. In an edit one that is deleted or removed is left out, as
// it removes nothing; the first one written is noted for the caller to
// refuse. A list entry's keys come first among its children, wherever they
// stand, so that they mean the same anywhere.
struct xml_request_reading {
    bool edit = false;
    // The namespace of the node named local whose parent is the node named
    // parent, of namespace parent_ns.
    const char *(*node_namespace)(const char *parent_ns, const char *parent,
                                  const char *local) = nullptr;
    // Set by the reading: the first element of an edit written in a
    // namespace other than its node's, or none.
    pugi::xml_node foreign_write;
};

// Appends request element e, with everything below it, to parent, read as
// reading says; e is in its node's namespace. Fails as xml_to_node does.
bool xml_to_request(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                    xml_request_reading &reading, std::string &error);

// A name without its prefix.
const char *xml_local_name(const char *qname);

#endif
