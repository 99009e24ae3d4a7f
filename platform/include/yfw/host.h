/*
 * The framework side of the platform: what a host or a test uses to build
 * trees, set up a request, configure the router and look at what a mapping
 * library did. Mapping libraries do not include this header.
 */
#ifndef YFW_HOST_H
#define YFW_HOST_H

#include "yfw/yfw.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- trees ---- */

typedef struct yfw_tree yfw_tree; /* declared in yfw.h */

/* A tree owns its nodes and their strings; its root has no tag. */
yfw_tree *yfw_tree_new(void);
void yfw_tree_free(yfw_tree *tree);
vorm_yfw_datatree *yfw_tree_root(yfw_tree *tree);
/* The tree that holds node, or NULL for a node of no tree. */
yfw_tree *yfw_tree_of(const vorm_yfw_datatree *node);

/* Appends a child; the pointer stays valid until the next child of parent. */
vorm_yfw_datatree *yfw_node_add_child(vorm_yfw_datatree *parent, const char *tag, const char *ns);
/* Makes room for count children in all, so that adding up to that many
 * moves nothing and leaves no room unused. */
void yfw_node_reserve_children(vorm_yfw_datatree *parent, uint32_t count);
/* NULL or empty text leaves the node without value. */
void yfw_node_set_value(vorm_yfw_datatree *node, const char *value);
void yfw_node_set_op(vorm_yfw_datatree *node, uint32_t op);
vorm_yfw_datatree *yfw_node_child(const vorm_yfw_datatree *node, const char *tag);

/* ---- the list table ---- */

/* Key names of the list at a schema path (module prefixes ignored), or NULL. */
const char *const *yfw_list_keys(const char *schema_path);

/* The same one tag at a time, for a walk down a tree that carries its place
 * in the table rather than its path: a place stands for a schema path that
 * some list path begins with, YFW_LIST_ROOT for the empty one. A tag that
 * leads off every list path gives a place of no keys, and so does every tag
 * after it. The tag's module prefix is ignored. */
typedef uint32_t yfw_list_place;
enum { YFW_LIST_ROOT = 0 };
yfw_list_place yfw_list_step(yfw_list_place place, const char *tag);
/* Keys of the list whose path ends at place, or NULL. */
const char *const *yfw_list_place_keys(yfw_list_place place);

/* ---- a request ---- */

typedef struct yfw_session yfw_session;

yfw_session *yfw_session_new(uint32_t request_code);
void yfw_session_free(yfw_session *session);
yfw_map_ctx *yfw_session_ctx(yfw_session *session);
yfw_request *yfw_session_request(yfw_session *session);
/* Clears the request error and the walk state before the next component. */
void yfw_session_reset_component(yfw_session *session, const char *component_name);
/* Depth of the node hierarchy, output list and itree stack; the trim path. */
uint32_t yfw_session_hierarchy_depth(yfw_session *session);
uint32_t yfw_session_output_list_size(yfw_session *session);
const char *yfw_session_trim_path(yfw_session *session);
uint32_t yfw_session_error_path_calls(yfw_session *session);

/* ---- logs ---- */

typedef struct yfw_log_line {
    const char *text;
    const uint32_t *site;
    uint64_t level;
} yfw_log_line;

/* Lines written to one of a session's logs, oldest first. */
enum { YFW_LOG_ERROR, YFW_LOG_TRACE, YFW_LOG_LINE_TRACE };
uint32_t yfw_log_count(yfw_session *session, int log);
yfw_log_line yfw_log_get(yfw_session *session, int log, uint32_t i);
void yfw_log_clear(yfw_session *session);
/* Writes every line also to a stream as it comes (NULL stops it). */
void yfw_log_echo(yfw_session *session, void *stdio_file);

/* ---- the mapping library ---- */

/* The handle of the loaded mapping library (from dlopen) in which the
 * framework's /components walker finds the library's entry points by name.
 * NULL unbinds it; the walker then refuses every component. */
void yfw_platform_bind_library(void *dl_handle);

/* ---- edits ---- */

/* Whether a list entry holds a value for each of its keys; an entry that
 * lacks one stands for every entry of its list. */
int yfw_entry_has_keys(const vorm_yfw_datatree *entry, const char *const *keys);

/* Whether an edit removes the node: it is deleted or removed itself, or it
 * is a list entry (keys given) with a deleted key that writes no leaf of its
 * own. */
int yfw_edit_removes(const vorm_yfw_datatree *node, const char *const *keys);

/* ---- the router ---- */

void yfw_platform_set_router_type(int type);
uint32_t yfw_platform_router_type_reads(void);
void yfw_ifmap_clear(void);
void yfw_ifmap_add(const char *name, uint32_t index);

/* ---- faults and accounting ---- */

/* Makes the n-th add of a path from now fail (1 is the next); 0 fails none. */
void yfw_fail_add_after(uint32_t n);
/* Adds tried so far: adds of a path and list entries that a search created,
 * the failed ones included. */
uint32_t yfw_adds_made(void);
/* Keeps the path and value of every add from now on, in the order that
 * yfw_fail_add_after counts them (an entry a search creates gives its key
 * value); 0 stops keeping them and forgets them. */
void yfw_add_journal(int on);
uint32_t yfw_add_journal_count(void);
const char *yfw_add_journal_path(uint32_t i);
const char *yfw_add_journal_value(uint32_t i); /* NULL: added without value */
/* Makes the n-th allocation for a tree from now fail as when memory runs
 * out (1 is the next): an array of children, a chunk or set of texts, a list's
 * record or a key index. 0 fails none. */
void yfw_fail_allocation_after(uint32_t n);
/* Allocations that failed so far, for want of memory or made to fail. An
 * add, a search or the /components walker that runs out of memory reports
 * a failure status, yfw_node_add_child gives NULL, and the tree stays whole;
 * a call without a status (a log line, a push on the walk's records) leaves
 * undone what it could not do, and yfw_strdup gives NULL. A walk during which
 * this count grew has failed for want of memory, whatever it returned. Only
 * yfw_tree_new and yfw_session_new let std::bad_alloc through. */
uint32_t yfw_allocations_failed(void);
/* yfw_strdup copies not yet released. */
uint32_t yfw_strings_live(void);

/* The next line-trace number, without consuming it. */
uint32_t yfw_trace_index_peek(void);

#ifdef __cplusplus
}
#endif

#endif
