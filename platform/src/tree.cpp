// Data trees: nodes in contiguous children arrays, strings in chunks of the
// tree's own, and per node the state of the lists below it (current entry, key indexes).
//
// Memory may run out at any allocation. Each change is made so that a
// failed allocation leaves the tree as whole as before: texts are kept
// before the node that names them is made, and a key index is either
// complete or gone, to be built again when next asked for.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "internal.h"

namespace {

constexpr uint32_t kFirstCapacity = 4;
// A tree's first string chunk is small, and each next one twice the one
// before up to the largest: most trees of an edit hold a few dozen strings,
// a device's holds megabytes.
constexpr size_t kFirstChunk = 1024;
constexpr size_t kLargestChunk = size_t{64} * 1024;
constexpr uint32_t kNoEntry = UINT32_MAX;

// Texts in chunks that never move; nodes point into the chunks. Tags and
// namespaces repeat across thousands of entries and are kept once each;
// values are mostly readings, names and serial numbers of their own, and are
// copied as they come.
class StringPool {
  public:
    const char *intern(std::string_view text) {
        if (text.empty()) return kept_once(text);
        std::string_view &recent = recent_[slot(text)];
        if (recent == text) return recent.data();
        const char *kept = kept_once(text);
        recent = std::string_view(kept, text.size());
        return kept;
    }

    const char *copy(std::string_view text) {
        char *kept = allocate(text.size() + 1);
        std::memcpy(kept, text.data(), text.size());
        kept[text.size()] = '\0';
        return kept;
    }

  private:
    const char *kept_once(std::string_view text) {
        auto known = known_.find(text);
        if (known != known_.end()) return known->data();
        const char *kept = copy(text);
        yfw_internal::allocating();
        known_.insert(std::string_view(kept, text.size()));
        return kept;
    }

    // A tree holds a few dozen tags and namespaces, asked for over and over
    // as entries are added: a small table of the texts last asked for, by
    // length and four of their letters, answers most without hashing them.
    static constexpr size_t kRecent = 256;
    static size_t slot(std::string_view text) {
        auto letter = [&](size_t at) { return static_cast<size_t>(text[at]) & 0xff; };
        size_t mixed = text.size() | letter(0) << 8 | letter(text.size() / 2) << 16 |
                       letter(text.size() - 1) << 24 | letter(text.size() * 3 / 4) << 32;
        return (mixed * 0x9e3779b97f4a7c15u) >> 56;
    }

    char *allocate(size_t size) {
        if (size > room_) {
            next_chunk_ = chunks_.empty() ? kFirstChunk : std::min(next_chunk_ * 2, kLargestChunk);
            size_t chunk = std::max(size, next_chunk_);
            yfw_internal::allocating();
            chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunk));
            next_ = chunks_.back().get();
            room_ = chunk;
        }
        char *at = next_;
        next_ += size;
        room_ -= size;
        return at;
    }

    std::vector<std::unique_ptr<char[]>> chunks_;
    char *next_ = nullptr;
    size_t room_ = 0;
    size_t next_chunk_ = 0;
    std::unordered_set<std::string_view> known_;
    std::array<std::string_view, kRecent> recent_{};
};

// Entry positions by key value; positions outlive moves of the array.
using KeyIndex = std::unordered_multimap<std::string_view, uint32_t>;

// Rows looked up by tag, one after the other: a node holds one list or a few,
// and a list has one key or two, where hashing the tag costs more than
// comparing it.
template <typename Row>
using ByTag = std::vector<std::pair<std::string_view, Row>>;

template <typename Rows>
auto row_of(Rows &rows, std::string_view tag) -> decltype(&rows.front().second) {
    for (auto &[known, row] : rows)
        if (known == tag) return &row;
    return nullptr;
}

struct ListRecord {
    uint32_t current = kNoEntry;
    uint32_t for_all = kNoEntry;  // the entry without keys, when one is named
    ByTag<KeyIndex> keys;         // by key leaf tag
};

}  // namespace

struct yfw_node_index {
    ByTag<ListRecord> lists;  // by list tag
};

struct yfw_tree {
    vorm_yfw_datatree root{};
    StringPool strings;
    // Tags of the key leaves that some list below indexes: only a change of
    // such a leaf's value has an index to follow.
    std::vector<const char *> indexed_keys;
    yfw_internal::WalkMemory walk_memory;
};

namespace {

uintptr_t address(const void *p) { return reinterpret_cast<uintptr_t>(p); }

const char *intern(yfw_tree *tree, const char *text) {
    return text ? tree->strings.intern(text) : nullptr;
}

// Each children array is allocated behind a header naming the node that owns
// it: a node's parent is the owner of the array that the node's position
// leads back to.
struct ArrayHeader {
    vorm_yfw_datatree *owner;
    vorm_yfw_datatree *first;  // the array it heads; keeps the nodes aligned
};

ArrayHeader *header_of(const vorm_yfw_datatree *first) {
    return reinterpret_cast<ArrayHeader *>(const_cast<vorm_yfw_datatree *>(first)) - 1;
}

void release(vorm_yfw_datatree *node) {
    for (uint32_t i = 0; i < node->child_count; ++i) release(&node->children[i]);
    if (node->children) std::free(header_of(node->children));
    ame_named_free(node->identity_ns);
    delete node->index;
}

void rebase_walk_memory(yfw_internal::WalkMemory &memory, const yfw_internal::Move &move) {
    for (yfw_internal::WalkWay &way : memory.ways) {
        yfw_internal::rebase(way.from, move);
        for (uint32_t i = 0; i < way.depth; ++i) yfw_internal::rebase(way.nodes[i], move);
    }
}

void forget_every_way(yfw_internal::WalkMemory &memory) {
    for (yfw_internal::WalkWay &way : memory.ways) {
        way.from = nullptr;
        way.depth = 0;
    }
}

// A walk that went through holder now leads to another entry below it.
void forget_below(yfw_internal::WalkMemory &memory, const vorm_yfw_datatree *holder) {
    for (yfw_internal::WalkWay &way : memory.ways) {
        if (holder == way.from) way.depth = 0;
        for (uint32_t i = 0; i < way.depth; ++i)
            if (way.nodes[i] == holder) way.depth = i + 1;
    }
}

// Gives parent's array room for capacity children. When it moves, the arrays
// of the moved nodes are told their owners' new places, and so are the
// sessions.
void resize_children(vorm_yfw_datatree *parent, uint32_t capacity) {
    uintptr_t old_begin = address(parent->children);
    void *block = parent->children ? header_of(parent->children) : nullptr;
    yfw_internal::allocating();
    auto *header = static_cast<ArrayHeader *>(
        std::realloc(block, sizeof(ArrayHeader) + capacity * sizeof(vorm_yfw_datatree)));
    if (!header) throw std::bad_alloc();
    auto *moved = reinterpret_cast<vorm_yfw_datatree *>(header + 1);
    *header = {parent, moved};
    parent->children = moved;
    parent->child_capacity = capacity;
    // Without an array before there are no nodes to follow.
    uint32_t kept = block ? parent->child_count : 0;
    if (address(moved) == old_begin || !kept) return;
    for (uint32_t i = 0; i < kept; ++i)
        if (moved[i].children) header_of(moved[i].children)->owner = &moved[i];
    yfw_internal::Move move{old_begin, old_begin + kept * sizeof(vorm_yfw_datatree), moved};
    rebase_walk_memory(parent->tree->walk_memory, move);
    yfw_internal::nodes_moved(move);
}

// Geometrically, so that adding children one by one costs a constant each.
void grow_children(vorm_yfw_datatree *parent) {
    resize_children(parent, parent->child_capacity ? parent->child_capacity * 2 : kFirstCapacity);
}

uint32_t position(const vorm_yfw_datatree *parent, const vorm_yfw_datatree *child) {
    return static_cast<uint32_t>(child - parent->children);
}

ListRecord *find_record(const vorm_yfw_datatree *parent, std::string_view tag) {
    return parent->index ? row_of(parent->index->lists, tag) : nullptr;
}

ListRecord &record(vorm_yfw_datatree *parent, std::string_view tag) {
    if (ListRecord *known = find_record(parent, tag)) return *known;
    std::string_view kept = parent->tree->strings.intern(tag);
    yfw_internal::allocating();
    if (!parent->index) parent->index = new yfw_node_index;
    return parent->index->lists.emplace_back(kept, ListRecord{}).second;
}

// The index of one key of a list, built from the entries when first asked for
// and kept right by every later change of a key value. The key's tag is
// known to be indexed before the index stands, so that no change escapes it.
KeyIndex &key_index(vorm_yfw_datatree *parent, ListRecord &list, std::string_view tag,
                    std::string_view key) {
    if (KeyIndex *known = row_of(list.keys, key)) return *known;
    const char *kept = parent->tree->strings.intern(key);
    std::vector<const char *> &indexed = parent->tree->indexed_keys;
    if (std::find(indexed.begin(), indexed.end(), kept) == indexed.end()) indexed.push_back(kept);
    yfw_internal::allocating();
    KeyIndex index;
    for (uint32_t i = 0; i < parent->child_count; ++i) {
        if (!yfw_internal::tag_is(parent->children[i], tag)) continue;
        const vorm_yfw_datatree *leaf = yfw_internal::find_child(&parent->children[i], key);
        if (leaf && leaf->value) index.emplace(leaf->value, i);
    }
    return list.keys.emplace_back(kept, std::move(index)).second;
}

void forget(KeyIndex &index, std::string_view value, uint32_t entry) {
    auto [first, last] = index.equal_range(value);
    auto found =
        std::find_if(first, last, [entry](const auto &row) { return row.second == entry; });
    if (found != last) index.erase(found);
}

// Follows a leaf's new value into the key index of the list its entry is in.
void reindex(const vorm_yfw_datatree *leaf, const char *old_value) {
    const std::vector<const char *> &indexed = leaf->tree->indexed_keys;
    if (std::find(indexed.begin(), indexed.end(), leaf->tag) == indexed.end()) return;
    vorm_yfw_datatree *entry = yfw_internal::parent_of(leaf);
    vorm_yfw_datatree *holder = entry ? yfw_internal::parent_of(entry) : nullptr;
    ListRecord *list = holder && entry->tag ? find_record(holder, entry->tag) : nullptr;
    if (!list || !leaf->tag) return;
    KeyIndex *index = row_of(list->keys, leaf->tag);
    if (!index) return;
    uint32_t at = position(holder, entry);
    if (old_value) forget(*index, old_value, at);
    if (!leaf->value) return;
    try {
        yfw_internal::allocating();
        index->emplace(leaf->value, at);
    } catch (const std::bad_alloc &) {
        // Without the entry the index would miss it: it goes, and is built
        // again from the entries when next asked for.
        list->keys.erase(std::find_if(list->keys.begin(), list->keys.end(),
                                      [index](const auto &row) { return &row.second == index; }));
        throw;
    }
}

const char *key_value(const vorm_yfw_datatree &entry, std::string_view key) {
    const vorm_yfw_datatree *leaf = yfw_internal::find_child(&entry, key);
    return leaf ? leaf->value : nullptr;
}

bool keyed_alike(const vorm_yfw_datatree &a, const vorm_yfw_datatree &b, const char *const *keys) {
    for (; *keys; ++keys) {
        const char *mine = key_value(a, *keys);
        const char *theirs = key_value(b, *keys);
        if (mine != theirs && (!mine || !theirs || std::strcmp(mine, theirs) != 0)) return false;
    }
    return true;
}

// Lists shorter than this are searched entry by entry until an index of
// theirs is there: the inner lists of a new entry hold a few entries each,
// where building an index costs more than it saves.
constexpr uint32_t kShortList = 8;

bool search_in_place(const vorm_yfw_datatree *parent, std::string_view tag, std::string_view key) {
    if (parent->child_count >= kShortList) return false;
    const ListRecord *list = find_record(parent, tag);
    return !list || !row_of(list->keys, key);
}

// What a list knows of its entries' places once the child at gone is out.
void close_gap(ListRecord &list, uint32_t gone) {
    auto follow = [gone](uint32_t &at) {
        if (at == gone)
            at = kNoEntry;
        else if (at != kNoEntry && at > gone)
            --at;
    };
    follow(list.current);
    follow(list.for_all);
    for (auto &[key, index] : list.keys)
        for (auto row = index.begin(); row != index.end();) {
            if (row->second == gone) {
                row = index.erase(row);
                continue;
            }
            follow(row->second);
            ++row;
        }
}

}  // namespace

namespace yfw_internal {

namespace {

uint32_t allocations_made = 0;
uint32_t failing_allocation = 0;
uint32_t allocations_failed = 0;

}  // namespace

void allocating() {
    ++allocations_made;
    if (failing_allocation != allocations_made) return;
    failing_allocation = 0;
    throw std::bad_alloc();
}

void allocation_failed() { ++allocations_failed; }

WalkMemory &walk_memory(yfw_tree *tree) { return tree->walk_memory; }

vorm_yfw_datatree *append_child(vorm_yfw_datatree *parent, std::string_view tag, const char *ns) {
    // A node handed in with a count of children but no array has none that
    // can be reached: its first child starts an array of its own.
    if (!parent->children) parent->child_count = parent->child_capacity = 0;
    // Entries of a list follow each other with one tag, and a child mostly
    // has its parent's namespace: both are tried before the pool.
    const vorm_yfw_datatree *before =
        parent->child_count ? &parent->children[parent->child_count - 1] : nullptr;
    const char *kept_tag = nullptr;
    if (tag.empty())
        kept_tag = nullptr;
    else if (before && tag_is(*before, tag))
        kept_tag = before->tag;
    else
        kept_tag = parent->tree->strings.intern(tag);
    bool parents_ns = ns && parent->ns && std::strcmp(ns, parent->ns) == 0;
    const char *kept_ns = parents_ns ? parent->ns : intern(parent->tree, ns);
    if (parent->child_count == parent->child_capacity) grow_children(parent);
    vorm_yfw_datatree *child = &parent->children[parent->child_count];
    *child = vorm_yfw_datatree{};
    child->tree = parent->tree;
    child->position = parent->child_count++;
    child->tag = kept_tag;
    child->ns = kept_ns;
    parent->flags |= YFW_F_HAS_CHILDREN;
    return child;
}

vorm_yfw_datatree *find_child(const vorm_yfw_datatree *node, std::string_view tag) {
    if (!(node->flags & YFW_F_HAS_CHILDREN) || !node->children) return nullptr;
    for (uint32_t i = 0; i < node->child_count; ++i)
        if (tag_is(node->children[i], tag)) return &node->children[i];
    return nullptr;
}

vorm_yfw_datatree *parent_of(const vorm_yfw_datatree *node) {
    if (!node->tree || is_root(node)) return nullptr;
    const vorm_yfw_datatree *first = node - node->position;
    const ArrayHeader *header = header_of(first);
    bool inside = header->first == first && header->owner && header->owner->children == first &&
                  node->position < header->owner->child_count;
    return inside ? header->owner : nullptr;
}

bool is_root(const vorm_yfw_datatree *node) { return node->tree && node == &node->tree->root; }

std::string schema_path_of(const vorm_yfw_datatree *node) {
    std::vector<std::string_view> tags;
    for (const vorm_yfw_datatree *at = node; at && !is_root(at); at = parent_of(at))
        tags.push_back(local_name(at->tag ? at->tag : ""));
    std::string path;
    for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) path.append("/").append(*tag);
    return path;
}

vorm_yfw_datatree *current_entry(vorm_yfw_datatree *parent, std::string_view tag) {
    const ListRecord *list = find_record(parent, tag);
    if (!list || list->current >= parent->child_count) return nullptr;
    vorm_yfw_datatree *entry = &parent->children[list->current];
    return tag_is(*entry, tag) ? entry : nullptr;
}

void make_current(vorm_yfw_datatree *parent, const vorm_yfw_datatree *entry) {
    uint32_t &current = record(parent, entry->tag).current;
    uint32_t now = position(parent, entry);
    if (current != now) forget_below(parent->tree->walk_memory, parent);
    current = now;
}

vorm_yfw_datatree *entry_for_all(vorm_yfw_datatree *parent, std::string_view tag) {
    const ListRecord *list = find_record(parent, tag);
    if (!list || list->for_all >= parent->child_count) return nullptr;
    return &parent->children[list->for_all];
}

void set_entry_for_all(vorm_yfw_datatree *parent, const vorm_yfw_datatree *entry) {
    record(parent, entry->tag).for_all = position(parent, entry);
}

void take_out(vorm_yfw_datatree *parent, vorm_yfw_datatree *child) {
    uint32_t gone = position(parent, child);
    release(child);
    uintptr_t begin = address(child + 1);
    uintptr_t end = address(parent->children + parent->child_count);
    std::memmove(static_cast<void *>(child), child + 1, end - begin);
    --parent->child_count;
    for (uint32_t i = gone; i < parent->child_count; ++i) {
        vorm_yfw_datatree &moved = parent->children[i];
        moved.position = i;
        if (moved.children) header_of(moved.children)->owner = &moved;
    }
    if (parent->index)
        for (auto &[tag, list] : parent->index->lists) close_gap(list, gone);
    forget_every_way(parent->tree->walk_memory);
    if (begin != end) nodes_moved(Move{begin, end, child});
    if (!parent->child_count) parent->flags &= ~YFW_F_HAS_CHILDREN;
}

vorm_yfw_datatree *entry_by_key(vorm_yfw_datatree *parent, std::string_view tag,
                                std::string_view key, std::string_view value) {
    if (search_in_place(parent, tag, key)) {
        for (uint32_t i = 0; i < parent->child_count; ++i) {
            vorm_yfw_datatree &entry = parent->children[i];
            const char *held = tag_is(entry, tag) ? key_value(entry, key) : nullptr;
            if (held && held == value) return &entry;
        }
        return nullptr;
    }
    ListRecord &list = record(parent, tag);
    auto [first, last] = key_index(parent, list, tag, key).equal_range(value);
    uint32_t best = kNoEntry;
    for (auto row = first; row != last; ++row) best = std::min(best, row->second);
    return best == kNoEntry ? nullptr : &parent->children[best];
}

vorm_yfw_datatree *entry_keyed_like(vorm_yfw_datatree *parent, const vorm_yfw_datatree *like,
                                    const char *const *keys) {
    if (!like->tag) return nullptr;
    // The last key tells entries apart best: a first one is often a mode
    // that many entries share, as `active` of interface configurations.
    const char *indexed = nullptr;
    for (const char *const *key = keys; *key; ++key)
        if (key_value(*like, *key)) indexed = *key;
    if (!indexed || search_in_place(parent, like->tag, indexed)) {
        for (uint32_t i = 0; i < parent->child_count; ++i)
            if (tag_is(parent->children[i], like->tag) &&
                keyed_alike(parent->children[i], *like, keys))
                return &parent->children[i];
        return nullptr;
    }
    ListRecord &list = record(parent, like->tag);
    KeyIndex &index = key_index(parent, list, like->tag, indexed);
    auto [first, last] = index.equal_range(key_value(*like, indexed));
    uint32_t best = kNoEntry;
    for (auto row = first; row != last; ++row)
        if (row->second < best && keyed_alike(parent->children[row->second], *like, keys))
            best = row->second;
    return best == kNoEntry ? nullptr : &parent->children[best];
}

}  // namespace yfw_internal

yfw_tree *yfw_tree_new(void) {
    auto *tree = new yfw_tree;
    tree->root.tree = tree;
    return tree;
}

void yfw_internal::empty_tree(yfw_tree *tree) {
    release(&tree->root);
    tree->root = vorm_yfw_datatree{};
    tree->root.tree = tree;
    forget_every_way(tree->walk_memory);
}

void yfw_tree_free(yfw_tree *tree) {
    if (!tree) return;
    release(&tree->root);
    delete tree;
}

vorm_yfw_datatree *yfw_tree_root(yfw_tree *tree) { return tree ? &tree->root : nullptr; }

yfw_tree *yfw_tree_of(const vorm_yfw_datatree *node) { return node ? node->tree : nullptr; }

vorm_yfw_datatree *yfw_node_add_child(vorm_yfw_datatree *parent, const char *tag, const char *ns) {
    if (!parent || !parent->tree) return nullptr;
    return yfw_internal::unless_out_of_memory<vorm_yfw_datatree *>(
        nullptr, [&] { return yfw_internal::append_child(parent, tag ? tag : "", ns); });
}

void yfw_node_reserve_children(vorm_yfw_datatree *parent, uint32_t count) {
    if (!parent || !parent->tree || count <= parent->child_capacity) return;
    yfw_internal::unless_out_of_memory([&] { resize_children(parent, count); });
}

void yfw_node_set_value(vorm_yfw_datatree *node, const char *value) {
    if (!node || !node->tree) return;
    yfw_internal::unless_out_of_memory([&] { yfw_internal::set_value(node, value); });
}

void yfw_internal::set_value(vorm_yfw_datatree *node, const char *value) {
    const char *old_value = node->value;
    bool valued = value && *value;
    node->value = valued ? node->tree->strings.copy(value) : nullptr;
    if (valued)
        node->flags |= YFW_F_HAS_VALUE;
    else
        node->flags &= ~YFW_F_HAS_VALUE;
    if (node->value != old_value) reindex(node, old_value);
}

void yfw_node_set_op(vorm_yfw_datatree *node, uint32_t op) {
    if (!node) return;
    node->op = op;
    node->flags |= YFW_F_OP_SET;
}

vorm_yfw_datatree *yfw_node_child(const vorm_yfw_datatree *node, const char *tag) {
    return node && tag ? yfw_internal::find_child(node, tag) : nullptr;
}

void yfw_fail_allocation_after(uint32_t n) {
    yfw_internal::failing_allocation = n ? yfw_internal::allocations_made + n : 0;
}

uint32_t yfw_allocations_failed(void) { return yfw_internal::allocations_failed; }
