// Handlers of the fuzz binary in place of some of the library's. The
// library's handlers are overridable by design, and a framework expands a
// list by pushing list-instance frames from a list handler: the library's
// own handlers never do, so without these the walkers' frame steps and a
// container handler's skip answer would go untried.
//
// Each override calls the library's own handler. When armed, a list
// handler then also pushes a frame, and a container handler answers skip.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "fuzz.h"

namespace {

using list_handler = dovex (*)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
using container_handler = dovex (*)(yfw_map_ctx *, const vorm_yfw_datatree *, uint32_t,
                                    vorm_yfw_datatree *);

#define TRANSCEIVER(suffix) ymap_ox_oc_transceiver_openconfigplatformtransceiver_##suffix
#define PLATFORM(suffix) ymap_ox_oc_transceiver_openconfigplatform_##suffix

// Order: the bits of handler_plan::lists and handler_plan::skips.
#define LIST_OVERRIDES(X)                                                      \
    X(0, TRANSCEIVER(list_lvla_transceiver_physicalchannels_channel), "index") \
    X(1, PLATFORM(list_lvla_components_component), "name")                     \
    X(2, PLATFORM(list_lvla_components_properties_property), "name")           \
    X(3, PLATFORM(list_lvla_components_subcomponents_subcomponent), "name")
#define CONTAINER_OVERRIDES(X)                                      \
    X(0, TRANSCEIVER(cont_lvla_transceiver_config), true)           \
    X(1, TRANSCEIVER(cont_lvla_transceiver_physicalchannels), true) \
    X(2, TRANSCEIVER(cont_lvla_transceiver_channel_config), true)   \
    X(3, PLATFORM(cont_lvla_components_component_config), false)    \
    X(4, PLATFORM(cont_lvla_components_component_properties), false)

struct list_override {
    const char *symbol;
    const char *key;
    list_handler own;
    list_handler original = nullptr;
};

struct container_override {
    const char *symbol;
    bool transceiver;
    container_handler own;
    container_handler original = nullptr;
};

#define DECLARE(index, name, extra) \
    extern "C" dovex name(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
LIST_OVERRIDES(DECLARE)
#undef DECLARE
#define DECLARE(index, name, extra) \
    extern "C" dovex name(yfw_map_ctx *, const vorm_yfw_datatree *, uint32_t, vorm_yfw_datatree *);
CONTAINER_OVERRIDES(DECLARE)
#undef DECLARE

#define TEXT(name) #name
#define NAME_TEXT(name) TEXT(name)
#define ROW(index, name, extra) {NAME_TEXT(name), extra, &name},
list_override lists[] = {LIST_OVERRIDES(ROW)};
container_override containers[] = {CONTAINER_OVERRIDES(ROW)};
#undef ROW

// A frame as it was pushed: the operation each instance then had, and
// whether the entry whose handler pushed it was a delete.
struct pushed_frame {
    const vorm_yfw_datatree *nodes;
    std::vector<uint32_t> ops;
    bool entry_deleted;
};

struct armed_state {
    bool on = false;
    handler_plan plan;
    yfw_tree *made = nullptr;  // the key-only entries pushed so far
    std::vector<pushed_frame> frames;
    uint32_t frames_left = 0;
    bool skipped_transceiver = false;
} armed;

// Whether node is one of the count nodes of the array at begin; the
// addresses are compared as numbers, since they may be of other arrays.
bool within(const vorm_yfw_datatree *node, const vorm_yfw_datatree *begin, size_t count) {
    auto at = reinterpret_cast<uintptr_t>(node), first = reinterpret_cast<uintptr_t>(begin);
    return at >= first && at < first + count * sizeof *begin;
}

// A callback sees an instance of a deleted entry as a remove, and any
// other instance as it was pushed, or as none where it was pushed as a
// replace: a replace of an entry ends with its operation none, and an
// instance that two frames hold may have been replaced in the first.
dovex note_instance(yfw_map_ctx *ctx, vorm_yfw_datatree *instance, vorm_yfw_datatree *out, int) {
    if (!ctx || !instance || !out) fuzz_failure("a frame callback was given a missing argument");
    for (auto f = armed.frames.rbegin(); f != armed.frames.rend(); ++f) {
        if (!within(instance, f->nodes, f->ops.size())) continue;
        uint32_t pushed = f->ops[static_cast<size_t>(instance - f->nodes)];
        uint32_t expected = f->entry_deleted ? uint32_t{YFW_OP_REMOVE} : pushed;
        bool replaced = expected == YFW_OP_REPLACE && instance->op == YFW_OP_NONE;
        if (instance->op != expected && !replaced)
            fuzz_failure(
                "a frame callback got an instance of operation %u, pushed with %u, "
                "its entry %s",
                instance->op, pushed, f->entry_deleted ? "deleted" : "not deleted");
        break;
    }
    return armed.plan.callback_status;
}

// The node whose children array holds entry, searched from node down.
const vorm_yfw_datatree *parent_of(const vorm_yfw_datatree *node, const vorm_yfw_datatree *entry) {
    if (!node->children) return nullptr;
    if (within(entry, node->children, node->child_count)) return node;
    for (uint32_t i = 0; i < node->child_count; ++i)
        if (const vorm_yfw_datatree *found = parent_of(&node->children[i], entry)) return found;
    return nullptr;
}

yfw_itree_frame siblings(const vorm_yfw_datatree *entry) {
    const vorm_yfw_datatree *parent = parent_of(armed.plan.request, entry);
    if (!parent) return {const_cast<vorm_yfw_datatree *>(entry), 1, nullptr};
    return {parent->children, parent->child_count, nullptr};
}

const char *key_value(const vorm_yfw_datatree *entry, const char *key) {
    const vorm_yfw_datatree *own = yfw_node_child(entry, key);
    return own && own->value ? own->value : "";
}

// New entries of the entry's list, each with its key alone: the entry's
// own key first, then 2, 3 and so on. Their array is built whole before it
// is handed out, so that no later add moves it.
vorm_yfw_datatree *key_only_entries(const vorm_yfw_datatree *entry, const char *key) {
    if (!armed.made) armed.made = yfw_tree_new();
    vorm_yfw_datatree *holder = yfw_node_add_child(yfw_tree_root(armed.made), "frame", "");
    for (uint32_t i = 0; i < armed.plan.count; ++i) {
        vorm_yfw_datatree *instance =
            yfw_node_add_child(holder, entry->tag ? entry->tag : "", entry->ns);
        std::string value = i == 0 ? key_value(entry, key) : std::to_string(i + 1);
        yfw_node_set_value(yfw_node_add_child(instance, key, entry->ns), value.c_str());
    }
    return holder->children;
}

void push_frame(yfw_map_ctx *ctx, const vorm_yfw_datatree *entry, const char *key) {
    yfw_itree_callback callback = armed.plan.callback ? note_instance : nullptr;
    yfw_itree_frame frame = siblings(entry);
    switch (armed.plan.source) {
        case frame_source::siblings:
            break;
        case frame_source::key_only:
            frame = {key_only_entries(entry, key), armed.plan.count, nullptr};
            break;
        case frame_source::no_array:
            frame = {nullptr, armed.plan.count, nullptr};
            ++armed.frames_left;
            break;
        case frame_source::empty:
            frame.count = 0;
            break;
    }
    if (frame.nodes) {
        pushed_frame pushed{frame.nodes, {}, yfw_map_is_request_delete(entry) != 0};
        for (uint32_t i = 0; i < frame.count; ++i) pushed.ops.push_back(frame.nodes[i].op);
        armed.frames.push_back(std::move(pushed));
    }
    yfw_map_util_itree_stack_push(ctx, frame.nodes, frame.count, callback);
}

dovex list_call(size_t index, yfw_map_ctx *ctx, const vorm_yfw_datatree *in,
                vorm_yfw_datatree *out) {
    const list_override &o = lists[index];
    dovex status = o.original(ctx, in, out);
    if (armed.on && (armed.plan.lists >> index & 1) && in) push_frame(ctx, in, o.key);
    return status;
}

dovex container_call(size_t index, yfw_map_ctx *ctx, const vorm_yfw_datatree *in, uint32_t count,
                     vorm_yfw_datatree *out) {
    const container_override &o = containers[index];
    if (!armed.on || !(armed.plan.skips >> index & 1)) return o.original(ctx, in, count, out);
    if (o.transceiver && ctx->state->select_all_pass != 1) armed.skipped_transceiver = true;
    return DOVEX_SUBTREE_SKIP;
}

template <typename Override>
bool bind(void *handle, Override &o) {
    void *found = dlsym(handle, o.symbol);
    o.original = reinterpret_cast<decltype(o.original)>(found);
    return found && o.original != o.own;
}

}  // namespace

#define DEFINE(index, name, extra)                                                                 \
    extern "C" dovex name(yfw_map_ctx *ctx, const vorm_yfw_datatree *in, vorm_yfw_datatree *out) { \
        return list_call(index, ctx, in, out);                                                     \
    }
LIST_OVERRIDES(DEFINE)
#undef DEFINE
#define DEFINE(index, name, extra)                                                       \
    extern "C" dovex name(yfw_map_ctx *ctx, const vorm_yfw_datatree *in, uint32_t count, \
                          vorm_yfw_datatree *out) {                                      \
        return container_call(index, ctx, in, count, out);                               \
    }
CONTAINER_OVERRIDES(DEFINE)
#undef DEFINE

handler_plan read_handler_plan(uint8_t frames, uint8_t skips, vorm_yfw_datatree *request) {
    handler_plan plan;
    plan.lists = frames & 15;
    plan.source = static_cast<frame_source>(frames >> 4 & 3);
    plan.callback = frames & 0x40;
    plan.callback_status = frames & 0x80 ? DOVEX_UNSUPPORTED : DOVEX_OK;
    plan.skips = skips & 31;
    plan.count = 1 + (skips >> 5 & 3);
    plan.request = request;
    return plan;
}

bool overrides_bind(void *library_handle) {
    for (list_override &o : lists)
        if (!bind(library_handle, o)) return false;
    for (container_override &o : containers)
        if (!bind(library_handle, o)) return false;
    return true;
}

void overrides_arm(const handler_plan &plan) {
    armed.on = true;
    armed.plan = plan;
    armed.frames_left = 0;
    armed.skipped_transceiver = false;
}

void overrides_disarm() {
    yfw_tree_free(armed.made);
    armed = armed_state{};
}

uint32_t overrides_frames_left() { return armed.frames_left; }

bool overrides_skipped_transceiver_container() { return armed.skipped_transceiver; }
