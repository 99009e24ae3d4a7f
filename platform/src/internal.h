/*
 * What the platform's own sources share: node bookkeeping, schema paths and
 * the list table, and the session records behind a mapping context.
 */
#ifndef YFW_PLATFORM_INTERNAL_H
#define YFW_PLATFORM_INTERNAL_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <new>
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
    // Where the entry's schema path ends in hierarchy_paths: the path of the
    // tags pushed so far, without prefixes, is the text up to there.
    uint32_t path_end;
    // No tag on the path is empty or has a colon left: the path is written
    // only as it stands.
    bool plain;
};

struct yfw_output_entry {
    const vorm_yfw_datatree *node;
    vorm_yfw_datatree *out;
};

struct yfw_map_internal {
    std::vector<yfw_hierarchy_entry> hierarchy;
    // Begins with the schema path of the top entry (a push that failed may
    // leave text after it); every entry's path is a beginning of that, as
    // each was the top's path and one tag more when pushed.
    std::string hierarchy_paths;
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

/* A children array that moved: where its nodes were and where they are now. */
struct Move {
    uintptr_t begin;
    uintptr_t end;
    vorm_yfw_datatree *now;
};
/* Points a pointer into the array that moved at the same node in its new place. */
template <typename Node>
void rebase(Node *&pointer, const Move &move) {
    auto at = reinterpret_cast<uintptr_t>(pointer);
    if (at < move.begin || at >= move.end) return;
    pointer = move.now + (at - move.begin) / sizeof(vorm_yfw_datatree);
}
/* Called when the nodes of a children array moved, so that no pointer the
 * sessions keep into it dangles. */
void nodes_moved(const Move &move);

/* ---- running out of memory ---- */

/* Called before each allocation the platform makes for a tree: an array of
 * children, a chunk or set of texts, a list's record or a key index. Throws
 * std::bad_alloc when yfw_fail_allocation_after asks for this one to fail. */
void allocating();
/* Counts an allocation that failed, for yfw_allocations_failed. */
void allocation_failed();

/* Runs work, which may allocate, for an entry point of the platform: no
 * exception leaves one. When memory runs out the failure is counted and the
 * entry point gives failed, as it does for any other failure; one without a
 * result leaves undone what it could not do. */
template <typename Result, typename Work>
Result unless_out_of_memory(Result failed, Work &&work) noexcept {
    try {
        return work();
    } catch (const std::bad_alloc &) {
        allocation_failed();
        return failed;
    }
}
template <typename Work>
void unless_out_of_memory(Work &&work) noexcept {
    unless_out_of_memory(false, [&work] {
        work();
        return true;
    });
}

/* ---- nodes ---- */

/* An empty tag gives a node without tag. */
vorm_yfw_datatree *append_child(vorm_yfw_datatree *parent, std::string_view tag, const char *ns);
vorm_yfw_datatree *find_child(const vorm_yfw_datatree *node, std::string_view tag);
/* yfw_node_set_value for a node of a tree, letting a failed allocation through. */
void set_value(vorm_yfw_datatree *node, const char *value);
/* NULL for a tree's root and for a node of no tree. */
vorm_yfw_datatree *parent_of(const vorm_yfw_datatree *node);
bool is_root(const vorm_yfw_datatree *node);
/* "/a/b/c" from the root down to node, "" for the root. */
std::string schema_path_of(const vorm_yfw_datatree *node);
/* Whether the node's tag is that word, without measuring the tag first:
 * most tags differ early, many in their first letter. */
inline bool tag_is(const vorm_yfw_datatree &node, std::string_view word) {
    if (!node.tag) return false;
    if (word.empty()) return !*node.tag;
    return node.tag[0] == word[0] && std::strncmp(node.tag, word.data(), word.size()) == 0 &&
           node.tag[word.size()] == '\0';
}

/* Where one of the last adds of a path to a tree went: the node it started
 * from, the path as it spelled it, and the node and list-table place that each
 * word led to, so that a next add whose path starts with the same text below
 * the same node resumes at the last of those words rather than at the start. */
struct WalkWay {
    static constexpr uint32_t kDepth = 16;  // deeper than any path of the list table
    vorm_yfw_datatree *from = nullptr;
    uint32_t from_place = 0;
    uint32_t depth = 0;  // words remembered
    uint64_t used = 0;   // when an add last went this way
    std::string text;
    uint32_t ends[kDepth];  // where each word ends in text
    vorm_yfw_datatree *nodes[kDepth];
    uint32_t places[kDepth];
};
/* The ways of a tree's last few adds. A mapping writes its leaves into a few
 * native subtrees by turns (a reading's current value and its history, a
 * port's configuration and its state), so one way per subtree lets each turn
 * resume where that subtree's last add stopped. The tree tells every way of
 * the two changes that alter where a walk leads: an array that holds one of
 * its nodes moves (the pointers follow), and the current entry of a list below
 * one of its nodes changes (what lies below that node is forgotten). Nothing
 * else does, as nodes are never reordered, and taking a node out or emptying
 * the whole tree forgets everything: a child found by its tag stays the first
 * child of that tag. */
struct WalkMemory {
    static constexpr uint32_t kWays = 4;
    WalkWay ways[kWays];
    uint64_t adds = 0;  // adds that went through this memory
};
WalkMemory &walk_memory(yfw_tree *tree);

/* Frees every node of the tree and leaves its root as new; the texts it
 * holds stay, so that a tree used again keeps its tags. */
void empty_tree(yfw_tree *tree);
/* Frees child and its subtree and closes the gap: the siblings after it move
 * one place up, and the list records and sessions follow them. No walk is
 * remembered after it, and no session may still hold the child. */
void take_out(vorm_yfw_datatree *parent, vorm_yfw_datatree *child);

/* ---- list entries below a node ---- */

/* The entry of the list tag that was last created or found below parent. */
vorm_yfw_datatree *current_entry(vorm_yfw_datatree *parent, std::string_view tag);
void make_current(vorm_yfw_datatree *parent, const vorm_yfw_datatree *entry);
/* The entry of the list tag below parent that stands for every entry of it,
 * as set_entry_for_all last named it, or NULL. */
vorm_yfw_datatree *entry_for_all(vorm_yfw_datatree *parent, std::string_view tag);
void set_entry_for_all(vorm_yfw_datatree *parent, const vorm_yfw_datatree *entry);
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
/* The words of a path one at a time, without prefixes; empty words are
 * skipped. */
class PathWords {
  public:
    explicit PathWords(std::string_view path)
        : rest_(path), prefixed_(path.find(':') != std::string_view::npos) {}
    explicit PathWords(const char *path) : PathWords(std::string_view(path ? path : "")) {}
    bool next(std::string_view &word) {
        size_t begin = rest_.find_first_not_of('/');
        if (begin == std::string_view::npos) {
            rest_ = {};
            return false;
        }
        rest_.remove_prefix(begin);
        size_t slash = std::min(rest_.find('/'), rest_.size());
        word = rest_.substr(0, slash);
        if (prefixed_) word = local_name(word);
        rest_.remove_prefix(slash);
        return true;
    }
    /* Whether a path has a word at all: any text but slashes. */
    static bool any(std::string_view path) {
        return path.find_first_not_of('/') != std::string_view::npos;
    }

    /* What is left after the word last given. */
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
    bool prefixed_;  // most paths have no prefix to take off any word
};
/* The same one word at a time, for a walk down a path: a place is a path
 * that some list path begins with, kListTableRoot the empty one. A word that
 * leads off every list path gives kOffListTable, and so does every word
 * after it. */
inline constexpr uint32_t kListTableRoot = 0;
inline constexpr uint32_t kOffListTable = UINT32_MAX;
uint32_t list_table_step(uint32_t place, std::string_view word);
/* Keys of the list whose path ends at place, or NULL. */
const char *const *list_table_keys(uint32_t place);
/* The place of a node's schema path. */
uint32_t list_table_place(const vorm_yfw_datatree *node);
bool is_key(const char *const *keys, std::string_view name);

}  // namespace yfw_internal

#endif
