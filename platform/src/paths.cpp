// Adding schema paths to trees and finding list entries by key. A walk down a
// path goes through the current entry of every list on it, so that a library
// that adds absolute paths writes below the entries it created or found last.

#include <algorithm>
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

// Where a walk down a path stands: the node, the place of its schema path in
// the list table, and the keys of the list that the node is an entry of.
struct Cursor {
    vorm_yfw_datatree *node;
    uint32_t place;
    const char *const *entry_keys;
};

Cursor cursor_at(vorm_yfw_datatree *node) {
    if (is_root(node)) return {node, kListTableRoot, list_table_keys(kListTableRoot)};
    std::string schema = schema_path_of(node);
    uint32_t place = kListTableRoot;
    for (std::string_view word : path_words(schema.c_str())) place = list_table_step(place, word);
    return {node, place, list_table_keys(place)};
}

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
vorm_yfw_datatree *step(Cursor &at, std::string_view word, const char *ns, Missing missing) {
    at.place = list_table_step(at.place, word);
    at.entry_keys = list_table_keys(at.place);
    if (at.entry_keys) return at.node = enter_list(at.node, word, ns, missing);
    vorm_yfw_datatree *child = find_child(at.node, word);
    if (!child && missing != Missing::kFail) child = append_child(at.node, word, ns);
    return at.node = child;
}

// The words to walk below parent. Below a node other than a root the path
// prefix comes off first, so that an absolute path lands below that node.
std::vector<std::string_view> words_below(yfw_map_ctx *ctx, const vorm_yfw_datatree *parent,
                                          const char *path) {
    std::vector<std::string_view> words = path_words(path);
    const yfw_map_internal *internal = internal_of(ctx);
    if (is_root(parent) || !internal || !internal->has_trim_path) return words;
    std::vector<std::string_view> prefix = path_words(internal->trim_path.c_str());
    if (prefix.size() <= words.size() && std::equal(prefix.begin(), prefix.end(), words.begin()))
        words.erase(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(prefix.size()));
    return words;
}

// The later add's value and operation hold, but an add without value leaves a
// key's value alone; a leaf written with a value is a write whatever its source.
void write_last(vorm_yfw_datatree *node, const char *value, const vorm_yfw_datatree *source,
                bool key) {
    bool valued = value && *value;
    if (key) node->flags |= YFW_F_KEY;
    if (valued || !key) yfw_node_set_value(node, value);
    bool write = valued && !key;
    node->op = source && !write ? source->op : uint32_t{YFW_OP_NONE};
    if (node->op)
        node->flags |= YFW_F_OP_SET;
    else
        node->flags &= ~YFW_F_OP_SET;
}

// The node that holds the list named by the last word.
vorm_yfw_datatree *list_holder(vorm_yfw_datatree *tree, const std::vector<std::string_view> &words,
                               const char *ns, Missing missing) {
    Cursor at = cursor_at(tree);
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (!step(at, words[i], ns, missing)) return nullptr;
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
    std::vector<std::string_view> words = words_below(ctx, parent, path);
    if (words.empty()) return DOVEX_INVALID_ARGUMENTS;
    note_add(path, value);
    if (!add_allowed()) return DOVEX_INVALID_ARGUMENTS;
    Cursor at = cursor_at(parent);
    for (size_t i = 0; i + 1 < words.size(); ++i) step(at, words[i], ns, Missing::kCreate);
    bool key = is_key(at.entry_keys, words.back());
    Missing last = list_entry ? Missing::kFreshEntry : Missing::kCreate;
    vorm_yfw_datatree *node = step(at, words.back(), ns, last);
    write_last(node, value, source, key);
    if (created) *created = node;
    return DOVEX_OK;
}

dovex yfw_map_search_list(yfw_map_ctx *ctx, vorm_yfw_datatree *tree, vorm_yfw_datatree **found,
                          const char *path, const char *key_value, const char *key_name,
                          const char *ns) {
    if (!usable(ctx, tree, path) || !found || !key_name) return DOVEX_INVALID_ARGUMENTS;
    std::vector<std::string_view> words = path_words(path);
    if (words.empty()) return DOVEX_INVALID_ARGUMENTS;
    vorm_yfw_datatree *holder = list_holder(tree, words, ns, Missing::kFail);
    vorm_yfw_datatree *entry =
        holder && key_value ? entry_by_key(holder, words.back(), key_name, key_value) : nullptr;
    if (!entry) return DOVEX_LIST_KEY_ERROR;
    make_current(holder, entry);
    *found = entry;
    return DOVEX_OK;
}

dovex yfw_map_search_or_add_list(yfw_map_ctx *ctx, vorm_yfw_datatree *tree,
                                 vorm_yfw_datatree **found, const char *path, const char *key_value,
                                 const char *key_name, const char *ns) {
    dovex status = yfw_map_search_list(ctx, tree, found, path, key_value, key_name, ns);
    if (status != DOVEX_LIST_KEY_ERROR) return status;
    note_add(path, key_value);
    if (!add_allowed()) return DOVEX_INVALID_ARGUMENTS;
    std::vector<std::string_view> words = path_words(path);
    vorm_yfw_datatree *holder = list_holder(tree, words, ns, Missing::kCreate);
    vorm_yfw_datatree *entry = append_child(holder, words.back(), ns);
    make_current(holder, entry);
    vorm_yfw_datatree *key = append_child(entry, key_name, ns);
    key->flags |= YFW_F_KEY;
    yfw_node_set_value(key, key_value);
    *found = entry;
    return DOVEX_OK;
}

void yfw_map_copy_trim_path_list_ctx(yfw_map_ctx *ctx, const char *path) {
    yfw_map_internal *internal = internal_of(ctx);
    if (!internal) return;
    internal->has_trim_path = path != nullptr;
    internal->trim_path = path ? path : "";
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
