// Adding schema paths to trees and finding list entries by key. A walk down a
// path goes through the current entry of every list on it, so that a library
// that adds absolute paths writes below the entries it created or found last.

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "internal.h"

using namespace yfw_internal;

namespace {

uint32_t adds_made = 0;
uint32_t failing_add = 0;

struct journal_entry {
    std::string path;
    std::optional<std::string> value;
};
bool journal_on = false;
std::vector<journal_entry> journal;

void note_add(const char *path, const char *value) {
    if (!journal_on) return;
    journal.push_back({path, value ? std::optional<std::string>(value) : std::nullopt});
}

// Counts one add and tells whether it may go ahead.
bool add_allowed() {
    ++adds_made;
    if (failing_add != adds_made) return true;
    failing_add = 0;
    return false;
}

// How a walk treats what is missing; a fresh entry is asked for on the last word.
enum class Missing { kFail, kCreate, kFreshEntry };

// Where a walk down a path stands: the node and the place of its schema path
// in the list table.
struct Cursor {
    vorm_yfw_datatree *node;
    uint32_t place;
};

vorm_yfw_datatree *enter_list(vorm_yfw_datatree *holder, std::string_view tag, const char *ns,
                              Missing missing) {
    if (missing != Missing::kFreshEntry)
        if (vorm_yfw_datatree *entry = current_entry(holder, tag)) return entry;
    if (missing == Missing::kFail) return nullptr;
    vorm_yfw_datatree *entry = append_child(holder, tag, ns);
    make_current(holder, entry);
    return entry;
}

// Moves one word down; NULL when the node is missing and may not be made.
vorm_yfw_datatree *descend(Cursor &at, std::string_view word, const char *ns, Missing missing) {
    at.place = list_table_step(at.place, word);
    if (list_table_keys(at.place)) return at.node = enter_list(at.node, word, ns, missing);
    vorm_yfw_datatree *child = find_child(at.node, word);
    if (!child && missing != Missing::kFail) child = append_child(at.node, word, ns);
    return at.node = child;
}

// How many bytes two texts share at their start, compared eight at a time.
size_t common_start(std::string_view a, std::string_view b) {
    static_assert(std::endian::native == std::endian::little,
                  "the first differing byte is the lowest");
    size_t size = std::min(a.size(), b.size());
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t left = 0;
        uint64_t right = 0;
        std::memcpy(&left, a.data() + at, sizeof left);
        std::memcpy(&right, b.data() + at, sizeof right);
        if (left != right) return at + static_cast<size_t>(std::countr_zero(left ^ right)) / 8;
    }
    while (at < size && a[at] == b[at]) ++at;
    return at;
}

// The place of a node that one of the tree's last adds started from or went
// through is known without walking up to the root.
uint32_t place_of(vorm_yfw_datatree *node) {
    for (const WalkWay &way : walk_memory(node->tree).ways) {
        if (node == way.from) return way.from_place;
        for (uint32_t i = 0; i < way.depth; ++i)
            if (way.nodes[i] == node) return way.places[i];
    }
    return list_table_place(node);
}

// Whether a remembered word that ends at end is a word of text too, the two
// texts agreeing up to common.
bool ends_word(std::string_view text, uint32_t end, size_t common) {
    return end < common || (end == common && (end == text.size() || text[end] == '/'));
}

// How many of the way's words a path below the way's node walks too. The
// last word is always walked again: the walk down to it tells whether it is
// a key, and a fresh entry is made anew.
uint32_t shared_words(const WalkWay &way, std::string_view text) {
    size_t common = common_start(text, way.text);
    uint32_t shared = 0;
    while (shared < way.depth && ends_word(text, way.ends[shared], common)) ++shared;
    if (shared && !PathWords::any(text.substr(way.ends[shared - 1]))) --shared;
    return shared;
}

// The walk of an add. It starts below the last word that its path shares
// with one of the tree's last adds from the same node, and leaves its own
// way behind for the next adds: in place of the way it resumed, or else of
// the way least recently gone.
class AddWalk {
  public:
    // text is the path below parent as the add spells it.
    AddWalk(vorm_yfw_datatree *parent, std::string_view text) : text_(text) {
        WalkMemory &memory = walk_memory(parent->tree);
        uint32_t shared = 0;
        for (WalkWay &way : memory.ways) {
            uint32_t words = way.from == parent ? shared_words(way, text) : 0;
            if (words > shared || (!shared && (!way_ || way.used < way_->used))) way_ = &way;
            shared = std::max(shared, words);
        }
        if (way_->from != parent) {
            way_->from_place = place_of(parent);
            way_->from = parent;
            way_->depth = 0;
        }
        way_->used = ++memory.adds;
        resume(shared);
    }

    // The words still to walk, the path's last word among them.
    PathWords rest() const { return PathWords(text_.substr(done_)); }

    // Keys of the list that the node reached so far is an entry of.
    const char *const *entry_keys() const { return list_table_keys(at_.place); }

    vorm_yfw_datatree *step(std::string_view word, const char *ns, Missing missing) {
        descend(at_, word, ns, missing);
        if (depth_ < WalkWay::kDepth) {
            way_->ends[depth_] = static_cast<uint32_t>(word.data() + word.size() - text_.data());
            way_->nodes[depth_] = at_.node;
            way_->places[depth_] = at_.place;
            way_->depth = depth_ + 1;
        }
        ++depth_;
        return at_.node;
    }

  private:
    void resume(uint32_t shared) {
        way_->depth = shared;
        way_->text.assign(text_);
        depth_ = shared;
        at_ = shared ? Cursor{way_->nodes[shared - 1], way_->places[shared - 1]}
                     : Cursor{way_->from, way_->from_place};
        done_ = shared ? way_->ends[shared - 1] : 0;
    }

    WalkWay *way_ = nullptr;
    std::string_view text_;
    Cursor at_{};
    uint32_t depth_ = 0;
    size_t done_ = 0;
};

// The path to walk below parent. Below a node other than a root the path
// prefix comes off first, so that an absolute path lands below that node.
std::string_view words_below(yfw_map_ctx *ctx, const vorm_yfw_datatree *parent, const char *path) {
    std::string_view whole = path;
    const yfw_map_internal *internal = internal_of(ctx);
    if (is_root(parent) || !internal || !internal->has_trim_path) return whole;
    PathWords prefix(internal->trim_path.c_str());
    PathWords rest(whole);
    for (std::string_view trim, word; prefix.next(trim);)
        if (!rest.next(word) || word != trim) return whole;
    return rest.rest();
}

// The later add's value and operation hold, but an add without value leaves a
// key's value alone; a leaf written with a value is a write whatever its source.
void write_last(vorm_yfw_datatree *node, const char *value, const vorm_yfw_datatree *source,
                bool key) {
    bool valued = value && *value;
    if (key) node->flags |= YFW_F_KEY;
    if (valued || !key) set_value(node, value);
    bool write = valued && !key;
    node->op = source && !write ? source->op : uint32_t{YFW_OP_NONE};
    if (node->op)
        node->flags |= YFW_F_OP_SET;
    else
        node->flags &= ~YFW_F_OP_SET;
}

// The node that holds the list named by the path's last word, NULL when it
// is missing and may not be made; list is that word.
vorm_yfw_datatree *list_holder(vorm_yfw_datatree *tree, const char *path, const char *ns,
                               Missing missing, std::string_view &list) {
    PathWords words(path);
    words.next(list);
    Cursor at{tree, place_of(tree)};
    for (std::string_view following; words.next(following); list = following)
        if (!descend(at, list, ns, missing)) return nullptr;
    return at.node;
}

bool usable(const yfw_map_ctx *ctx, const vorm_yfw_datatree *node, const char *path) {
    return ctx && node && node->tree && path;
}

}  // namespace

dovex yfw_map_datatree_add_path_flagged(yfw_map_ctx *ctx, vorm_yfw_datatree *parent,
                                        const char *path, const char *ns, const char *value,
                                        const vorm_yfw_datatree *source,
                                        vorm_yfw_datatree **created, int list_entry,
                                        uint32_t /*flags*/) {
    if (!usable(ctx, parent, path)) return DOVEX_INVALID_ARGUMENTS;
    std::string_view text = words_below(ctx, parent, path);
    if (!PathWords::any(text)) return DOVEX_INVALID_ARGUMENTS;
    return unless_out_of_memory(DOVEX_INVALID_ARGUMENTS, [&] {
        note_add(path, value);
        if (!add_allowed()) return DOVEX_INVALID_ARGUMENTS;
        AddWalk walk(parent, text);
        PathWords words = walk.rest();
        std::string_view word;
        words.next(word);
        for (std::string_view following; words.next(following); word = following)
            walk.step(word, ns, Missing::kCreate);
        bool key = is_key(walk.entry_keys(), word);
        vorm_yfw_datatree *node =
            walk.step(word, ns, list_entry ? Missing::kFreshEntry : Missing::kCreate);
        write_last(node, value, source, key);
        if (created) *created = node;
        return DOVEX_OK;
    });
}

dovex yfw_map_search_list(yfw_map_ctx *ctx, vorm_yfw_datatree *tree, vorm_yfw_datatree **found,
                          const char *path, const char *key_value, const char *key_name,
                          const char *ns) {
    if (!usable(ctx, tree, path) || !found || !key_name || !PathWords::any(path))
        return DOVEX_INVALID_ARGUMENTS;
    // Finding an entry may build the list's key index.
    return unless_out_of_memory(DOVEX_INVALID_ARGUMENTS, [&] {
        std::string_view list;
        vorm_yfw_datatree *holder = list_holder(tree, path, ns, Missing::kFail, list);
        vorm_yfw_datatree *entry =
            holder && key_value ? entry_by_key(holder, list, key_name, key_value) : nullptr;
        if (!entry) return DOVEX_LIST_KEY_ERROR;
        make_current(holder, entry);
        *found = entry;
        return DOVEX_OK;
    });
}

dovex yfw_map_search_or_add_list(yfw_map_ctx *ctx, vorm_yfw_datatree *tree,
                                 vorm_yfw_datatree **found, const char *path, const char *key_value,
                                 const char *key_name, const char *ns) {
    dovex status = yfw_map_search_list(ctx, tree, found, path, key_value, key_name, ns);
    if (status != DOVEX_LIST_KEY_ERROR) return status;
    return unless_out_of_memory(DOVEX_INVALID_ARGUMENTS, [&] {
        note_add(path, key_value);
        if (!add_allowed()) return DOVEX_INVALID_ARGUMENTS;
        std::string_view list;
        vorm_yfw_datatree *holder = list_holder(tree, path, ns, Missing::kCreate, list);
        vorm_yfw_datatree *entry = append_child(holder, list, ns);
        make_current(holder, entry);
        vorm_yfw_datatree *key = append_child(entry, key_name, ns);
        key->flags |= YFW_F_KEY;
        set_value(key, key_value);
        *found = entry;
        return DOVEX_OK;
    });
}

void yfw_map_copy_trim_path_list_ctx(yfw_map_ctx *ctx, const char *path) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal) return;
    unless_out_of_memory([&] {
        internal->trim_path = path ? path : "";
        internal->has_trim_path = path != nullptr;
    });
}

void yfw_map_free_trim_path_list_ctx(yfw_map_ctx *ctx) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal) return;
    internal->has_trim_path = false;
    internal->trim_path.clear();
}

void yfw_fail_add_after(uint32_t n) { failing_add = n ? adds_made + n : 0; }

uint32_t yfw_adds_made(void) { return adds_made; }

void yfw_add_journal(int on) {
    journal_on = on != 0;
    if (!journal_on) journal.clear();
}

uint32_t yfw_add_journal_count(void) { return static_cast<uint32_t>(journal.size()); }

const char *yfw_add_journal_path(uint32_t i) {
    return i < journal.size() ? journal[i].path.c_str() : nullptr;
}

const char *yfw_add_journal_value(uint32_t i) {
    return i < journal.size() && journal[i].value ? journal[i].value->c_str() : nullptr;
}
