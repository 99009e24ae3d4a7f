/*
 * The router services a mapping library runs against: data trees, the mapping
 * context of one request, string helpers, logs, platform information and the
 * optics interface map.
 *
 * The library sees only this header. Everything it declares has C linkage so
 * that a library built against it is loaded and called the way a router's
 * management framework does it.
 */
#ifndef YFW_YFW_H
#define YFW_YFW_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t dovex;

/* Status values shared by the framework and every mapping library; macros,
 * since C allows no enumeration constant above INT_MAX. */
#define DOVEX_OK 0u
#define DOVEX_MALFORMED_SUBTREE 0xaaf29e00u
#define DOVEX_INVALID_ARGUMENTS 0xaaf2a000u
#define DOVEX_UNSUPPORTED 0xaaf2ee00u
#define DOVEX_LIST_KEY_ERROR 0xaaf2f000u
#define DOVEX_KEY_DELETE 0xaaf2f200u
#define DOVEX_VALIDATION_FAILED 0xaaf2f400u
#define DOVEX_SUBTREE_SKIP 0xaaf2f600u
#define DOVEX_AUGMENT_ADD 0xaaf2f800u
#define DOVEX_VALUE_NOT_ALLOWED 0xaaf2fe00u

/* Request codes: 0 and 10 read (10 with operational state), the rest edit. */
enum {
    YFW_REQ_GET_CONFIG = 0,
    YFW_REQ_EDIT = 1,
    YFW_REQ_GET = 10,
};

/* Operation of a request node. */
enum {
    YFW_OP_NONE = 0,
    YFW_OP_REPLACE = 1,
    YFW_OP_CREATE = 2,
    YFW_OP_DELETE = 3,
    YFW_OP_REMOVE = 4,
};

/* Kind written into request nodes by the walkers. */
enum {
    YFW_KIND_LEAF = 1,
    YFW_KIND_AUGMENT_NODE = 2,
    YFW_KIND_CONTAINER = 3,
    YFW_KIND_LIST_ENTRY = 4,
    YFW_KIND_XPATH_ERROR = 5,
    YFW_KIND_CONTENT_MATCH = 6,
};

/* flags: first flag byte of a node. */
enum {
    YFW_F_HAS_VALUE = 0x01,
    YFW_F_OP_SET = 0x02,
    YFW_F_KEY = 0x04,
    YFW_F_IDENTITY_NS = 0x10,
    YFW_F_HAS_CHILDREN = 0x40,
};

/* flags2: second flag byte of a node. */
enum {
    YFW_F2_KEY_SEEN = 0x02,
    YFW_F2_ERROR = 0x08,
};

/* mark byte of a node. */
enum { YFW_MARK_VISITED = 0x04 };

struct yfw_tree;
struct yfw_node_index;

/*
 * A data-tree node. Children form one contiguous array, so adding a child may
 * move its siblings: hold a node pointer only as long as no add can grow the
 * array that contains it. Strings belong to the tree that holds the node.
 */
typedef struct vorm_yfw_datatree {
    const char *tag;
    const char *value;
    const char *ns;
    uint32_t op;
    uint32_t child_count;
    struct vorm_yfw_datatree *children;
    uint32_t kind;
    uint8_t key_mark;
    uint8_t mark;
    uint8_t flags;
    uint8_t flags2;
    /* Namespace of an identity value, set with yfw_strdup; the tree releases it. */
    char *identity_ns;
    /* The tree's own bookkeeping: owner, room for children, place among its
     * siblings, key index of lists below. */
    struct yfw_tree *tree;
    uint32_t child_capacity;
    uint32_t position;
    struct yfw_node_index *index;
} vorm_yfw_datatree;

/*
 * The request record. The config gate of a mapping library reads the
 * selection fields and the mode word; the framework sets them from the
 * options of the request.
 */
typedef struct yfw_request {
    uint32_t code;
    uint8_t select_scope;    /* selection bits 0x0f */
    uint8_t select_origin;   /* selection bits 0x03 */
    uint8_t select_with;     /* selection bits 0x03 */
    uint8_t select_source;   /* selection bits 0x07 */
    uint16_t select_fields;  /* selection bits 0x3fff */
    uint8_t select_target;   /* selection bits 0x03 */
    uint8_t select_defaults; /* selection bits 0x0f */
    uint8_t select_depth;    /* selection bits 0x07 */
    int16_t selector;        /* negative: a selection is in force */
    uint32_t mode;
} yfw_request;

typedef struct yfw_map_ctx yfw_map_ctx;

/* Called for each list instance of an itree frame; its result is ignored. */
typedef dovex (*yfw_itree_callback)(yfw_map_ctx *ctx, vorm_yfw_datatree *instance,
                                    vorm_yfw_datatree *out, int flags);

/* A list-instance frame of the itree stack. */
typedef struct yfw_itree_frame {
    vorm_yfw_datatree *nodes;
    uint32_t count;
    yfw_itree_callback callback;
} yfw_itree_frame;

struct yfw_map_internal;

enum { YFW_NAME_SIZE = 200 };

/* Flags word of the mapping state. */
enum {
    YFW_STATE_REPLACE_FIRST = 0x40,
    YFW_STATE_REPLACE_SECOND = 0x80,
    YFW_STATE_XPATH_ERROR = 0x100,
};

/* Per-request record of the framework. */
typedef struct yfw_map_state {
    yfw_request *request;
    char *error_node;
    char *error_message;
    uint32_t flags;
    uint8_t output_list_depth;
    vorm_yfw_datatree *current_list_node;
    char component_name[YFW_NAME_SIZE];
    uint32_t delete_subtree_mode;
    uint32_t select_all_pass;
    uint32_t filter_bits;
    uint32_t replace_marker;
    struct yfw_map_internal *internal;
} yfw_map_state;

typedef struct yfw_debug_filter {
    int level; /* highest level written; negative writes nothing */
} yfw_debug_filter;

struct yfw_log;

struct yfw_map_ctx {
    yfw_map_state *state;
    yfw_debug_filter debug_filter;
    struct yfw_log *error_log;
    struct yfw_log *trace_log;
    struct yfw_log *line_trace;
    uint32_t line_trace_on;
    uint32_t list_entry_op;
};

typedef dovex (*yfw_walker)(yfw_map_ctx *ctx, const vorm_yfw_datatree *in, vorm_yfw_datatree *out);

/* ---- data-tree output ---- */

/*
 * Adds the absolute schema path below parent, creating what is missing, and
 * gives the last node in *created when asked. With list_entry 1 the last node
 * is a new list entry. The path runs through the current entry of every list
 * on it. Below a node other than a tree's root, the path prefix set with
 * yfw_map_copy_trim_path_list_ctx is taken off the front of the path.
 */
dovex yfw_map_datatree_add_path_flagged(yfw_map_ctx *ctx, vorm_yfw_datatree *parent,
                                        const char *path, const char *ns, const char *value,
                                        const vorm_yfw_datatree *source,
                                        vorm_yfw_datatree **created, int list_entry,
                                        uint32_t flags);

/* Finds the entry of the list at path below tree whose key_name is key_value. */
dovex yfw_map_search_list(yfw_map_ctx *ctx, vorm_yfw_datatree *tree, vorm_yfw_datatree **found,
                          const char *path, const char *key_value, const char *key_name,
                          const char *ns);
/* The same, creating the entry with its key when there is none. */
dovex yfw_map_search_or_add_list(yfw_map_ctx *ctx, vorm_yfw_datatree *tree,
                                 vorm_yfw_datatree **found, const char *path, const char *key_value,
                                 const char *key_name, const char *ns);

void yfw_map_copy_trim_path_list_ctx(yfw_map_ctx *ctx, const char *path);
void yfw_map_free_trim_path_list_ctx(yfw_map_ctx *ctx);

/* ---- the walk ---- */

enum { YFW_HIERARCHY_CONTAINER = 1, YFW_HIERARCHY_LIST_ENTRY = 2 };

void yfw_map_add_to_node_hierarchy(yfw_map_ctx *ctx, const vorm_yfw_datatree *node, int kind);
void yfw_map_remove_from_node_hierarchy(yfw_map_ctx *ctx, const vorm_yfw_datatree *node);
/* 0 when path names a list whose entry stands on top of the node hierarchy. */
dovex yfw_map_update_current_list_node(yfw_map_ctx *ctx, const char *list_path);
/* Reads a leaf of the entry of list_path that the walk stands in. */
dovex yfw_map_get_node_info(yfw_map_ctx *ctx, const char *list_path, const char *leaf_name,
                            const char **value);

void yfw_add_to_output_list_ctx(yfw_map_ctx *ctx, const vorm_yfw_datatree *node,
                                vorm_yfw_datatree *out);
void yfw_remove_from_output_list_ctx(yfw_map_ctx *ctx, const vorm_yfw_datatree *node,
                                     vorm_yfw_datatree *out);

int yfw_map_do_these_match(const char *a, const char *b);
int yfw_map_is_request_add(yfw_map_ctx *ctx, const vorm_yfw_datatree *node);
int yfw_map_is_request_delete(const vorm_yfw_datatree *node);
/* Non-zero when the entry's container holds a key value other than the entry's own. */
int yfw_map_check_oc_leafref(yfw_map_ctx *ctx, const char *list_path, const char *container,
                             const char *key_name, const vorm_yfw_datatree *entry);
/* Non-zero when the node's identity value lacks the namespace. */
int yfw_map_validate_data_ns(yfw_map_ctx *ctx, const vorm_yfw_datatree *node, const char *ns,
                             int flags);

void yfw_map_util_itree_stack_push(yfw_map_ctx *ctx, vorm_yfw_datatree *nodes, uint32_t count,
                                   yfw_itree_callback callback);
void yfw_map_util_itree_stack_pop(yfw_map_ctx *ctx);
uint32_t yfw_map_util_itree_stack_size(yfw_map_ctx *ctx);
/* Copies the top frame into *frame; 0 when there is one. */
int yfw_map_util_itree_stack_peak(yfw_map_ctx *ctx, yfw_itree_frame *frame);

/* Records that the request failed at the node being walked. */
dovex yfw_oc_error_path(yfw_map_ctx *ctx);

/* ---- strings ---- */

char *yfw_strdup(const char *text, const char *alloc_tag);
void ame_named_free(void *text);
int yfw_strcpy_s(const char *caller, char *dest, size_t size, const char *src);
int yfw_strncpy_s(const char *caller, char *dest, size_t size, const char *src, size_t count);
/* 0 with *result 0 when the texts are equal. */
int yfw_strcmp_s(const char *caller, const char *a, size_t max, const char *b, int *result);

/* ---- logs ---- */

int yfw_debug_should_log(const yfw_debug_filter *filter, int level);
uint32_t ret_nc_yfw_trace_index_incr(void);
void _ame_dt_log_filter_adv(struct yfw_log *log, int a, int b, int c, int d, int e, uint32_t *site,
                            const char *format, ...) __attribute__((format(printf, 8, 9)));
void _lstrace(struct yfw_log *log, uint64_t level, const char *format, ...)
    __attribute__((format(printf, 3, 4)));

/* ---- platform information ---- */

int platform_get_router_type(void);
/* Lower-case copy of text in a buffer of the platform's, valid until the next call. */
const char *str_to_lower(const char *text);
/* 0 and a non-zero *index when the controller or interface name exists. */
int ocoptical_ifmap_c_find_ifindex(const char *name, uint32_t *index);

/* ---- the framework's own /components walker ---- */

dovex ymap_ox_ocplatform_openconfigplatform_lvla_components(yfw_map_ctx *ctx,
                                                            const vorm_yfw_datatree *in,
                                                            vorm_yfw_datatree *out);

#ifdef __cplusplus
}
#endif

#endif
