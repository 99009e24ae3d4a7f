// The reply of a read: the client's subtree filter applied to the OpenConfig
// result, then printed. The filter is the request as the client sent it,
// content matches included; an entry of the reply always carries its keys,
// whether the filter selected them or not.
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "host.h"

namespace {

// How much of a result node the filter selected.
enum class Selected { kPart, kWhole };
using selection = std::unordered_map<const vorm_yfw_datatree *, Selected>;

struct IdentityPrefix {
    const char *ns;
    const char *prefix;
};
constexpr IdentityPrefix kIdentityPrefixes[] = {
    {"http://openconfig.net/yang/platform-types", "oc-platform-types"},
    {"http://openconfig.net/yang/transport-types", "oc-opt-types"},
};

bool matches(const vorm_yfw_datatree *filter, const vorm_yfw_datatree *data) {
    if (!filter->tag || !data->tag || std::strcmp(filter->tag, data->tag) != 0) return false;
    return !filter->ns || !*filter->ns || !data->ns || std::strcmp(filter->ns, data->ns) == 0;
}

bool same_value(const vorm_yfw_datatree *filter, const vorm_yfw_datatree *data) {
    if (!data->value || std::strcmp(filter->value, data->value) != 0) return false;
    if (!filter->identity_ns || !data->identity_ns) return true;
    return std::strcmp(filter->identity_ns, data->identity_ns) == 0;
}

bool is_content_match(const vorm_yfw_datatree *filter) {
    return filter->child_count == 0 && filter->value;
}

void mark(selection &marks, const vorm_yfw_datatree *data, Selected how) {
    auto [at, added] = marks.emplace(data, how);
    if (!added && how == Selected::kWhole) at->second = how;
}

// Every content match among the filter's children holds for data; the
// matching leaves are selected.
bool content_matches(const vorm_yfw_datatree *filter, const vorm_yfw_datatree *data,
                     selection &marks) {
    for (uint32_t i = 0; i < filter->child_count; ++i) {
        const vorm_yfw_datatree *test = &filter->children[i];
        if (!is_content_match(test)) continue;
        const vorm_yfw_datatree *found = nullptr;
        for (uint32_t j = 0; j < data->child_count && !found; ++j)
            if (matches(test, &data->children[j]) && same_value(test, &data->children[j]))
                found = &data->children[j];
        if (!found) return false;
    }
    for (uint32_t i = 0; i < filter->child_count; ++i) {
        const vorm_yfw_datatree *test = &filter->children[i];
        if (!is_content_match(test)) continue;
        for (uint32_t j = 0; j < data->child_count; ++j)
            if (matches(test, &data->children[j]))
                mark(marks, &data->children[j], Selected::kWhole);
    }
    return true;
}

const vorm_yfw_datatree *first_content_match(const vorm_yfw_datatree *filter) {
    for (uint32_t i = 0; i < filter->child_count; ++i)
        if (is_content_match(&filter->children[i])) return &filter->children[i];
    return nullptr;
}

// The children of a result node that carry one tag, by the values of one of
// their leaves: a filter that names each of thousands of entries by a
// content match finds each entry here rather than by trying them all. Built
// for a result node, an entry tag and a leaf tag when first asked for.
using positions = std::vector<uint32_t>;
using entries_by_value = std::unordered_map<std::string_view, positions>;
using index_key = std::tuple<const vorm_yfw_datatree *, std::string_view, std::string_view>;
using entry_indexes = std::map<index_key, entries_by_value>;

const entries_by_value &entries_index(const vorm_yfw_datatree *data, const char *entry_tag,
                                      const char *leaf_tag, entry_indexes &indexes) {
    auto [at, added] = indexes.try_emplace({data, entry_tag, leaf_tag});
    if (!added) return at->second;
    for (uint32_t j = 0; j < data->child_count; ++j) {
        const vorm_yfw_datatree *entry = &data->children[j];
        if (!entry->tag || std::strcmp(entry->tag, entry_tag) != 0) continue;
        for (uint32_t k = 0; k < entry->child_count; ++k) {
            const vorm_yfw_datatree *leaf = &entry->children[k];
            if (!leaf->value || !leaf->tag || std::strcmp(leaf->tag, leaf_tag) != 0) continue;
            positions &with_value = at->second[leaf->value];
            if (with_value.empty() || with_value.back() != j) with_value.push_back(j);
        }
    }
    return at->second;
}

bool apply(const vorm_yfw_datatree *filter, const vorm_yfw_datatree *data, selection &marks,
           entry_indexes &indexes);

// Applies a selection node to the children of data that it names. One with
// a content match can only select a child whose leaf holds that value: the
// others are not tried.
bool apply_to_children(const vorm_yfw_datatree *child, const vorm_yfw_datatree *data,
                       selection &marks, entry_indexes &indexes) {
    bool any = false;
    auto try_one = [&](uint32_t j) {
        if (matches(child, &data->children[j]) && apply(child, &data->children[j], marks, indexes))
            any = true;
    };
    if (const vorm_yfw_datatree *test = first_content_match(child);
        test && test->tag && child->tag) {
        const entries_by_value &index = entries_index(data, child->tag, test->tag, indexes);
        auto found = index.find(test->value);
        if (found != index.end())
            for (uint32_t j : found->second) try_one(j);
        return any;
    }
    for (uint32_t j = 0; j < data->child_count; ++j) try_one(j);
    return any;
}

// Applies one filter node to a result node that it names; true when
// anything of data is selected.
bool apply(const vorm_yfw_datatree *filter, const vorm_yfw_datatree *data, selection &marks,
           entry_indexes &indexes) {
    if (filter->child_count == 0) {
        if (filter->value && !same_value(filter, data)) return false;
        mark(marks, data, Selected::kWhole);
        return true;
    }
    selection tried;
    if (!content_matches(filter, data, tried)) return false;
    // Content matches that hold select the node, whatever its selection
    // nodes find; without content matches something below must be found.
    bool only_matches = true;
    bool any = false;
    for (uint32_t i = 0; i < filter->child_count; ++i) {
        const vorm_yfw_datatree *child = &filter->children[i];
        if (is_content_match(child)) {
            any = true;
            continue;
        }
        only_matches = false;
        if (apply_to_children(child, data, tried, indexes)) any = true;
    }
    if (!only_matches && !any) return false;
    for (const auto &[node, how] : tried) mark(marks, node, how);
    mark(marks, data, only_matches ? Selected::kWhole : Selected::kPart);
    return true;
}

// ---- printing ----

const char *identity_prefix(const char *ns) {
    for (const IdentityPrefix &p : kIdentityPrefixes)
        if (std::strcmp(p.ns, ns) == 0) return p.prefix;
    return "id";
}

// The printers write into a text that goes to the stream a piece at a time:
// a reply of every component runs to millions of pieces and tens of
// megabytes, too many pieces for the stream one by one, and too many bytes
// to hold beside the trees it is printed from.
constexpr size_t kPieceSize = size_t{64} * 1024;

struct Printer {
    const selection *marks;  // NULL: everything
    bool valueless_leaves;   // a native request names leaves without values
    std::string &out;
    std::ostream &stream;
};

// Sends what is written so far once it makes a piece, or at the end.
void send(const Printer &p, bool all) {
    if (!all && p.out.size() < kPieceSize) return;
    p.stream.write(p.out.data(), static_cast<std::streamsize>(p.out.size()));
    p.out.clear();
}

bool selected(const Printer &p, const vorm_yfw_datatree *node, bool whole) {
    return whole || !p.marks || p.marks->count(node);
}

bool whole_below(const Printer &p, const vorm_yfw_datatree *node, bool whole) {
    if (whole || !p.marks) return true;
    auto found = p.marks->find(node);
    return found != p.marks->end() && found->second == Selected::kWhole;
}

// Whether node prints anything: a leaf with a value, or a container or
// entry with such a leaf below it.
bool prints(const Printer &p, const vorm_yfw_datatree *node, bool whole) {
    if (!selected(p, node, whole)) return false;
    if (node->child_count == 0) return node->value || p.valueless_leaves;
    bool all = whole_below(p, node, whole);
    for (uint32_t i = 0; i < node->child_count; ++i)
        if (prints(p, &node->children[i], all)) return true;
    return false;
}

void print_node(const Printer &p, const vorm_yfw_datatree *node, const char *outer_ns,
                yfw_list_place place, int depth, bool whole, bool force);

void print_leaf(const Printer &p, const vorm_yfw_datatree *leaf, const char *outer_ns, int depth) {
    open_tag(leaf, outer_ns, depth, p.out);
    if (!leaf->value) {
        p.out.append("/>\n");
        return;
    }
    p.out.append(">");
    if (leaf->identity_ns) p.out.append(identity_prefix(leaf->identity_ns)).append(":");
    append_escaped(p.out, leaf->value, false);
    p.out.append("</").append(leaf->tag).append(">\n");
}

// The printers carry down the place in the list table of the node they
// print, one step a level, rather than its path, which they would otherwise
// look up again for every container.
void print_child(const Printer &p, const vorm_yfw_datatree *node, const vorm_yfw_datatree *child,
                 yfw_list_place place, int depth, bool whole, bool force) {
    print_node(p, child, node->ns, yfw_list_step(place, child->tag), depth, whole, force);
}

void print_children(const Printer &p, const vorm_yfw_datatree *node, yfw_list_place place,
                    int depth, bool whole) {
    const char *const *keys = yfw_list_place_keys(place);
    for (uint32_t i = 0; keys && i < node->child_count; ++i)
        if (is_key_name(keys, node->children[i].tag))
            print_child(p, node, &node->children[i], place, depth, whole, true);
    for (uint32_t i = 0; i < node->child_count; ++i)
        if (!keys || !is_key_name(keys, node->children[i].tag))
            print_child(p, node, &node->children[i], place, depth, whole, false);
}

// force prints a key of an entry that prints, selected or not.
void print_node(const Printer &p, const vorm_yfw_datatree *node, const char *outer_ns,
                yfw_list_place place, int depth, bool whole, bool force) {
    if (node->child_count == 0) {
        if ((force || selected(p, node, whole)) && (node->value || p.valueless_leaves))
            print_leaf(p, node, outer_ns, depth);
        return;
    }
    if (!prints(p, node, whole)) return;
    open_tag(node, outer_ns, depth, p.out);
    p.out.append(">\n");
    print_children(p, node, place, depth + 1, whole_below(p, node, whole));
    append_indent(p.out, depth);
    p.out.append("</").append(node->tag).append(">\n");
    send(p, false);
}

// The identity prefixes that the printed leaves use.
void collect_identities(const Printer &p, const vorm_yfw_datatree *node, bool whole,
                        std::map<std::string, std::string> &used) {
    if (!selected(p, node, whole)) return;
    if (node->identity_ns && node->value)
        used.emplace(identity_prefix(node->identity_ns), node->identity_ns);
    bool all = whole_below(p, node, whole);
    for (uint32_t i = 0; i < node->child_count; ++i)
        collect_identities(p, &node->children[i], all, used);
}

}  // namespace

void print_reply(const vorm_yfw_datatree *filter, const vorm_yfw_datatree *result,
                 std::ostream &out) {
    const vorm_yfw_datatree *components = yfw_node_child(result, "components");
    selection marks;
    entry_indexes indexes;
    bool any = components && apply(filter, components, marks, indexes);
    std::string text;
    Printer p{&marks, false, text, out};
    std::map<std::string, std::string> used;
    if (any) collect_identities(p, components, false, used);
    text.append("<components xmlns=\"").append(kPlatformNs).append("\"");
    for (const auto &[prefix, ns] : used) {
        text.append(" xmlns:").append(prefix).append("=\"");
        append_escaped(text, ns.c_str(), true);
        text.append("\"");
    }
    if (!any || !prints(p, components, false)) {
        text.append("/>\n");
    } else {
        text.append(">\n");
        yfw_list_place place = yfw_list_step(YFW_LIST_ROOT, "components");
        print_children(p, components, place, 1, whole_below(p, components, false));
        text.append("</components>\n");
    }
    send(p, true);
}

void print_native_request(const vorm_yfw_datatree *request, std::ostream &out) {
    out << "<filter xmlns=\"" << kNetconfNs << "\" type=\"subtree\"";
    if (!request->child_count) {
        out << "/>\n";
        return;
    }
    out << ">\n";
    std::string text;
    Printer p{nullptr, true, text, out};
    for (uint32_t i = 0; i < request->child_count; ++i) {
        const vorm_yfw_datatree *top = &request->children[i];
        print_node(p, top, kNetconfNs, yfw_list_step(YFW_LIST_ROOT, top->tag), 1, true, false);
    }
    send(p, true);
    out << "</filter>\n";
}
