/*
 * What the platform's own sources share: node bookkeeping, schema paths and
 * the list table, and the session records behind a mapping context.
 */
#ifndef YFW_PLATFORM_INTERNAL_H
#define YFW_PLATFORM_INTERNAL_H

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "yfw/host.h"

/* ---- session records ---- */

struct yfw_log_record {
    std::string text;
    const uint32_t *site;
    uint64_t level;
};

struct yfw_log {
    std::deque<yfw_log_record> lines;  // a deque keeps each text where it is
    FILE *echo = nullptr;
};

struct yfw_hierarchy_entry {
    const vorm_yfw_datatree *node;
    int kind;
    std::string path;  // schema path of the tags pushed so far, without prefixes
};

struct yfw_output_entry {
    const vorm_yfw_datatree *node;
    vorm_yfw_datatree *out;
};

struct yfw_map_internal {
    std::vector<yfw_hierarchy_entry> hierarchy;
    std::vector<yfw_output_entry> output_list;
    std::vector<yfw_itree_frame> itree;
    std::string trim_path;
    bool has_trim_path = false;
    uint32_t error_path_calls = 0;
};

namespace yfw_internal {

yfw_map_internal *internal_of(yfw_map_ctx *ctx);
/* Clears the request error and the walk modes and sets the current component
 * name, which the caller has checked to fit. */
void reset_component_state(yfw_map_state &state, const char *component_name);
/* One of the three logs of a session, or NULL. */
yfw_log *session_log(yfw_session *session, int log);

/* Called when the nodes of a children array moved, so that no pointer the
 * sessions keep into it dangles. */
void nodes_moved(uintptr_t old_begin, uint32_t count, vorm_yfw_datatree *new_begin);

/* ---- nodes ---- */

/* An empty tag gives a node without tag. */
vorm_yfw_datatree *append_child(vorm_yfw_datatree *parent, std::string_view tag, const char *ns);
vorm_yfw_datatree *find_child(const vorm_yfw_datatree *node, std::string_view tag);
/* NULL for a tree's root and for a node of no tree. */
vorm_yfw_datatree *parent_of(const vorm_yfw_datatree *node);
bool is_root(const vorm_yfw_datatree *node);
/* "/a/b/c" from the root down to node, "" for the root. */
std::string schema_path_of(const vorm_yfw_datatree *node);

/* ---- list entries below a node ---- */

/* The entry of the list tag that was last created or found below parent. */
vorm_yfw_datatree *current_entry(vorm_yfw_datatree *parent, std::string_view tag);
void make_current(vorm_yfw_datatree *parent, const vorm_yfw_datatree *entry);
/* The first entry whose leaf key holds value, found through the key index. */
vorm_yfw_datatree *entry_by_key(vorm_yfw_datatree *parent, std::string_view tag,
                                std::string_view key, std::string_view value);
/* The first entry below parent with like's tag whose keys hold what like's
 * keys hold, a key that like lacks lacking too; found through the index of
 * a key that like has, or among the list's entries when it has none. */
vorm_yfw_datatree *entry_keyed_like(vorm_yfw_datatree *parent, const vorm_yfw_datatree *like,
                                    const char *const *keys);

/* ---- schema paths and lists ---- */

/* A path word without its module prefix: "a1:mtu" is "mtu". */
inline std::string_view local_name(std::string_view word) {
    size_t colon = word.find(':');
    return colon == std::string_view::npos ? word : word.substr(colon + 1);
}
/* The words of a path without prefixes; empty words are dropped. */
std::vector<std::string_view> path_words(const char *path);
/* "/a/b" from any spelling of a path, prefixes taken off. */
std::string schema_path(const char *path);
/* Keys of the list at a schema path as schema_path writes it, or NULL. */
const char *const *list_keys_at(std::string_view path);
/* The same one word at a time, for a walk down a path: a place is a path
 * that some list path begins with, kListTableRoot the empty one. A word that
 * leads off every list path gives kOffListTable, and so does every word
 * after it. */
inline constexpr uint32_t kListTableRoot = 0;
inline constexpr uint32_t kOffListTable = UINT32_MAX;
uint32_t list_table_step(uint32_t place, std::string_view word);
/* Keys of the list whose path ends at place, or NULL. */
const char *const *list_table_keys(uint32_t place);
bool is_key(const char *const *keys, std::string_view name);

}  // namespace yfw_internal

#endif
