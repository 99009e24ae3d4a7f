#include "xml_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "prefix_scope.h"

namespace {

// The bytes that a run of characters passes over without a closer look:
// ASCII characters of XML other than those that end the run.
using plain_bytes = std::array<bool, 256>;

constexpr plain_bytes passing_over_all_but(std::string_view stops) {
    plain_bytes plain{};
    for (int b = 0x20; b < 0x80; ++b) plain[static_cast<size_t>(b)] = true;
    for (unsigned char b : {'\t', '\n', '\r'}) plain[b] = true;
    for (char b : stops) plain[static_cast<unsigned char>(b)] = false;
    return plain;
}

constexpr plain_bytes kText = passing_over_all_but("<&]");
constexpr plain_bytes kDoubleQuoted = passing_over_all_but("\"<&");
constexpr plain_bytes kSingleQuoted = passing_over_all_but("'<&");
constexpr plain_bytes kComment = passing_over_all_but("-");
constexpr plain_bytes kInstruction = passing_over_all_but("?");
constexpr plain_bytes kCdata = passing_over_all_but("]");

constexpr plain_bytes name_bytes(bool first) {
    plain_bytes name{};
    for (int b = 0; b < 256; ++b) {
        bool letter = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
        bool more = (b >= '0' && b <= '9') || b == '-' || b == '.';
        name[static_cast<size_t>(b)] =
            letter || b == '_' || (b == ':' && first) || (!first && more);
    }
    return name;
}

// The ASCII characters that start a name, and those that go on one but the
// colon, which splits a qualified name: a name is read up to each colon.
constexpr plain_bytes kNameStart = name_bytes(true);
constexpr plain_bytes kNameRest = name_bytes(false);

struct code_range {
    uint32_t first;
    uint32_t last;
};

// The characters beyond ASCII that start a name, and those that only go
// on one, by XML 1.0's NameStartChar and NameChar.
constexpr code_range kNameStartBeyondAscii[] = {
    {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2FF},    {0x370, 0x37D},
    {0x37F, 0x1FFF},  {0x200C, 0x200D}, {0x2070, 0x218F}, {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF}};
constexpr code_range kNameRestBeyondAscii[] = {{0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040}};

template <size_t N>
bool in_ranges(uint32_t c, const code_range (&ranges)[N]) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](code_range r) { return c >= r.first && c <= r.last; });
}

bool is_name_character(uint32_t c, bool first) {
    if (c < 0x80) return c == ':' || (first ? kNameStart : kNameRest)[c];
    return in_ranges(c, kNameStartBeyondAscii) || (!first && in_ranges(c, kNameRestBeyondAscii));
}

bool is_space(unsigned char b) { return b == ' ' || b == '\t' || b == '\n' || b == '\r'; }

bool is_xml_char(uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the UTF-8 sequence at p and the code point it encodes, or 0
// when it is not UTF-8: overlong, a surrogate, above U+10FFFF or cut short.
size_t decode_utf8(const unsigned char *p, const unsigned char *end, uint32_t &c) {
    unsigned char lead = *p;
    size_t length = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, c = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, c = lead & 0x07u;
    } else {
        return 0;
    }
    if (static_cast<size_t>(end - p) < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[i] & 0x3Fu);
    }
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < least || c > 0x10FFFF || surrogate ? 0 : length;
}

std::string code_point(uint32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", c);
    return text;
}

constexpr std::string_view kXmlNs = kXmlNamespace;
constexpr std::string_view kXmlnsNs = "http://www.w3.org/2000/xmlns/";

// A name as written: a prefix and a local name, or a local name alone.
struct Name {
    const unsigned char *at;
    std::string_view prefix;
    std::string_view local;
    std::string_view written;
};

struct Attribute {
    Name name;
    std::string_view value;  // as written, references unresolved
};

// An attribute by its expanded name; a namespace declaration by its whole.
// A tag's are sorted to find a name twice, by a hash of the name first: a
// tag may hold thousands, most of them of one namespace or local name.
struct Expanded {
    std::string_view ns;
    std::string_view local;
    const Attribute *attribute;
    size_t hash = 0;  // set before they are sorted
    bool operator<(const Expanded &o) const {
        if (hash != o.hash) return hash < o.hash;
        if (ns != o.ns) return ns < o.ns;
        return local != o.local ? local < o.local : attribute < o.attribute;
    }
    bool same_name(const Expanded &o) const { return ns == o.ns && local == o.local; }
};

// An element that binds prefixes: its depth, and where the scope stood
// before it.
struct Declared {
    int depth;
    size_t mark;
};

struct Cursor {
    Cursor(const std::string &text, xml_fault &fault)
        : begin(reinterpret_cast<const unsigned char *>(text.data())),
          p(begin),
          end(begin + text.size()),
          fault(fault) {}

    const unsigned char *begin;
    const unsigned char *p;
    const unsigned char *end;
    xml_fault &fault;
    prefix_scope<std::string_view> scope;
    std::vector<Declared> declared;      // the open elements that bind prefixes, innermost last
    std::deque<std::string> namespaces;  // those not written as they read, resolved
    std::vector<Attribute> attributes;   // of the tag being read
    std::vector<Expanded> names;         // of its attributes, to find one twice
    std::vector<std::string_view> open;  // names of the open elements, innermost last

    bool at_end() const { return p == end; }
    bool starts(std::string_view s) const {
        return static_cast<size_t>(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
    }
    bool fail(const unsigned char *at, std::string what) {
        fault.offset = at - begin;
        fault.what = std::move(what);
        return false;
    }
    void skip_space() {
        while (p < end && is_space(*p)) ++p;
    }
};

// Advances over the character at the cursor, or fails when it is not UTF-8
// or not a character of XML.
bool pass_character(Cursor &c) {
    uint32_t code = 0;
    size_t length = decode_utf8(c.p, c.end, code);
    if (length == 0) return c.fail(c.p, "not valid UTF-8");
    if (!is_xml_char(code))
        return c.fail(c.p, "character " + code_point(code) + " is not allowed in XML");
    c.p += length;
    return true;
}

// Advances over the bytes that plain passes over. The text ends in a NUL,
// which no table passes over.
inline void pass_plain(Cursor &c, const plain_bytes &plain) {
    const unsigned char *p = c.p;
    while (plain[*p]) ++p;
    c.p = p;
}

// Whether a run of characters stops at the cursor: at the end, or at an
// ASCII character that is not a control character.
bool stops_run(const Cursor &c) { return c.at_end() || (*c.p >= 0x20 && *c.p < 0x80); }

// The rest of a run that met a character beyond ASCII or a control
// character: each such character is looked at on its own.
bool skip_checked_until(Cursor &c, const plain_bytes &plain) {
    do {
        if (!pass_character(c)) return false;
        pass_plain(c, plain);
    } while (!stops_run(c));
    return true;
}

// Advances over characters up to the end or the first ASCII byte that plain
// does not pass over, and fails at a character that XML does not allow.
// It runs for every piece of text and markup, mostly over ASCII alone: that
// case is a short loop, inline where it is called, which compilers do not
// all do by the hint alone.
[[gnu::always_inline]] inline bool skip_until(Cursor &c, const plain_bytes &plain) {
    pass_plain(c, plain);
    return stops_run(c) || skip_checked_until(c, plain);
}

// Advances past the first occurrence of terminator, checking the characters
// before it; stop is the terminator's first byte.
bool skip_past(Cursor &c, const plain_bytes &stop, std::string_view terminator,
               const char *unclosed) {
    const unsigned char *start = c.p;
    for (;;) {
        if (!skip_until(c, stop)) return false;
        if (c.at_end()) return c.fail(start, unclosed);
        if (c.starts(terminator)) {
            c.p += terminator.size();
            return true;
        }
        ++c.p;
    }
}

bool comment(Cursor &c) {
    const unsigned char *start = c.p;
    c.p += 4;  // <!--
    for (;;) {
        if (!skip_until(c, kComment)) return false;
        if (c.at_end()) return c.fail(start, "a comment is not closed");
        if (c.starts("-->")) {
            c.p += 3;
            return true;
        }
        if (c.starts("--")) return c.fail(c.p, "\"--\" inside a comment");
        ++c.p;
    }
}

bool is_xml_target(const unsigned char *p, const unsigned char *end) {
    return end - p >= 3 && (p[0] | 0x20) == 'x' && (p[1] | 0x20) == 'm' && (p[2] | 0x20) == 'l' &&
           (end - p == 3 || is_space(p[3]) || p[3] == '?');
}

// A character beyond ASCII in a name, at the cursor, which started at start:
// advanced over, or refused when the name may not have it there.
bool pass_name_character(Cursor &c, const unsigned char *start) {
    const unsigned char *p = c.p;
    uint32_t code = 0;
    size_t length = decode_utf8(p, c.end, code);
    if (length == 0) return c.fail(p, "not valid UTF-8");
    if (!is_name_character(code, p == start))
        return c.fail(p, "character " + code_point(code) +
                             (p == start ? " cannot start a name" : " is not allowed in a name"));
    c.p += length;
    return true;
}

// Advances over a name of XML, colons and all, or fails at the first
// character that may not start or go on it; colon is set to its first
// colon, or to null. Every tag has a name: the common case, ASCII, is
// inline where it is read, which GCC does not do by the hint alone.
[[gnu::always_inline]] inline bool pass_name(Cursor &c, const unsigned char *&colon) {
    const unsigned char *start = c.p;
    colon = nullptr;
    if (*c.p < 0x80 && !kNameStart[*c.p]) return c.fail(start, "a name expected");
    for (;;) {
        pass_plain(c, kNameRest);
        if (*c.p == ':') {
            colon = colon ? colon : c.p;
            ++c.p;
        } else if (*c.p < 0x80) {
            return true;
        } else if (!pass_name_character(c, start)) {
            return false;
        }
    }
}

// A processing instruction: a target, a name without a colon, and after
// white space anything up to "?>".
bool instruction(Cursor &c) {
    const unsigned char *start = c.p;
    c.p += 2;  // <?
    if (c.at_end() || is_space(*c.p) || *c.p == '?')
        return c.fail(start, "a processing instruction without a target");
    if (is_xml_target(c.p, c.end))
        return c.fail(start, "an XML declaration anywhere but at the start of the document");
    const unsigned char *colon = nullptr;
    if (!pass_name(c, colon)) return false;
    if (colon) return c.fail(colon, "a colon in the target of a processing instruction");
    if (!c.at_end() && !is_space(*c.p) && !c.starts("?>"))
        return c.fail(c.p, "white space expected after the target of a processing instruction");
    return skip_past(c, kInstruction, "?>", "a processing instruction is not closed");
}

bool cdata(Cursor &c) {
    c.p += 9;  // <![CDATA[
    return skip_past(c, kCdata, "]]>", "a CDATA section is not closed");
}

bool is_reference_byte(unsigned char b) {
    return (b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b == '#';
}

// The code point of a character reference, named as between "&" and ";",
// or above U+10FFFF when its digits are malformed or name none.
uint32_t referenced_code(std::string_view name) {
    constexpr uint32_t kNone = 0x110000;
    bool hex = name.size() > 1 && name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    uint32_t code = 0;
    for (char d : digits) {
        int value = d >= '0' && d <= '9' ? d - '0' : -1;
        if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
        if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
        if (value < 0) return kNone;
        code = std::min<uint32_t>(code * (hex ? 16 : 10) + static_cast<uint32_t>(value), kNone);
    }
    return digits.empty() ? kNone : code;
}

// The entities that XML predefines, and their characters.
struct Predefined {
    std::string_view name;
    char character;
};
constexpr Predefined kPredefined[] = {
    {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};

// A reference, at '&': a predefined entity or a character of XML.
bool reference(Cursor &c) {
    const unsigned char *start = c.p++;
    while (c.p < c.end && is_reference_byte(*c.p)) ++c.p;
    if (c.at_end() || *c.p != ';')
        return c.fail(start, "\"&\" that starts no reference (write &amp;)");
    std::string_view name(reinterpret_cast<const char *>(start + 1),
                          static_cast<size_t>(c.p - start - 1));
    ++c.p;
    if (name.empty() || name[0] != '#') {
        for (const Predefined &known : kPredefined)
            if (name == known.name) return true;
        return c.fail(
            start, "the entity reference &" + std::string(name) + "; names no predefined entity");
    }
    if (is_xml_char(referenced_code(name))) return true;
    return c.fail(start,
                  "the character reference &" + std::string(name) + "; names no character of XML");
}

bool attribute_value(Cursor &c) {
    const plain_bytes &until = *c.p == '"' ? kDoubleQuoted : kSingleQuoted;
    unsigned char quote = *c.p++;
    const unsigned char *start = c.p;
    for (;;) {
        if (!skip_until(c, until)) return false;
        if (c.at_end()) return c.fail(start, "an attribute value is not closed");
        if (*c.p == quote) {
            ++c.p;
            return true;
        }
        if (*c.p == '<') return c.fail(c.p, "\"<\" in an attribute value (write &lt;)");
        if (!reference(c)) return false;
    }
}

std::string_view text_between(const unsigned char *from, const unsigned char *to) {
    return std::string_view(reinterpret_cast<const char *>(from), static_cast<size_t>(to - from));
}

// Whether a name's part after its colon starts as a name must.
bool starts_name(std::string_view part) {
    const auto *p = reinterpret_cast<const unsigned char *>(part.data());
    uint32_t code = 0;
    return !part.empty() && decode_utf8(p, p + part.size(), code) && is_name_character(code, true);
}

// A name as XML 1.0 with namespaces writes it: a name of XML, with at most
// one colon, which splits it into a prefix and a local name, each a name.
bool name(Cursor &c, Name &n) {
    n.at = c.p;
    const unsigned char *colon = nullptr;
    if (!pass_name(c, colon)) return false;
    n.written = text_between(n.at, c.p);
    if (!colon) {
        n.prefix = {};
        n.local = n.written;
        return true;
    }
    n.prefix = text_between(n.at, colon);
    n.local = text_between(colon + 1, c.p);
    bool qualified =
        !n.prefix.empty() && starts_name(n.local) && n.local.find(':') == std::string_view::npos;
    if (qualified) return true;
    return c.fail(n.at, "the name " + std::string(n.written) + " is no qualified name");
}

bool binds_below(const Cursor &c, int depth) {
    return !c.declared.empty() && c.declared.back().depth > depth;
}

void end_bindings_below(Cursor &c, int depth) {
    for (; binds_below(c, depth); c.declared.pop_back()) c.scope.leave(c.declared.back().mark);
}

// Ends the scope of the bindings made below depth. It runs at every end
// tag, and most elements bind nothing: that test is inline.
inline void leave(Cursor &c, int depth) {
    if (binds_below(c, depth)) end_bindings_below(c, depth);
}

void append_utf8(std::string &out, uint32_t c);

// An attribute value, checked, as the parser gives it: a reference becomes
// its character, and a tab, line feed or carriage return written as such
// becomes a blank, CR LF one. Namespaces are compared so: one written with
// references is the namespace they spell.
std::string_view resolved(Cursor &c, std::string_view written) {
    if (written.find_first_of("&\t\n\r") == std::string_view::npos) return written;
    std::string &value = c.namespaces.emplace_back();
    for (size_t i = 0; i < written.size(); ++i) {
        char b = written[i];
        if (b == '\r' && i + 1 < written.size() && written[i + 1] == '\n') ++i;
        if (b != '&') {
            value += b == '\t' || b == '\n' || b == '\r' ? ' ' : b;
            continue;
        }
        size_t end = written.find(';', i);
        std::string_view name = written.substr(i + 1, end - i - 1);
        i = end;
        if (name[0] == '#') {
            append_utf8(value, referenced_code(name));
            continue;
        }
        for (const Predefined &p : kPredefined)
            if (name == p.name) value += p.character;
    }
    return value;
}

// The namespace declarations of a tag, bound for depth and below.
bool declare(Cursor &c, int depth) {
    size_t outside = c.scope.mark();
    for (const Attribute &a : c.attributes) {
        bool default_ns = a.name.written == "xmlns";
        if (!default_ns && a.name.prefix != "xmlns") continue;
        std::string_view ns = resolved(c, a.value);
        bool reserved_ns = ns == kXmlNs || ns == kXmlnsNs;
        if (default_ns && reserved_ns)
            return c.fail(a.name.at, "the default namespace bound to a reserved one");
        if (default_ns) continue;
        if (ns.empty())
            return c.fail(a.name.at,
                          "prefix " + std::string(a.name.local) + " bound to no namespace");
        if (a.name.local == "xmlns" || (a.name.local == "xml") != (ns == kXmlNs) || ns == kXmlnsNs)
            return c.fail(a.name.at,
                          "a reserved prefix or namespace in " + std::string(a.name.written));
        c.scope.bind(a.name.local, ns);
    }
    if (c.scope.mark() != outside) c.declared.push_back({depth, outside});
    return true;
}

bool element_bound(Cursor &c, const Name &element) {
    if (element.prefix.empty() || !c.scope.find(element.prefix).empty()) return true;
    return c.fail(element.at, "prefix " + std::string(element.prefix) + " is not bound");
}

// Every prefix of the tag's attributes bound, and no two attributes of one
// expanded name.
bool resolve_attributes(Cursor &c) {
    c.names.clear();
    for (const Attribute &a : c.attributes) {
        std::string_view prefix = a.name.prefix;
        bool declaration = prefix == "xmlns" || a.name.written == "xmlns";
        std::string_view ns =
            declaration || prefix.empty() ? std::string_view() : c.scope.find(prefix);
        if (!declaration && !prefix.empty() && ns.empty())
            return c.fail(a.name.at, "prefix " + std::string(prefix) + " is not bound");
        c.names.push_back(
            {declaration ? kXmlnsNs : ns, declaration ? a.name.written : a.name.local, &a});
    }
    if (c.names.size() < 2) return true;
    for (Expanded &n : c.names)
        n.hash = std::hash<std::string_view>()(n.ns) * 31 + std::hash<std::string_view>()(n.local);
    std::sort(c.names.begin(), c.names.end());
    auto twice =
        std::adjacent_find(c.names.begin(), c.names.end(),
                           [](const Expanded &a, const Expanded &b) { return a.same_name(b); });
    if (twice == c.names.end()) return true;
    const Name &second = twice[1].attribute->name;
    return c.fail(second.at, "a second attribute " + std::string(second.written) + " of one name");
}

// The attributes of a tag, after its name, up to its end.
bool read_attributes(Cursor &c, const unsigned char *tag) {
    c.attributes.clear();
    for (;;) {
        const unsigned char *before = c.p;
        c.skip_space();
        if (c.at_end()) return c.fail(tag, "a tag is not closed");
        if (*c.p == '>' || c.starts("/>")) return true;
        if (c.p == before) return c.fail(c.p, "white space expected before an attribute");
        Attribute a;
        if (!name(c, a.name)) return false;
        c.skip_space();
        if (c.at_end() || *c.p != '=') return c.fail(a.name.at, "an attribute without a value");
        ++c.p;
        c.skip_space();
        if (c.at_end() || (*c.p != '"' && *c.p != '\''))
            return c.fail(a.name.at, "an attribute value not in quotes");
        const unsigned char *value = c.p + 1;
        if (!attribute_value(c)) return false;
        a.value = std::string_view(reinterpret_cast<const char *>(value),
                                   static_cast<size_t>(c.p - 1 - value));
        c.attributes.push_back(a);
    }
}

// A start or empty-element tag, at '<', of an element at depth; empty tells
// which. An empty element's declarations go out of scope with its tag.
// Most elements of a device have no attributes: they declare nothing and
// have no names to compare.
bool start_tag(Cursor &c, int depth, bool &empty) {
    const unsigned char *tag = c.p++;
    Name element;
    if (!name(c, element) || !read_attributes(c, tag)) return false;
    bool attributed = !c.attributes.empty();
    if ((attributed && !declare(c, depth)) || !element_bound(c, element) ||
        (attributed && !resolve_attributes(c)))
        return false;
    empty = *c.p == '/';
    c.p += empty ? 2 : 1;
    if (empty)
        leave(c, depth - 1);
    else
        c.open.push_back(element.written);
    return true;
}

// The name of an end tag that does not plainly repeat opened's, at the
// cursor: it may still be opened, as in "</a\0>", whose fault comes after.
bool other_end_tag_name(Cursor &c, const unsigned char *tag, std::string_view opened) {
    const unsigned char *name = c.p;
    const unsigned char *colon = nullptr;
    if (!pass_name(c, colon)) return false;
    std::string_view written = text_between(name, c.p);
    if (written == opened) return true;
    return c.fail(
        tag, "</" + std::string(written) + "> where </" + std::string(opened) + "> is expected");
}

// An end tag, at "</": the name of the innermost open element, white space
// and ">". Any other name is refused at this tag, where the author has to
// look, rather than where the elements it left open run out.
bool end_tag(Cursor &c) {
    const unsigned char *start = c.p;
    c.p += 2;  // </
    std::string_view opened = c.open.back();
    c.open.pop_back();
    size_t after = opened.size();
    bool same = c.starts(opened) && c.end - c.p > static_cast<ptrdiff_t>(after) &&
                (c.p[after] == '>' || is_space(c.p[after]));
    if (same)
        c.p += after;
    else if (!other_end_tag_name(c, start, opened))
        return false;
    c.skip_space();
    if (c.at_end()) return c.fail(start, "an end tag is not closed");
    if (*c.p != '>') return c.fail(c.p, "\">\" expected to end an end tag");
    ++c.p;
    return true;
}

// The content of the root element, after its start tag, to its end tag.
// An element is a leaf while no tag has come since its start tag.
bool content(Cursor &c, bool &keep_white_space) {
    bool leaf = true;
    for (int depth = 1; depth > 0;) {
        if (!skip_until(c, kText)) return false;
        if (c.at_end()) return c.fail(c.p, "the document ends before the root element does");
        if (*c.p == '&') {
            if (!reference(c)) return false;
            continue;
        }
        if (*c.p == ']') {
            if (c.starts("]]>")) return c.fail(c.p, "\"]]>\" in text (write ]]&gt;)");
            ++c.p;
            continue;
        }
        bool markup_in_text = c.p[1] == '!' || c.p[1] == '?';
        keep_white_space = keep_white_space || (leaf && markup_in_text);
        if (c.p[1] == '/') {
            leaf = false;
            leave(c, --depth);
            if (!end_tag(c)) return false;
        } else if (c.p[1] == '?') {
            if (!instruction(c)) return false;
        } else if (c.starts("<!--")) {
            if (!comment(c)) return false;
        } else if (c.starts("<![CDATA[")) {
            if (!cdata(c)) return false;
        } else if (c.p[1] == '!') {
            return c.fail(c.p, "a markup declaration inside an element");
        } else {
            bool empty = false;
            if (!start_tag(c, depth + 1, empty)) return false;
            leaf = !empty;
            depth += empty ? 0 : 1;
        }
    }
    return true;
}

// Comments, processing instructions and white space, before or after the
// root element.
bool misc(Cursor &c) {
    for (;;) {
        c.skip_space();
        if (c.starts("<!--")) {
            if (!comment(c)) return false;
        } else if (c.starts("<?")) {
            if (!instruction(c)) return false;
        } else {
            return true;
        }
    }
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

bool names_encoding(std::string_view name, xml_encoding written) {
    switch (written) {
        case xml_encoding::utf16:
            return equals_ignoring_case(name, "UTF-16");
        case xml_encoding::latin1:
            return equals_ignoring_case(name, "ISO-8859-1") || equals_ignoring_case(name, "latin1");
        default:
            return equals_ignoring_case(name, "UTF-8");
    }
}

// The pseudo-attributes of the XML declaration, in the order they come.
enum pseudo_attribute { kVersion, kEncoding, kStandalone };
constexpr std::string_view kPseudoAttributes[] = {"version", "encoding", "standalone"};
using pseudo_values = std::optional<std::string_view>[std::size(kPseudoAttributes)];

bool is_letter(unsigned char b) { return (b | 0x20) >= 'a' && (b | 0x20) <= 'z'; }
bool is_digit(unsigned char b) { return b >= '0' && b <= '9'; }

// "1." and a number: a document of any 1.x version is read as one of 1.0.
bool is_version(std::string_view v) {
    return v.size() > 2 && v.substr(0, 2) == "1." &&
           std::all_of(v.begin() + 2, v.end(), [](unsigned char b) { return is_digit(b); });
}

bool is_encoding_name(std::string_view v) {
    return !v.empty() && is_letter(static_cast<unsigned char>(v[0])) &&
           std::all_of(v.begin(), v.end(), [](unsigned char b) {
               return is_letter(b) || is_digit(b) || b == '.' || b == '_' || b == '-';
           });
}

bool starts_declaration(const Cursor &c) {
    return c.starts("<?xml") && c.end - c.p > 5 && (is_space(c.p[5]) || c.p[5] == '?');
}

// A pseudo-attribute's value, after its name: "=", white space around it
// or not, and the value in quotes.
bool pseudo_value(Cursor &c, const unsigned char *declaration, std::string_view name,
                  std::optional<std::string_view> &value) {
    c.skip_space();
    if (c.at_end() || *c.p != '=') return c.fail(c.p, "\"=\" expected after " + std::string(name));
    ++c.p;
    c.skip_space();
    if (c.at_end() || (*c.p != '"' && *c.p != '\''))
        return c.fail(c.p, "a value in quotes expected for " + std::string(name));
    const auto *close = static_cast<const unsigned char *>(
        std::memchr(c.p + 1, *c.p, static_cast<size_t>(c.end - c.p - 1)));
    if (!close) return c.fail(declaration, "the XML declaration is not closed");
    value = text_between(c.p + 1, close);
    c.p = close + 1;
    return true;
}

// The XML declaration at the cursor, up to its "?>": its pseudo-attributes,
// each after white space, the version first, none twice or out of order.
bool read_declaration(Cursor &c, pseudo_values &values) {
    const unsigned char *start = c.p;
    c.p += 5;                // <?xml
    size_t next = kVersion;  // the first that may still come
    for (;;) {
        const unsigned char *before = c.p;
        c.skip_space();
        if (c.starts("?>")) break;
        if (c.at_end()) return c.fail(start, "the XML declaration is not closed");
        if (c.p == before) return c.fail(c.p, "white space expected in the XML declaration");
        const unsigned char *at = c.p;
        while (c.p < c.end && is_letter(*c.p)) ++c.p;
        std::string_view name = text_between(at, c.p);
        const auto *known =
            std::find(std::begin(kPseudoAttributes), std::end(kPseudoAttributes), name);
        auto index = static_cast<size_t>(known - std::begin(kPseudoAttributes));
        if (name.empty()) return c.fail(at, "a pseudo-attribute expected in the XML declaration");
        if (known == std::end(kPseudoAttributes))
            return c.fail(
                at, "unknown pseudo-attribute " + std::string(name) + " in the XML declaration");
        if (next == kVersion && index != kVersion)
            return c.fail(at, "the XML declaration starts with its version");
        if (index < next)
            return c.fail(at, std::string(name) + " twice or out of order in the XML declaration");
        if (!pseudo_value(c, start, name, values[index])) return false;
        next = index + 1;
    }
    if (next == kVersion) return c.fail(c.p, "the XML declaration has no version");
    c.p += 2;  // ?>
    return true;
}

// The encoding that text's XML declaration names, or an empty view when it
// has none or a malformed one, which the check then refuses.
std::string_view declared_encoding(const std::string &text) {
    xml_fault ignored;
    Cursor c(text, ignored);
    pseudo_values values;
    if (!starts_declaration(c) || !read_declaration(c, values)) return {};
    return values[kEncoding].value_or(std::string_view());
}

// The byte order mark of UTF-8 and the XML declaration, if there are. A
// byte order mark of UTF-16 was decoded away: a second one is text.
bool declaration(Cursor &c, xml_encoding written) {
    if (written == xml_encoding::utf8 && c.starts("\xEF\xBB\xBF")) c.p += 3;
    if (!starts_declaration(c)) return true;
    const unsigned char *start = c.p;
    pseudo_values values;
    if (!read_declaration(c, values)) return false;
    auto at = [](std::string_view value) {
        return reinterpret_cast<const unsigned char *>(value.data());
    };
    std::string_view version = *values[kVersion];
    if (!is_version(version))
        return c.fail(at(version), "XML version \"" + std::string(version) + "\" is not 1.x");
    std::optional<std::string_view> standalone = values[kStandalone];
    if (standalone && *standalone != "yes" && *standalone != "no")
        return c.fail(at(*standalone),
                      "standalone \"" + std::string(*standalone) + "\" is neither yes nor no");
    if (!values[kEncoding]) return true;
    std::string_view encoding = *values[kEncoding];
    if (!is_encoding_name(encoding))
        return c.fail(at(encoding), "\"" + std::string(encoding) + "\" is no encoding name");
    if (names_encoding(encoding, written)) return true;
    bool known = names_encoding(encoding, xml_encoding::utf8) ||
                 names_encoding(encoding, xml_encoding::utf16) ||
                 names_encoding(encoding, xml_encoding::latin1);
    return c.fail(start, "the document is declared in " + std::string(encoding) +
                             (known ? " but not written in it"
                                    : ": the host reads UTF-8, UTF-16 and ISO-8859-1"));
}

void append_utf8(std::string &out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte order mark, in UTF-8; surrogates come in pairs.
bool decode_utf16(const std::string &text, bool big_endian, std::string &utf8, xml_fault &fault) {
    auto unit = [&](size_t i) {
        auto high = static_cast<unsigned char>(text[big_endian ? i : i + 1]);
        auto low = static_cast<unsigned char>(text[big_endian ? i + 1 : i]);
        return static_cast<uint32_t>(high << 8 | low);
    };
    for (size_t i = 2; i < text.size(); i += 2) {
        uint32_t c = i + 1 < text.size() ? unit(i) : 0xDC00;
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < text.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            fault.offset = static_cast<ptrdiff_t>(utf8.size());
            fault.what = "not valid UTF-16";
            return false;
        }
        append_utf8(utf8, c);
    }
    return true;
}

bool document(Cursor &c, xml_encoding written, bool &keep_white_space) {
    if (!declaration(c, written) || !misc(c)) return false;
    if (c.starts("<!DOCTYPE"))
        return c.fail(c.p, "a document type declaration: the host expands no declared entity");
    if (c.at_end()) return c.fail(c.p, "no root element");
    if (*c.p != '<' || c.starts("<!") || c.starts("</"))
        return c.fail(c.p, "text before the root element");
    bool empty = false;
    if (!start_tag(c, 1, empty) || (!empty && !content(c, keep_white_space)) || !misc(c))
        return false;
    if (c.at_end()) return true;
    if (c.starts("</")) return c.fail(c.p, "an end tag after the root element");
    if (*c.p != '<' || c.starts("<!")) return c.fail(c.p, "text after the root element");
    return c.fail(c.p, "a second root element");
}

// Whether text is UTF-16 without its byte order mark, which XML requires
// of UTF-16: its first character, "<" or white space, a byte beside a NUL.
bool unmarked_utf16(const std::string &text) {
    auto opens = [](char b) { return b == '<' || is_space(static_cast<unsigned char>(b)); };
    return text.size() >= 2 &&
           ((text[0] == '\0' && opens(text[1])) || (opens(text[0]) && text[1] == '\0'));
}

}  // namespace

bool xml_decode(std::string &text, xml_encoding &written, xml_fault &fault) {
    bool big_endian = text.compare(0, 2, "\xFE\xFF") == 0;
    written = big_endian || text.compare(0, 2, "\xFF\xFE") == 0               ? xml_encoding::utf16
              : names_encoding(declared_encoding(text), xml_encoding::latin1) ? xml_encoding::latin1
                                                                              : xml_encoding::utf8;
    if (written == xml_encoding::utf8 && unmarked_utf16(text)) {
        fault.offset = 0;
        fault.what = "UTF-16 without a byte order mark, which XML requires of it";
        return false;
    }
    if (written == xml_encoding::utf8) return true;
    std::string utf8;
    utf8.reserve(text.size());
    if (written == xml_encoding::latin1) {
        for (char c : text) append_utf8(utf8, static_cast<unsigned char>(c));
    } else if (!decode_utf16(text, big_endian, utf8, fault)) {
        text = std::move(utf8);
        return false;
    }
    text = std::move(utf8);
    return true;
}

bool xml_check(const std::string &text, xml_encoding written, bool &keep_white_space,
               xml_fault &fault) {
    Cursor c(text, fault);
    keep_white_space = false;
    return document(c, written, keep_white_space);
}
