// What the fuzzer's parts share: the loaded library, the report of a failed
// check, the checks of the walk state every walker must leave, and the
// handlers the fuzzer puts in place of the library's own.
#ifndef OCT_FUZZ_FUZZ_H
#define OCT_FUZZ_FUZZ_H

#include <cstddef>
#include <cstdint>

#include "run.h"

extern host_library library;

// ---- reports ----

// Keeps a descriptor of standard error as it is at start-up, so that the
// fuzzer's own reports reach the person running it whatever happens to
// standard error later.
void fuzz_keep_report_stream();
// Writes "oct_fuzz: " and the message as one line to that descriptor, then
// aborts, which libFuzzer reports as a crash with the input saved.
[[noreturn]] void fuzz_failure(const char *format, ...) __attribute__((format(printf, 1, 2)));

// ---- control bytes shared by both modes ----

uint32_t request_code(uint8_t byte);
void set_flexbin_rule(uint8_t control);

// ---- the walk state ----

// What a walk may leave behind, beyond the state every walker restores.
struct walk_expectation {
    // Delete-subtree mode 1: what the transceiver delete leaves for the
    // walk of what follows it.
    bool allow_delete_mode = false;
    // A native tree was walked into OpenConfig (else a request the other way).
    bool native = false;
    // The output tree, when it is known: a current list node must be one of
    // its nodes.
    const vorm_yfw_datatree *out = nullptr;
    // List-instance frames without a node array: no walker pops them.
    uint32_t frames_left = 0;
};

// Aborts, naming what is out of place, unless the session's walk state is
// what a finished walk leaves.
void check_walk_state(yfw_session *session, const walk_expectation &expected);

// ---- handlers of the fuzz binary ----

// The handlers the fuzz binary defines in place of some of the library's:
// each calls the library's own, and when armed also does what a framework's
// or a project's handler may do and the library must cope with.
enum class frame_source : uint8_t {
    siblings,  // the entry's own list, as the request holds it
    key_only,  // new entries that hold only their key
    no_array,  // a count but no node array
    empty,     // a node array but no entry
};

// Bit n of lists and of skips stands for the n-th list or container handler
// of the tables in overrides.cpp.
struct handler_plan {
    uint8_t lists = 0;  // the list handlers that push a frame
    frame_source source = frame_source::siblings;
    bool callback = false;                 // the frame has a callback
    dovex callback_status = 0;             // what the callback answers (ignored)
    uint32_t count = 1;                    // instances of a key-only or array-less frame
    uint8_t skips = 0;                     // which container handlers answer skip
    vorm_yfw_datatree *request = nullptr;  // the tree the entries come from
};

// Reads a plan from two control bytes.
handler_plan read_handler_plan(uint8_t frames, uint8_t skips, vorm_yfw_datatree *request);
// Finds the library's own handlers; false when one is missing.
bool overrides_bind(void *library_handle);
void overrides_arm(const handler_plan &plan);
// Frees what the armed handlers made; they then only call the library's own.
void overrides_disarm();
// Frames pushed without a node array since arming.
uint32_t overrides_frames_left();
// A transceiver container handler answered skip outside a select-all pass.
bool overrides_skipped_transceiver_container();

// ---- the two modes ----

void run_documents(const uint8_t *data, size_t size);
void run_trees(const uint8_t *data, size_t size);

#endif
