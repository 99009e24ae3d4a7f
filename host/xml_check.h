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

// The encodings the host reads a document in.
enum class xml_encoding { utf8, utf16, latin1 };

// Turns a document written in UTF-16, known by its byte order mark, or in
// ISO-8859-1, named in its XML declaration, into UTF-8; leaves any other
// text as it is, to be checked as UTF-8. Fails at the start on UTF-16
// without its byte order mark, and on UTF-16 that is not valid, the fault's
// offset then into what text has been decoded to so far.
bool xml_decode(std::string &text, xml_encoding &written, xml_fault &fault);

// Checks a document's text in UTF-8, before it is parsed, in one pass:
// valid UTF-8; an XML declaration, if any, of version 1.x, then encoding
// and standalone, each at most once, with an encoding that names the one
// the document was written in; only characters of XML's Char production,
// literal or by reference; references to the predefined entities alone;
// one root element, with nothing but comments, processing instructions and
// white space around it; no document type declaration, whose entities
// pugixml would not expand; no "--" in a comment, no "]]>" in text, no "<"
// in an attribute value; every name made of XML's name characters, and a
// prefix and a local name, not empty, or a local name alone; the target of
// a processing instruction a name without a colon; every prefix bound, none
// unbound or bound against the reserved namespaces; no two attributes of a
// tag with one expanded name, namespaces compared as they read, their
// references resolved; every end tag named as its start tag.
//
// The text is read, rather than the parsed document, because pugixml keeps
// none of it: it resolves references, drops the text around the root, and
// walking its nodes costs more than this whole pass.
//
// keep_white_space is set when an element without element children holds a
// comment, a processing instruction or a CDATA section: pugixml drops white
// space beside them unless told to keep all white space, and it is part of
// the element's text.
bool xml_check(const std::string &text, xml_encoding written, bool &keep_white_space,
               xml_fault &fault);

#endif
