// Documents: a device and a request run through the host as one request,
// with the walk state checked after every walker and the host's contract
// checked on what it answered.
//
// The contract: exit status 0, 1 or 2; after a failure nothing on standard
// output and one line on standard error; after a success one well-formed
// XML element on standard output whose texts read back as they were written.
// And before that, the host reads a document exactly when expat, a parser
// that follows XML 1.0 and its namespaces, does (but for the exceptions
// named below).
#include <expat.h>
#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "fuzz.h"

namespace {

std::FILE *null_stream() {
    static std::FILE *stream = std::fopen("/dev/null", "w");
    if (!stream) fuzz_failure("cannot open /dev/null for the host's trace");
    return stream;
}

// The text of a report, from a little before at: control characters and
// bytes beyond ASCII as escapes, cut at 200 bytes.
std::string quoted(std::string_view text, size_t at) {
    std::string q;
    for (unsigned char c : text.substr(at < 80 ? 0 : at - 80, 200)) {
        char escape[8];
        bool plain = c >= 0x20 && c < 0x7f;
        if (!plain) std::snprintf(escape, sizeof escape, "\\x%02x", c);
        q += plain ? std::string(1, static_cast<char>(c)) : std::string(escape);
    }
    return q;
}

[[noreturn]] void contract_broken(const char *what, std::string_view text, size_t at = 0) {
    fuzz_failure("host contract broken: %s at byte %zu: \"%s\"", what, at,
                 quoted(text, at).c_str());
}

// ---- standard error ----

// One line: text, then a line feed, and no other control character, so
// that it neither splits nor sends the terminal anything.
bool one_line(std::string_view err) {
    if (err.size() < 2 || err.back() != '\n') return false;
    for (unsigned char c : err.substr(0, err.size() - 1))
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// ---- standard output ----

// The code point that starts at text[i], i moved past it; -1 when the bytes
// there are not UTF-8.
long next_code_point(std::string_view text, size_t &i) {
    auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xc2 && lead <= 0xdf   ? 1
                : lead >= 0xe0 && lead <= 0xef ? 2
                : lead >= 0xf0 && lead <= 0xf4 ? 3
                                               : 0;
    if (extra == 0) return -1;
    long code = lead & (0x3f >> extra);
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size() || (text[i] & 0xc0) != 0x80) return -1;
        code = code << 6 | (text[i] & 0x3f);
    }
    constexpr long kShortest[] = {0, 0x80, 0x800, 0x10000};
    bool surrogate = code >= 0xd800 && code <= 0xdfff;
    return code < kShortest[extra] || code > 0x10ffff || surrogate ? -1 : code;
}

bool is_xml_char(long c) {
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) ||
           (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
}

// A reference at text[i] ("&...;") to a predefined entity or to an XML
// character; i moved past it.
bool reference(std::string_view text, size_t &i) {
    size_t end = text.find(';', i);
    if (end == std::string_view::npos) return false;
    std::string_view name = text.substr(i + 1, end - i - 1);
    i = end + 1;
    for (std::string_view entity : {"lt", "gt", "amp", "quot", "apos"})
        if (name == entity) return true;
    if (name.size() < 2 || name[0] != '#') return false;
    bool hex = name[1] == 'x';
    std::string digits(name.substr(hex ? 2 : 1));
    if (digits.empty() || digits.size() > 8) return false;
    char *stop = nullptr;
    long code = std::strtol(digits.c_str(), &stop, hex ? 16 : 10);
    return *stop == '\0' && std::isalnum(static_cast<unsigned char>(digits[0])) &&
           is_xml_char(code);
}

// Why the text would not read back as written, or NULL, and where: bytes
// that are no UTF-8 or no XML character, a carriage return (read as a line
// feed), a "]]>" or an ampersand that starts no reference.
const char *misread(std::string_view text, size_t &at) {
    for (size_t i = 0; i < text.size();) {
        at = i;
        if (text[i] == '&') {
            if (!reference(text, i)) return "an ampersand that starts no reference";
            continue;
        }
        if (text.compare(i, 3, "]]>") == 0) return "]]> in text";
        long c = next_code_point(text, i);
        if (c < 0) return "bytes that are no UTF-8";
        if (c == '\r') return "a carriage return, read back as a line feed";
        if (!is_xml_char(c)) return "a character that XML does not allow";
    }
    return nullptr;
}

bool prefix_bound(pugi::xml_node e, const std::string &prefix) {
    if (prefix == "xmlns" || prefix == "xml") return true;
    std::string declaration = "xmlns:" + prefix;
    for (pugi::xml_node n = e; n; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(declaration.c_str())) return *a.value() != '\0';
    return false;
}

// Why an element's or an attribute's prefix is unbound below e, or NULL.
const char *unbound_prefix(pugi::xml_node e) {
    auto bound = [e](const char *qname) {
        const char *colon = std::strchr(qname, ':');
        return !colon || prefix_bound(e, std::string(qname, colon));
    };
    if (!bound(e.name())) return "an element of an unbound prefix";
    for (pugi::xml_attribute a : e.attributes())
        if (!bound(a.name())) return "an attribute of an unbound prefix";
    for (pugi::xml_node c : e.children())
        if (c.type() == pugi::node_element)
            if (const char *why = unbound_prefix(c)) return why;
    return nullptr;
}

// The element a success prints: the edit for the edit-config request code,
// else the reply of a read or its native request.
const char *expected_root(const host_options &options) {
    if (options.code == YFW_REQ_EDIT) return "config";
    return options.native ? "filter" : "components";
}

void check_output(const host_options &options, const std::string &out) {
    size_t at = 0;
    if (const char *why = misread(out, at)) contract_broken(why, out, at);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(out.data(), out.size());
    if (!parsed) contract_broken(parsed.description(), out, static_cast<size_t>(parsed.offset));
    size_t elements = 0;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element) ++elements;
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            contract_broken("text outside the element", out);
    }
    if (elements != 1) contract_broken("not one element", out);
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), expected_root(options)) != 0)
        contract_broken("another element than expected", out);
    if (const char *why = unbound_prefix(root)) contract_broken(why, out);
}

void check_contract(const host_options &options, int status, const std::string &out,
                    const std::string &err) {
    if (status != 0 && status != kHostRefused && status != kHostBadInput)
        contract_broken("exit status other than 0, 1 and 2", std::to_string(status));
    if (status == 0) {
        check_output(options, out);
        return;
    }
    if (!out.empty()) contract_broken("standard output after a failure", out);
    if (!one_line(err)) contract_broken("standard error is not one line", err);
}

// ---- well-formedness, beside expat ----

// Whether expat takes text for UTF-16 without a byte order mark, as it does
// when the first character is "<" written in UTF-16.
bool unmarked_utf16(const std::string &text) {
    return text.compare(0, 2, std::string_view("<\0", 2)) == 0 ||
           text.compare(0, 2, std::string_view("\0<", 2)) == 0;
}

// What the host refuses on purpose, well-formed as it is: a document type
// declaration, the encodings it does not read, and UTF-16 without a byte
// order mark. And expat's deviations: it takes any version number ("2.0",
// "" too), and lets an encoding declaration override the byte order mark of
// UTF-8.
bool refused_on_purpose(const std::string &text, const std::string &error) {
    auto says = [&error](const char *what) { return error.find(what) != std::string::npos; };
    bool utf8_mark = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    return says(": a document type declaration") ||
           says(": the host reads UTF-8, UTF-16 and ISO-8859-1") || says("\" is not 1.x") ||
           (utf8_mark && says(" but not written in it")) || unmarked_utf16(text);
}

struct code_range {
    long first;
    long last;
};

// The characters beyond ASCII of XML's NameChar, which expat's names do not
// all take: its classes are those of XML's editions before the fifth, with
// nothing beyond U+FFFF. Written out here rather than taken from the host,
// whose classes are what is checked.
bool is_later_name_character(long c) {
    constexpr code_range kNameCharacters[] = {
        {0xB7, 0xB7},     {0xC0, 0xD6},     {0xD8, 0xF6},      {0xF8, 0x37D},    {0x37F, 0x1FFF},
        {0x200C, 0x200D}, {0x203F, 0x2040}, {0x2070, 0x218F},  {0x2C00, 0x2FEF}, {0x3001, 0xD7FF},
        {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF}};
    for (code_range r : kNameCharacters)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

// expat knows ISO-8859-1 by that name alone, the host also as latin1.
int latin1_alias(void *, const XML_Char *name, XML_Encoding *info) {
    if (strcasecmp(name, "latin1") != 0) return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i) info->map[i] = i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// expat refuses a namespace name that holds the separator it puts between a
// namespace and a local name. U+0001 is no character of XML 1.0, not even
// through a reference, so no namespace name holds it: every one is compared.
constexpr XML_Char kNamespaceSeparator = '\x01';

// Whether expat reads text as XML with namespaces; if not, where it stopped
// and whether at a name character of the fifth edition that it does not take.
bool expat_reads(const std::string &text, size_t &at, bool &later_name_character) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    if (!parser) fuzz_failure("cannot create an expat parser");
    XML_SetUnknownEncodingHandler(parser, latin1_alias, nullptr);
    bool read =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_Index index = XML_GetCurrentByteIndex(parser);
    at = index < 0 ? 0 : static_cast<size_t>(index);
    later_name_character = false;
    if (!read && XML_GetErrorCode(parser) == XML_ERROR_INVALID_TOKEN && at < text.size()) {
        size_t next = at;
        later_name_character = is_later_name_character(next_code_point(text, next));
    }
    XML_ParserFree(parser);
    return read;
}

void check_well_formedness(const std::string &text, bool read, const std::string &error) {
    size_t at = 0;
    bool later_name_character = false;
    bool expat_read = expat_reads(text, at, later_name_character);
    if (read == expat_read) return;
    if (!read && !refused_on_purpose(text, error))
        fuzz_failure("the host refuses what expat reads: %s", error.c_str());
    if (read && !later_name_character)
        fuzz_failure("the host reads what expat refuses, at byte %zu: \"%s\"", at,
                     quoted(text, at).c_str());
}

// ---- the walk state ----

bool deletes_component(const vorm_yfw_datatree *components) {
    for (uint32_t i = 0; i < components->child_count; ++i) {
        const vorm_yfw_datatree *c = &components->children[i];
        if (c->op == YFW_OP_DELETE || c->op == YFW_OP_REMOVE) return true;
    }
    return false;
}

// The request's <components> element, read the way the host reads it, to
// tell whether the walk may reach the transceiver delete.
bool may_delete_component(const xml_input &request, uint32_t code) {
    if (code == YFW_REQ_GET || code == YFW_REQ_GET_CONFIG) return false;
    yfw_tree *tree = yfw_tree_new();
    std::string error;
    bool read = xml_to_node(request, request.doc.document_element(), yfw_tree_root(tree), error);
    vorm_yfw_datatree *root = yfw_tree_root(tree);
    bool deletes = read && root->child_count && deletes_component(&root->children[0]);
    yfw_tree_free(tree);
    // A request the host cannot read never reaches a walker; when in doubt
    // the check stays strict.
    return deletes;
}

void after_walk(void *cookie, yfw_session *session, bool native) {
    walk_expectation expected;
    expected.native = native;
    expected.allow_delete_mode = !native && *static_cast<bool *>(cookie);
    check_walk_state(session, expected);
}

}  // namespace

void run_documents(const uint8_t *data, size_t size) {
    if (size < 2) return;
    uint8_t control = data[0];
    uint32_t code = request_code(data[1]);
    const char *text = reinterpret_cast<const char *>(data + 2);
    size_t length = size - 2;
    const void *nul = std::memchr(text, 0, length);
    if (!nul) return;
    size_t split = static_cast<size_t>(static_cast<const char *>(nul) - text);
    std::string device_text(text, split);
    std::string request_text(text + split + 1, length - split - 1);
    xml_input device, request;
    std::string device_error, request_error;
    bool device_read = xml_read_text(device, device_text, "device", device_error);
    bool request_read = xml_read_text(request, request_text, "request", request_error);
    check_well_formedness(device_text, device_read, device_error);
    check_well_formedness(request_text, request_read, request_error);
    if (!device_read || !request_read) return;
    set_flexbin_rule(control);
    bool allow_delete_mode = may_delete_component(request, code);
    host_options options{"fuzz", code};
    options.trace = (control & 2) != 0;
    options.trace_to = null_stream();
    options.native = (control & 8) != 0;
    options.after_walk = after_walk;
    options.cookie = &allow_delete_mode;
    std::ostringstream out, err;
    int status = host_run(library, options, device, request, out, err);
    check_contract(options, status, out.str(), err.str());
}
