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

#include "yfw/host.h"

// Elements nested deeper than this are refused rather than cut.
inline constexpr int kXmlMaxDepth = 64;

// One parsed document with what its messages need: the name it is known by
// and its text, for line and column.
struct xml_input {
    std::string name;
    std::string text;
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

// The text of an element: all of its character data, across comments,
// processing instructions and CDATA sections. That is its one piece of text
// as parsed, or else the pieces joined in joined.
const char *xml_text(pugi::xml_node e, std::string &joined);

// The module of the identity that text, written in e, names as prefix:NAME
// with a prefix bound to an identity module, and name set to NAME; NULL
// when text is a plain value.
const char *xml_identity_module(pugi::xml_node e, const char *text, const char *&name);

// Appends element e, with everything below it, to parent. Fails on an
// unknown operation or on nesting deeper than kXmlMaxDepth; parent may then
// hold part of the copy.
bool xml_to_node(const xml_input &in, pugi::xml_node e, vorm_yfw_datatree *parent,
                 std::string &error);

// The namespace that prefix ("" for the default) is bound to at e, or NULL.
const char *xml_namespace_of(pugi::xml_node e, std::string_view prefix);

#endif
