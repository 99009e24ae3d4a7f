// The native edit of an edit request, printed as one <config> element whose
// content is applied in document order.
//
// What is deleted carries operation="remove", what holds only the content
// that came after an earlier removal or replace operation="replace". A key
// carries no operation:
// a delete that reaches a key removes its entry, unless that entry also
// writes a leaf. An entry removed without its keys stands for every entry of
// that list under its parent; any other entry without its keys is left out,
// and so is an entry that holds nothing but its keys, which the library adds
// only to say where the leaves below it go. A leaf without a value that is
// neither a key nor deleted is a write of the empty text.
#include <cstring>

#include "host.h"

namespace {

constexpr char kRemove[] = " nc:operation=\"remove\"";
constexpr char kReplace[] = " nc:operation=\"replace\"";

bool removes(const vorm_yfw_datatree *node) { return yfw_edit_removes(node, nullptr); }

// The operation a container or an entry carries, written on its start tag.
const char *operation(const vorm_yfw_datatree *node, const char *const *keys) {
    if (yfw_edit_removes(node, keys)) return kRemove;
    return node->op == YFW_OP_REPLACE ? kReplace : "";
}

void leaf(const vorm_yfw_datatree *node, const char *outer_ns, int depth, bool remove,
          std::string &out) {
    open_tag(node, outer_ns, depth, out);
    if (remove) out += kRemove;
    if (remove || !node->value) {
        out += "/>\n";
        return;
    }
    out += ">";
    append_escaped(out, node->value, false);
    out.append("</").append(node->tag).append(">\n");
}

// Appends what node edits to out; false when it edits nothing.
bool edit_node(const vorm_yfw_datatree *node, const char *outer_ns, yfw_list_place place, int depth,
               std::string &out);

bool edit_children(const vorm_yfw_datatree *node, yfw_list_place place, int depth,
                   const char *const *keys, std::string &out) {
    bool any = false;
    for (uint32_t i = 0; i < node->child_count; ++i) {
        const vorm_yfw_datatree *child = &node->children[i];
        if (keys && is_key_name(keys, child->tag)) continue;
        any = edit_node(child, node->ns, yfw_list_step(place, child->tag), depth, out) || any;
    }
    return any;
}

void write_keys(const vorm_yfw_datatree *entry, const char *const *keys, int depth,
                std::string &out) {
    for (const char *const *key = keys; *key; ++key)
        leaf(yfw_node_child(entry, *key), entry->ns, depth, false, out);
}

bool edit_entry(const vorm_yfw_datatree *entry, const char *outer_ns, yfw_list_place place,
                int depth, const char *const *keys, std::string &out) {
    bool removed = yfw_edit_removes(entry, keys);
    bool keyed = yfw_entry_has_keys(entry, keys);
    if (!keyed && !removed) return false;
    std::string text;
    open_tag(entry, outer_ns, depth, text);
    text += operation(entry, keys);
    if (!keyed) {
        out += text + "/>\n";
        return true;
    }
    text += ">\n";
    write_keys(entry, keys, depth + 1, text);
    if (!removed && !edit_children(entry, place, depth + 1, keys, text) &&
        entry->op != YFW_OP_REPLACE)
        return false;
    append_indent(text, depth);
    text.append("</").append(entry->tag).append(">\n");
    out += text;
    return true;
}

bool edit_node(const vorm_yfw_datatree *node, const char *outer_ns, yfw_list_place place, int depth,
               std::string &out) {
    if (const char *const *keys = yfw_list_place_keys(place))
        return edit_entry(node, outer_ns, place, depth, keys, out);
    if (!node->child_count) {
        leaf(node, outer_ns, depth, removes(node), out);
        return true;
    }
    if (removes(node)) {
        open_tag(node, outer_ns, depth, out);
        out.append(kRemove).append("/>\n");
        return true;
    }
    std::string text;
    open_tag(node, outer_ns, depth, text);
    text.append(operation(node, nullptr)).append(">\n");
    if (!edit_children(node, place, depth + 1, nullptr, text) && node->op != YFW_OP_REPLACE)
        return false;
    append_indent(text, depth);
    text.append("</").append(node->tag).append(">\n");
    out += text;
    return true;
}

}  // namespace

void print_edit(const vorm_yfw_datatree *edit, std::string &out) {
    std::string text;
    for (uint32_t i = 0; i < edit->child_count; ++i) {
        const vorm_yfw_datatree *top = &edit->children[i];
        edit_node(top, kNetconfNs, yfw_list_step(YFW_LIST_ROOT, top->tag), 1, text);
    }
    out.append("<config xmlns=\"").append(kNetconfNs).append("\" xmlns:nc=\"");
    out.append(kNetconfNs).append("\"");
    if (text.empty()) {
        out.append("/>\n");
        return;
    }
    out.append(">\n").append(text).append("</config>\n");
}
