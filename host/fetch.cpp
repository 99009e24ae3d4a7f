// The fetch of a read: what a native request names, taken from the device's
// native trees as whole records.
//
// A container or list entry is brought when the request names it and, for
// an entry, its keys agree; it brings all its own leaves, but containers and
// lists below it only as far as the request names them too. A key that is
// missing or has no value agrees with every entry, except that a history's
// time-line instance asked for without its key is instance 1, so that the
// counters and the statistics of one read cover the same 30 seconds.
//
// The fetch goes down the device once, in its order. Each device container
// finds the request nodes that name it by tag and key value, among the
// children of the request nodes that named its parent: a request naming
// thousands of entries costs one look-up an entry, not a try of each.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host.h"

namespace {

using node = vorm_yfw_datatree;

constexpr std::string_view kTimeLine = "time-line-instance";
constexpr char kFirstInstance[] = "1";

bool is_time_line(const node *entry) {
    std::string_view tag = entry->tag;
    return tag.size() >= kTimeLine.size() && tag.substr(tag.size() - kTimeLine.size()) == kTimeLine;
}

const char *leaf_value(const node *entry, const char *key) {
    const node *leaf = yfw_node_child(entry, key);
    return leaf ? leaf->value : nullptr;
}

// The key value that a request entry asks for, if any.
const char *wanted_value(const node *asked, const char *key) {
    const char *wanted = leaf_value(asked, key);
    return !wanted && is_time_line(asked) ? kFirstInstance : wanted;
}

// Whether two request nodes name the same device data: the fetch reads of a
// request node only its tag and its values, and those of the nodes below.
bool same_request(const node *a, const node *b) {
    if (std::strcmp(a->tag, b->tag) != 0 || (a->value == nullptr) != (b->value == nullptr) ||
        (a->value && std::strcmp(a->value, b->value) != 0) || a->child_count != b->child_count)
        return false;
    for (uint32_t i = 0; i < a->child_count; ++i)
        if (!a->children[i].tag || !b->children[i].tag ||
            !same_request(&a->children[i], &b->children[i]))
            return false;
    return true;
}

// The keys of a list that a request entry gives values for, one bit a key,
// and those values: the device entries it names are those whose values of
// these keys are the same.
using key_set = uint32_t;

// The look-up text of the values of the keys in set: the set, then each
// value ended by a NUL, which no value holds. False when one has none.
template <typename ValueOf>
bool key_text(const char *const *keys, key_set set, ValueOf value_of, std::string &text) {
    text.assign(1, static_cast<char>(set));
    for (size_t k = 0; keys && keys[k]; ++k) {
        if (!(set & (1u << k))) continue;
        const char *value = value_of(keys[k]);
        if (!value) return false;
        text.append(value).push_back('\0');
    }
    return true;
}

// The children of one request node that carry one tag, by the keys they give
// values for and those values; a container has no keys, and all its request
// nodes give none.
//
// A native request repeats itself: each component of a client's request
// maps into one of its own, and those are joined by key, so a request that
// names thousands of components holds thousands of equal entries, many
// without keys. One of each is kept, or every device entry would be named
// by each of them.
struct Named {
    const char *const *keys = nullptr;  // of the list, or NULL for a container
    std::vector<key_set> sets;          // the sets of keys that some entry gives
    std::unordered_multimap<std::string, const node *> by_keys;

    void add(const node *want, std::string &text) {
        key_set set = 0;
        for (size_t k = 0; keys && keys[k]; ++k)
            if (wanted_value(want, keys[k])) set |= 1u << k;
        key_text(
            keys, set, [want](const char *key) { return wanted_value(want, key); }, text);
        auto [row, last] = by_keys.equal_range(text);
        for (; row != last; ++row)
            if (same_request(row->second, want)) return;
        by_keys.emplace(text, want);
        if (std::find(sets.begin(), sets.end(), set) == sets.end()) sets.push_back(set);
    }
};
using named_by_tag = std::unordered_map<std::string_view, Named>;

named_by_tag group_children(const node *asked, yfw_list_place place, std::string &text) {
    named_by_tag groups;
    for (uint32_t i = 0; i < asked->child_count; ++i) {
        const node *want = &asked->children[i];
        if (!want->tag) continue;
        auto [at, added] = groups.try_emplace(want->tag);
        if (added) at->second.keys = yfw_list_place_keys(yfw_list_step(place, want->tag));
        at->second.add(want, text);
    }
    return groups;
}

// The value that a device entry holds for a key: that of its first child of
// the key's tag, as the reader gives a tree node its value. scope stands
// within the entry's parent.
const char *held_value(pugi::xml_node entry, const char *key, xml_scope &scope,
                       std::string &joined) {
    for (pugi::xml_node leaf = entry.first_child(); leaf; leaf = leaf.next_sibling()) {
        if (leaf.type() != pugi::node_element || std::strcmp(xml_local_name(leaf), key) != 0)
            continue;
        if (xml_has_elements(leaf)) return nullptr;
        size_t outside = xml_enter(scope, entry);
        xml_enter(scope, leaf);
        const char *value = xml_value(leaf, scope, joined);
        scope.leave(outside);
        return *value ? value : nullptr;
    }
    return nullptr;
}

// What the fetch carries down the device: for each request node met, its
// children grouped, worked out once; and, as stacks that each device node
// grows and gives back, the request nodes that named the device nodes being
// brought and the containers of each that are brought.
struct Fetch {
    std::unordered_map<const node *, named_by_tag> groups;
    std::vector<const node *> named;
    struct Brought {
        pugi::xml_node held;
        size_t first_named;
        size_t named_count;
    };
    std::vector<Brought> brought;
    xml_scope scope;     // where the walk down the device stands
    std::string text;    // a look-up text, kept for its room
    std::string joined;  // the text of a device leaf in pieces, likewise
};

// The request nodes, in a range of f.named, that named a device node.
struct Range {
    size_t first;
    size_t count;
};

const named_by_tag &groups_of(Fetch &f, const node *asked, yfw_list_place place) {
    auto found = f.groups.find(asked);
    if (found != f.groups.end()) return found->second;
    return f.groups.emplace(asked, group_children(asked, place, f.text)).first->second;
}

// Pushes onto f.named the children of the request nodes that named the
// device node at place that name held, one of its children.
Range name(Fetch &f, Range asked, yfw_list_place place, pugi::xml_node held) {
    size_t first = f.named.size();
    auto value_of = [&f, held](const char *key) {
        return held_value(held, key, f.scope, f.joined);
    };
    for (size_t a = asked.first; a < asked.first + asked.count; ++a) {
        const named_by_tag &groups = groups_of(f, f.named[a], place);
        auto group = groups.find(xml_local_name(held));
        if (group == groups.end()) continue;
        const Named &named = group->second;
        for (key_set set : named.sets) {
            if (!key_text(named.keys, set, value_of, f.text)) continue;
            auto [row, last] = named.by_keys.equal_range(f.text);
            for (; row != last; ++row) f.named.push_back(row->second);
        }
    }
    return {first, f.named.size() - first};
}

bool is_element(pugi::xml_node e) { return e.type() == pugi::node_element; }

// Copies to to the leaves of held, the device element at place in the list
// table within which f.scope stands and which the request nodes in asked
// named, and the containers below it that they name; false when a node could
// not be made.
bool bring(Fetch &f, Range asked, pugi::xml_node held, yfw_list_place place, node *to) {
    size_t named_before = f.named.size();
    size_t first_brought = f.brought.size();
    uint32_t copies = 0;
    for (pugi::xml_node child = held.first_child(); child; child = child.next_sibling()) {
        if (!is_element(child)) continue;
        Range named{0, 0};
        bool leaf = !xml_has_elements(child);
        if (!leaf) named = name(f, asked, place, child);
        if (named.count) f.brought.push_back({child, named.first, named.count});
        if (leaf || named.count) ++copies;
    }
    // Each array gets its size once: most of a device is brought, and arrays
    // grown by doubling would stand a third empty.
    yfw_node_reserve_children(to, copies);
    size_t next = first_brought;
    for (pugi::xml_node child = held.first_child(); child; child = child.next_sibling()) {
        if (!is_element(child)) continue;
        bool leaf = !xml_has_elements(child);
        if (!leaf && (next == f.brought.size() || f.brought[next].held != child)) continue;
        size_t outside = xml_enter(f.scope, child);
        node *copy =
            yfw_node_add_child(to, xml_local_name(child), xml_element_namespace(child, f.scope));
        if (!copy) return false;
        if (leaf) {
            yfw_node_set_value(copy, xml_value(child, f.scope, f.joined));
        } else {
            Fetch::Brought b = f.brought[next++];
            if (!bring(f, {b.first_named, b.named_count}, child, yfw_list_step(place, copy->tag),
                       copy))
                return false;
        }
        f.scope.leave(outside);
    }
    f.brought.resize(first_brought);
    f.named.resize(named_before);
    return true;
}

bool same_tree(const node *asked, const char *tag, const char *ns) {
    return asked->tag && std::strcmp(asked->tag, tag) == 0 && asked->ns && ns &&
           std::strcmp(asked->ns, ns) == 0;
}

}  // namespace

bool fetch(const vorm_yfw_datatree *request, const xml_input &device, vorm_yfw_datatree *result) {
    Fetch f;
    pugi::xml_node root = device.doc.document_element();
    f.scope = xml_scope_within(root);
    for (pugi::xml_node top = root.first_child(); top; top = top.next_sibling()) {
        if (!is_element(top) || std::strcmp(top.name(), kInterfaceIndex) == 0) continue;
        size_t outside = xml_enter(f.scope, top);
        const char *ns = xml_element_namespace(top, f.scope);
        const char *tag = xml_local_name(top);
        for (uint32_t i = 0; i < request->child_count; ++i)
            if (same_tree(&request->children[i], tag, ns)) f.named.push_back(&request->children[i]);
        if (!f.named.empty()) {
            node *copy = yfw_node_add_child(result, tag, ns);
            if (!copy ||
                !bring(f, {0, f.named.size()}, top, yfw_list_step(YFW_LIST_ROOT, tag), copy))
                return false;
            f.named.clear();
        }
        f.scope.leave(outside);
    }
    return true;
}
