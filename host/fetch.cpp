// The fetch of a read: what a native request names, taken from the device's
// native trees as whole records.
//
// A container or list entry is brought when the request names it and, for
// an entry, its keys agree; it brings all its own leaves, but containers and
// lists below it only as far as the request names them too. A key that is
// missing or has no value agrees with every entry, except that a history's
// time-line instance asked for without its key is instance 1, so that the
// counters and the statistics of one read cover the same 30 seconds.
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "host.h"

namespace {

using node_set = std::unordered_set<const vorm_yfw_datatree *>;

constexpr std::string_view kTimeLine = "time-line-instance";
constexpr char kFirstInstance[] = "1";

bool same_tag(const vorm_yfw_datatree *a, const vorm_yfw_datatree *b) {
    return a->tag && b->tag && std::strcmp(a->tag, b->tag) == 0;
}

bool is_time_line(const vorm_yfw_datatree *entry) {
    std::string_view tag = entry->tag;
    return tag.size() >= kTimeLine.size() && tag.substr(tag.size() - kTimeLine.size()) == kTimeLine;
}

const char *leaf_value(const vorm_yfw_datatree *entry, const char *key) {
    const vorm_yfw_datatree *leaf = yfw_node_child(entry, key);
    return leaf ? leaf->value : nullptr;
}

bool keys_agree(const vorm_yfw_datatree *asked, const vorm_yfw_datatree *entry,
                const char *const *keys) {
    for (; *keys; ++keys) {
        const char *wanted = leaf_value(asked, *keys);
        if (!wanted && is_time_line(asked)) wanted = kFirstInstance;
        if (!wanted) continue;
        const char *held = leaf_value(entry, *keys);
        if (!held || std::strcmp(held, wanted) != 0) return false;
    }
    return true;
}

// The keys of the list at each node below a request node, or NULL: worked
// out once, as the request is small and the device's lists are long.
using key_table = std::unordered_map<const vorm_yfw_datatree *, const char *const *>;

void list_keys(const vorm_yfw_datatree *asked, const std::string &path, key_table &keys) {
    for (uint32_t i = 0; i < asked->child_count; ++i) {
        const vorm_yfw_datatree *want = &asked->children[i];
        std::string below = child_path(path, want);
        keys[want] = keys_at(below);
        list_keys(want, below, keys);
    }
}

// Marks the device nodes with children that the request names below a
// request node and the device node it matched.
void select(const vorm_yfw_datatree *asked, const vorm_yfw_datatree *held, const key_table &lists,
            node_set &selected) {
    selected.insert(held);
    for (uint32_t i = 0; i < asked->child_count; ++i) {
        const vorm_yfw_datatree *want = &asked->children[i];
        const char *const *keys = lists.find(want)->second;
        for (uint32_t j = 0; j < held->child_count; ++j) {
            const vorm_yfw_datatree *have = &held->children[j];
            if (!have->child_count || !same_tag(want, have)) continue;
            if (keys && !keys_agree(want, have, keys)) continue;
            select(want, have, lists, selected);
        }
    }
}

// Copies the selected device nodes below held, and the leaves of each.
void bring(const vorm_yfw_datatree *held, vorm_yfw_datatree *to, const node_set &selected) {
    for (uint32_t i = 0; i < held->child_count; ++i) {
        const vorm_yfw_datatree *child = &held->children[i];
        bool leaf = child->child_count == 0;
        if (!leaf && !selected.count(child)) continue;
        vorm_yfw_datatree *copy = yfw_node_add_child(to, child->tag, child->ns);
        yfw_node_set_value(copy, child->value);
        if (!leaf) bring(child, copy, selected);
    }
}

bool same_tree(const vorm_yfw_datatree *a, const vorm_yfw_datatree *b) {
    return same_tag(a, b) && a->ns && b->ns && std::strcmp(a->ns, b->ns) == 0;
}

}  // namespace

void fetch(const vorm_yfw_datatree *request, const vorm_yfw_datatree *device,
           vorm_yfw_datatree *result) {
    key_table lists;
    node_set selected;
    for (uint32_t i = 0; i < request->child_count; ++i) {
        const vorm_yfw_datatree *top = &request->children[i];
        list_keys(top, child_path("", top), lists);
        for (uint32_t j = 0; j < device->child_count; ++j)
            if (same_tree(top, &device->children[j]))
                select(top, &device->children[j], lists, selected);
    }
    for (uint32_t j = 0; j < device->child_count; ++j) {
        const vorm_yfw_datatree *top = &device->children[j];
        if (!selected.count(top)) continue;
        vorm_yfw_datatree *copy = yfw_node_add_child(result, top->tag, top->ns);
        bring(top, copy, selected);
    }
}
