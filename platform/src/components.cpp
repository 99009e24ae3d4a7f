// The framework's own walker of /components. It takes an OpenConfig request
// apart one component entry at a time and hands each entry's `transceiver`
// and `properties` to the mapping library, which writes the native request.
//
// Each component is mapped into a native tree of its own, and that tree then
// joins the output tree merged by key: a container merges with the one of
// its tag already there, a list entry with the one of its keys. A tree of its
// own means that the list entries one component creates are never the
// current entries of the next, so no path of one component can land in an
// entry of another; the merge means that the output holds each native entry
// once, however many components and calls of the library named it.
//
// Each component's request is a copy too, so that what the library marks in
// request nodes never reaches the client's request, and so that a deleted
// list entry can be handed on with its keys alone.
//
// A component's two trees are released as soon as it is done, and with them
// whatever the session still points at in them: an edit of every component
// of a chassis holds one component's trees at a time.
//
// The library is not linked in: its entry points are looked up by name in
// the handle that the host binds, as a router's framework finds them.

#include <dlfcn.h>

#include <cstring>
#include <memory>

#include "internal.h"

using namespace yfw_internal;

namespace {

constexpr char kTransceiverEntry[] =
    "ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component";
constexpr char kPropertiesEntry[] =
    "ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties";
constexpr char kTransceiverDelete[] = "ymap_oc_transceiver_delete_component_transceiver";

constexpr char kPlatformNs[] = "http://openconfig.net/yang/platform";
constexpr char kTransceiverNs[] = "http://openconfig.net/yang/platform/transceiver";
constexpr char kAllocTag[] = "YFW MAP";

void *bound_library = nullptr;

struct TreeFree {
    void operator()(yfw_tree *tree) const { yfw_tree_free(tree); }
};
using Tree = std::unique_ptr<yfw_tree, TreeFree>;

// An element of the request as the walker knows it: by namespace and tag.
struct Element {
    const char *ns;
    const char *tag;
};
constexpr Element kComponent{kPlatformNs, "component"};
constexpr Element kName{kPlatformNs, "name"};
constexpr Element kConfig{kPlatformNs, "config"};
constexpr Element kTransceiver{kTransceiverNs, "transceiver"};
constexpr Element kProperties{kPlatformNs, "properties"};

bool is(const vorm_yfw_datatree *node, const Element &element) {
    return yfw_map_do_these_match(node->tag, element.tag) &&
           yfw_map_do_these_match(node->ns, element.ns);
}

bool is_delete(const vorm_yfw_datatree *node) {
    return node->op == YFW_OP_DELETE || node->op == YFW_OP_REMOVE;
}

// A leaf of the entry itself, other than a key, that is written.
bool writes_leaf(const vorm_yfw_datatree *entry, const char *const *keys) {
    for (uint32_t i = 0; i < entry->child_count; ++i) {
        const vorm_yfw_datatree *leaf = &entry->children[i];
        std::string_view tag = local_name(leaf->tag ? leaf->tag : "");
        if (!leaf->child_count && !is_key(keys, tag) && !is_delete(leaf)) return true;
    }
    return false;
}

bool key_removed(const vorm_yfw_datatree *entry, const char *const *keys) {
    for (; *keys; ++keys) {
        const vorm_yfw_datatree *key = find_child(entry, *keys);
        if (key && is_delete(key)) return true;
    }
    return false;
}

// ---- request errors ----

void set_error_text(char *&field, const char *text) {
    ame_named_free(field);
    field = yfw_strdup(text, kAllocTag);
}

dovex refuse(yfw_map_ctx *ctx, dovex status, const char *error_node) {
    set_error_text(ctx->state->error_node, error_node);
    yfw_oc_error_path(ctx);
    return status;
}

dovex refuse_unsupported(yfw_map_ctx *ctx, const vorm_yfw_datatree *node) {
    return refuse(ctx, DOVEX_UNSUPPORTED, node->tag ? node->tag : "");
}

// ---- copies of nodes ----

vorm_yfw_datatree *copy_node(const vorm_yfw_datatree *from, vorm_yfw_datatree *parent) {
    vorm_yfw_datatree *to = append_child(parent, from->tag ? from->tag : "", from->ns);
    set_value(to, from->value);
    to->op = from->op;
    to->kind = from->kind;
    to->key_mark = from->key_mark;
    to->mark = from->mark;
    to->flags |= from->flags & (YFW_F_OP_SET | YFW_F_KEY | YFW_F_IDENTITY_NS);
    to->flags2 = from->flags2;
    if (from->identity_ns) to->identity_ns = yfw_strdup(from->identity_ns, kAllocTag);
    return to;
}

// Where a component entry stands in the list table.
uint32_t component_place() {
    return list_table_step(list_table_step(kListTableRoot, "components"), "component");
}

// Copies a request subtree whose node stands at place in the list table. A
// deleted list entry keeps its keys alone, whatever else the client sent in
// it.
void copy_request(const vorm_yfw_datatree *from, vorm_yfw_datatree *parent, uint32_t place) {
    vorm_yfw_datatree *to = copy_node(from, parent);
    const char *const *keys = list_table_keys(place);
    bool keys_only = keys && is_delete(from);
    for (uint32_t i = 0; i < from->child_count; ++i) {
        const vorm_yfw_datatree *child = &from->children[i];
        std::string_view tag = local_name(child->tag ? child->tag : "");
        if (keys_only && !is_key(keys, tag)) continue;
        copy_request(child, to, list_table_step(place, tag));
    }
}

// ---- joining a component's native tree to the request ----
//
// The request means what the adds meant in the order they were made, as an
// edit applied in document order means it: what a node of a later component
// does to the node of the same schema path already there follows from the
// two nodes' effects.

enum class Effect { kMerge, kReplace, kRemove };

// An entry without its keys stands for every entry of its list and is only
// ever removed: an edit writes nothing through it.
Effect effect_of(const vorm_yfw_datatree *node, const char *const *keys) {
    if (yfw_edit_removes(node, keys)) return Effect::kRemove;
    bool for_all = keys && !yfw_entry_has_keys(node, keys);
    return node->op == YFW_OP_REPLACE && !for_all ? Effect::kReplace : Effect::kMerge;
}

// Whether the node writes a leaf other than a key anywhere below it.
bool writes_content(const vorm_yfw_datatree *node, uint32_t place) {
    const char *const *keys = list_table_keys(place);
    if (keys && !yfw_entry_has_keys(node, keys)) return false;
    for (uint32_t i = 0; i < node->child_count; ++i) {
        const vorm_yfw_datatree *child = &node->children[i];
        std::string_view tag = local_name(child->tag ? child->tag : "");
        uint32_t below = list_table_step(place, tag);
        const char *const *child_keys = list_table_keys(below);
        if (effect_of(child, child_keys) == Effect::kRemove) continue;
        bool leaf = !child->child_count && !child_keys;
        if (leaf ? !is_key(keys, tag) : writes_content(child, below)) return true;
    }
    return false;
}

// The node starts anew with op: what it held is erased, but for its keys,
// which carry no operation of their own.
void start_over(vorm_yfw_datatree *node, uint32_t op, const char *const *keys) {
    for (uint32_t i = node->child_count; i-- > 0;) {
        vorm_yfw_datatree *child = &node->children[i];
        if (is_key(keys, local_name(child->tag ? child->tag : "")))
            child->op = YFW_OP_NONE, child->flags &= ~YFW_F_OP_SET;
        else
            take_out(node, child);
    }
    yfw_node_set_op(node, op);
}

// A later leaf's value and operation hold, though a key keeps its value.
void follow_leaf(vorm_yfw_datatree *to, const vorm_yfw_datatree *from, bool key) {
    if (from->value || !key) set_value(to, from->value);
    to->op = from->op;
    to->flags = static_cast<uint8_t>((to->flags & ~YFW_F_OP_SET) | (from->flags & YFW_F_OP_SET));
}

// Applies from's own operation after to's; whether from's children are to
// join to's after that. A removal erases what came before it; content after
// a removal makes a replace of that content alone, keys and removals after
// it leave it a removal; a replace or a merge joined by content holds both.
bool follow_node(vorm_yfw_datatree *to, const vorm_yfw_datatree *from, uint32_t place) {
    const char *const *keys = list_table_keys(place);
    switch (effect_of(from, keys)) {
        case Effect::kRemove:
            start_over(to, YFW_OP_REMOVE, keys);
            return false;
        case Effect::kReplace:
            start_over(to, YFW_OP_REPLACE, keys);
            return true;
        case Effect::kMerge:
            break;
    }
    if (effect_of(to, keys) != Effect::kRemove) return true;
    if (!writes_content(from, place)) return false;
    start_over(to, YFW_OP_REPLACE, keys);
    return true;
}

// The entries of to's list that came before a removal of all of them and
// stand after the entry that stands for all: the removal erased them.
void erase_entries_after(vorm_yfw_datatree *into, const vorm_yfw_datatree *for_all) {
    for (uint32_t i = into->child_count; i-- > for_all->position + 1;)
        if (tag_is(into->children[i], for_all->tag)) take_out(into, &into->children[i]);
}

// The entry that from joins: the one of equal keys under into, unless a
// removal of every entry of the list came after it and erased it, which
// leaves from to stand after that removal.
vorm_yfw_datatree *joined_entry(vorm_yfw_datatree *into, const vorm_yfw_datatree *from,
                                const char *const *keys) {
    vorm_yfw_datatree *entry = entry_keyed_like(into, from, keys);
    if (!entry || !yfw_entry_has_keys(from, keys)) return entry;
    const vorm_yfw_datatree *for_all = entry_for_all(into, entry->tag);
    if (!for_all || for_all->position < entry->position || !yfw_edit_removes(for_all, keys))
        return entry;
    take_out(into, entry);
    return nullptr;
}

void join_children(const vorm_yfw_datatree *from, vorm_yfw_datatree *to, uint32_t place, bool edit);

// Joins one component's native node to the output below into, whose place
// in the list table is given. Only an edit's operations mean anything: a
// read's request selects by its nodes alone.
void join_native(const vorm_yfw_datatree *from, vorm_yfw_datatree *into, uint32_t into_place,
                 bool edit) {
    std::string_view tag = local_name(from->tag ? from->tag : "");
    uint32_t place = list_table_step(into_place, tag);
    const char *const *keys = list_table_keys(place);
    vorm_yfw_datatree *to =
        keys ? joined_entry(into, from, keys) : (from->tag ? find_child(into, from->tag) : nullptr);
    bool children_join = true;
    if (!to) {
        to = copy_node(from, into);
        if (edit && keys && !yfw_entry_has_keys(from, keys)) set_entry_for_all(into, to);
    } else if (!keys && !from->child_count && !to->child_count) {
        follow_leaf(to, from, is_key(list_table_keys(into_place), tag));
    } else if (edit) {
        if (keys && !yfw_entry_has_keys(from, keys) && yfw_edit_removes(from, keys))
            erase_entries_after(into, to);
        children_join = follow_node(to, from, place);
    }
    if (keys) make_current(into, to);
    if (children_join) join_children(from, to, place, edit);
}

void join_children(const vorm_yfw_datatree *from, vorm_yfw_datatree *to, uint32_t place,
                   bool edit) {
    for (uint32_t i = 0; i < from->child_count; ++i)
        join_native(&from->children[i], to, place, edit);
}

// ---- one component ----

struct Walk {
    yfw_map_ctx *ctx;
    bool read;
    uint32_t out_place;  // of the output's node in the list table
    // One component's native tree and request copies at a time: emptied for
    // the next component, they keep the tags they hold, which every
    // component writes again.
    Tree native{yfw_tree_new()};
    Tree requests{yfw_tree_new()};
};

// One component's native tree and the request copies handed to the library.
struct Component {
    Walk &walk;
    const char *name;
    vorm_yfw_datatree *native;
    vorm_yfw_datatree *requests;
};

dovex call_entry(Component &c, const char *entry_name, const vorm_yfw_datatree *request) {
    void *symbol = bound_library ? dlsym(bound_library, entry_name) : nullptr;
    if (!symbol) return refuse_unsupported(c.walk.ctx, request);
    auto entry = reinterpret_cast<yfw_walker>(symbol);
    return entry(c.walk.ctx, request, c.native);
}

// The copy of a request node at schema path, ready to be handed on.
const vorm_yfw_datatree *request_copy(Component &c, const vorm_yfw_datatree *node, uint32_t place) {
    copy_request(node, c.requests, place);
    return &c.requests->children[c.requests->child_count - 1];
}

// A childless request node of the component, as a read of all of it or a
// delete of all of it hands on.
const vorm_yfw_datatree *childless(Component &c, const Element &element, uint32_t op) {
    vorm_yfw_datatree *node = append_child(c.requests, element.tag, element.ns);
    if (op != YFW_OP_NONE) yfw_node_set_op(node, op);
    return node;
}

bool handed_on(const vorm_yfw_datatree *child) {
    return is(child, kTransceiver) || is(child, kProperties);
}

dovex hand_child(Component &c, const vorm_yfw_datatree *child) {
    const char *entry = is(child, kTransceiver) ? kTransceiverEntry : kPropertiesEntry;
    uint32_t place = list_table_step(component_place(), local_name(child->tag));
    return call_entry(c, entry, request_copy(c, child, place));
}

bool only_key(const vorm_yfw_datatree *component) {
    for (uint32_t i = 0; i < component->child_count; ++i)
        if (!is(&component->children[i], kName)) return false;
    return true;
}

// A read: all of the component when it names nothing but its key, else its
// transceiver and properties as asked; other children select nothing.
dovex read_component(Component &c, const vorm_yfw_datatree *component) {
    if (only_key(component)) {
        dovex status = call_entry(c, kTransceiverEntry, childless(c, kTransceiver, 0));
        if (status != DOVEX_OK) return status;
        return call_entry(c, kPropertiesEntry, childless(c, kProperties, 0));
    }
    for (uint32_t i = 0; i < component->child_count; ++i) {
        const vorm_yfw_datatree *child = &component->children[i];
        if (!handed_on(child)) continue;
        dovex status = hand_child(c, child);
        if (status != DOVEX_OK) return status;
    }
    return DOVEX_OK;
}

// Nodes of a native tree that a delete reaches.
uint32_t removals(const vorm_yfw_datatree *node) {
    uint32_t count = is_delete(node) ? 1 : 0;
    for (uint32_t i = 0; i < node->child_count; ++i) count += removals(&node->children[i]);
    return count;
}

// A delete of the whole component: the transceiver delete, a childless
// delete of the transceiver when that delete added anything, then a
// childless delete of the properties. A delete that removes nothing
// natively is refused: it would report success and do nothing.
dovex delete_component(Component &c, const vorm_yfw_datatree *component) {
    const vorm_yfw_datatree *keyed = request_copy(c, component, component_place());
    uint32_t before = yfw_adds_made();
    dovex status = call_entry(c, kTransceiverDelete, keyed);
    if (status != DOVEX_OK) return status;
    if (yfw_adds_made() != before) {
        status = call_entry(c, kTransceiverEntry, childless(c, kTransceiver, component->op));
        if (status != DOVEX_OK) return status;
    }
    status = call_entry(c, kPropertiesEntry, childless(c, kProperties, component->op));
    if (status == DOVEX_OK && removals(c.native) == 0)
        return refuse_unsupported(c.walk.ctx, component);
    return status;
}

// The component's config may only repeat its key.
dovex check_config(Component &c, const vorm_yfw_datatree *config) {
    if (config->op != YFW_OP_NONE) return refuse_unsupported(c.walk.ctx, config);
    for (uint32_t i = 0; i < config->child_count; ++i) {
        const vorm_yfw_datatree *leaf = &config->children[i];
        bool repeats_key = is(leaf, kName) && leaf->op == YFW_OP_NONE && !leaf->child_count &&
                           yfw_map_do_these_match(leaf->value, c.name);
        if (!repeats_key) return refuse_unsupported(c.walk.ctx, leaf);
    }
    return DOVEX_OK;
}

dovex edit_child(Component &c, const vorm_yfw_datatree *child) {
    if (is(child, kName)) return DOVEX_OK;
    if (is(child, kConfig)) return check_config(c, child);
    uint32_t before = removals(c.native);
    dovex status = hand_child(c, child);
    bool deletes_properties = is(child, kProperties) && is_delete(child);
    if (status == DOVEX_OK && deletes_properties && removals(c.native) == before)
        return refuse_unsupported(c.walk.ctx, child);
    return status;
}

dovex edit_component(Component &c, const vorm_yfw_datatree *component) {
    if (component->op == YFW_OP_REPLACE) return refuse_unsupported(c.walk.ctx, component);
    if (is_delete(component)) return delete_component(c, component);
    for (uint32_t i = 0; i < component->child_count; ++i) {
        dovex status = edit_child(c, &component->children[i]);
        if (status != DOVEX_OK) return status;
    }
    return DOVEX_OK;
}

// An edit names nothing of a component but what the walker knows: anything
// else, a child of another namespace too, is refused before the key is read.
dovex check_children(const Walk &w, const vorm_yfw_datatree *component) {
    for (uint32_t i = 0; i < component->child_count; ++i) {
        const vorm_yfw_datatree *child = &component->children[i];
        if (!is(child, kName) && !is(child, kConfig) && !handed_on(child))
            return refuse_unsupported(w.ctx, child);
    }
    return DOVEX_OK;
}

// The component's key: in an edit exactly one valued `name`, in a read the
// first name given, or none. A key that is itself deleted is refused as the
// library refuses the keys of its own lists.
dovex component_name(const Walk &w, const vorm_yfw_datatree *component, const char **name) {
    const vorm_yfw_datatree *key = nullptr;
    uint32_t keys = 0;
    for (uint32_t i = 0; i < component->child_count; ++i) {
        const vorm_yfw_datatree *child = &component->children[i];
        if (!is(child, kName)) continue;
        if (is_delete(child)) {
            set_error_text(w.ctx->state->error_message,
                           "The key node should not have delete operation.");
            yfw_oc_error_path(w.ctx);
            return DOVEX_KEY_DELETE;
        }
        if (!key) key = child;
        ++keys;
    }
    *name = key && key->value ? key->value : "";
    if (w.read || (keys == 1 && **name)) return DOVEX_OK;
    return refuse(w.ctx, DOVEX_LIST_KEY_ERROR, "name");
}

// The component's key, checked as the walk of one component needs it.
dovex checked_name(const Walk &w, const vorm_yfw_datatree *component, const char **name) {
    dovex status = w.read ? DOVEX_OK : check_children(w, component);
    if (status == DOVEX_OK) status = component_name(w, component, name);
    if (status != DOVEX_OK || std::strlen(*name) < YFW_NAME_SIZE) return status;
    set_error_text(w.ctx->state->error_message, "component name too long");
    return refuse(w.ctx, DOVEX_VALUE_NOT_ALLOWED, "name");
}

// Maps one component into native trees of its own, joins them to the output
// and releases them.
dovex walk_component(Walk &w, const vorm_yfw_datatree *component, vorm_yfw_datatree *out) {
    yfw_map_state &state = *w.ctx->state;
    reset_component_state(state, "");
    const char *name = nullptr;
    dovex status = checked_name(w, component, &name);
    if (status != DOVEX_OK) return status;
    yfw_strcpy_s(__func__, state.component_name, sizeof state.component_name, name);
    empty_tree(w.native.get());
    empty_tree(w.requests.get());
    Component c{w, name, yfw_tree_root(w.native.get()), yfw_tree_root(w.requests.get())};
    status = w.read ? read_component(c, component) : edit_component(c, component);
    // The library leaves the session's records as it found them; only the
    // current list node may still lead into the trees.
    state.current_list_node = nullptr;
    if (status == DOVEX_OK)
        for (uint32_t i = 0; i < c.native->child_count; ++i)
            join_native(&c.native->children[i], out, w.out_place, !w.read);
    return status;
}

const vorm_yfw_datatree *first_create(const vorm_yfw_datatree *node) {
    if (node->op == YFW_OP_CREATE) return node;
    for (uint32_t i = 0; i < node->child_count; ++i)
        if (const vorm_yfw_datatree *found = first_create(&node->children[i])) return found;
    return nullptr;
}

// What an edit refuses before any component is mapped.
dovex check_edit(Walk &w, const vorm_yfw_datatree *components) {
    if (const vorm_yfw_datatree *create = first_create(components))
        return refuse_unsupported(w.ctx, create);
    if (components->op != YFW_OP_NONE) return refuse_unsupported(w.ctx, components);
    for (uint32_t i = 0; i < components->child_count; ++i)
        if (!is(&components->children[i], kComponent))
            return refuse_unsupported(w.ctx, &components->children[i]);
    return DOVEX_OK;
}

dovex walk_components(Walk &w, const vorm_yfw_datatree *components, vorm_yfw_datatree *out) {
    if (!w.read) {
        dovex status = check_edit(w, components);
        if (status != DOVEX_OK) return status;
    }
    // A childless components reads as one component without key.
    if (w.read && components->child_count == 0) return walk_component(w, components, out);
    for (uint32_t i = 0; i < components->child_count; ++i) {
        const vorm_yfw_datatree *component = &components->children[i];
        if (!is(component, kComponent)) continue;
        dovex status = walk_component(w, component, out);
        if (status != DOVEX_OK) return status;
    }
    return DOVEX_OK;
}

}  // namespace

void yfw_platform_bind_library(void *dl_handle) { bound_library = dl_handle; }

int yfw_entry_has_keys(const vorm_yfw_datatree *entry, const char *const *keys) {
    for (; entry && *keys; ++keys) {
        const vorm_yfw_datatree *key = yfw_node_child(entry, *keys);
        if (!key || !key->value) return 0;
    }
    return entry != nullptr;
}

int yfw_edit_removes(const vorm_yfw_datatree *node, const char *const *keys) {
    if (!node) return 0;
    return is_delete(node) || (keys && key_removed(node, keys) && !writes_leaf(node, keys));
}

dovex ymap_ox_ocplatform_openconfigplatform_lvla_components(yfw_map_ctx *ctx,
                                                            const vorm_yfw_datatree *in,
                                                            vorm_yfw_datatree *out) {
    if (!ctx || !ctx->state || !ctx->state->request || !in || !out || !out->tree)
        return DOVEX_INVALID_ARGUMENTS;
    uint32_t code = ctx->state->request->code;
    return unless_out_of_memory(DOVEX_INVALID_ARGUMENTS, [&] {
        Walk w{ctx, code == YFW_REQ_GET || code == YFW_REQ_GET_CONFIG, list_table_place(out)};
        return walk_components(w, in, out);
    });
}
