// The rules of well-formed XML 1.0 with namespaces that pugixml leaves
// unchecked: pugixml reads leniently, and what it passes over silently
// (text after the root, an undeclared entity, an unbound prefix) would turn
// a request into something other than what its author wrote.
#ifndef OCT_HOST_XML_CHECK_H
#define OCT_HOST_XML_CHECK_H

#include <cstddef>
#include <string>

// Where a document breaks a rule, as an offset into its text, and which.
struct xml_fault {
    ptrdiff_t offset = 0;
    std::string what;
};

// Checks a document's text, before it is parsed, in one pass: UTF-8, as
// declared if the declaration names an encoding; only characters of XML's
// Char production, literal or by reference; references to the predefined
// entities alone; one root element, with nothing but comments, processing
// instructions and white space around it; no document type declaration,
// whose entities pugixml would not expand; no "--" in a comment, no "]]>"
// in text, no "<" in an attribute value; every name a prefix and a local
// name, not empty, or a local name alone; every prefix bound, none unbound
// or bound against the reserved namespaces; no two attributes of a tag with
// one expanded name. Tags that match are left to the parser.
//
// The text is read, rather than the parsed document, because pugixml keeps
// none of it: it resolves references, drops the text around the root, and
// walking its nodes costs more than this whole pass.
//
// keep_white_space is set when an element without element children holds
// white space beside a comment, a processing instruction or a CDATA
// section: pugixml drops such white space unless told to keep all of it,
// and it is part of the element's text.
bool xml_check(const std::string &text, bool &keep_white_space, xml_fault &fault);

#endif
