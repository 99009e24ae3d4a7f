// What the reply and the native edit print alike: list keys, start tags and
// escaped text.
#include <cstring>

#include "host.h"

bool is_key_name(const char *const *keys, const char *tag) {
    for (; keys && *keys && tag; ++keys)
        if (std::strcmp(*keys, tag) == 0) return true;
    return false;
}

void open_tag(const vorm_yfw_datatree *node, const char *outer_ns, int depth, std::string &out) {
    append_indent(out, depth);
    out.append("<").append(node->tag);
    if (!node->ns || (outer_ns && std::strcmp(node->ns, outer_ns) == 0)) return;
    out.append(" xmlns=\"");
    append_escaped(out, node->ns, true);
    out.append("\"");
}

// A reader normalises a carriage return in text to a line feed, and white
// space in an attribute value to blanks: written as references, they read
// back as they are.
void append_escaped(std::string &out, const char *text, bool attribute) {
    const char *special = attribute ? "<>&\"\t\n\r" : "<>&\r";
    for (const char *c = text;;) {
        size_t run = std::strcspn(c, special);
        out.append(c, run);
        c += run;
        switch (*c) {
            case '\0':
                return;
            case '<':
                out.append("&lt;");
                break;
            case '>':
                out.append("&gt;");
                break;
            case '&':
                out.append("&amp;");
                break;
            case '"':
                out.append("&quot;");
                break;
            case '\t':
                out.append("&#9;");
                break;
            case '\n':
                out.append("&#10;");
                break;
            default:
                out.append("&#13;");
        }
        ++c;
    }
}
