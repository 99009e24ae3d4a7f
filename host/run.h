// A request run in the host's process: what the command line, a benchmark
// and a fuzzer share.
#ifndef OCT_HOST_RUN_H
#define OCT_HOST_RUN_H

#include <ostream>

#include "host.h"
#include "xml_reader.h"

inline constexpr int kHostRefused = 1;
inline constexpr int kHostBadInput = 2;

struct host_options {
    const char *name;     // the command, for messages: get, get-config, edit-config
    uint32_t code;        // the request code
    bool native = false;  // a read prints its native request instead of its reply
    bool trace = false;   // the debug log and line trace go to standard error
    // Called with the session each time a walker returns, the OpenConfig
    // walk first (native false), then each native walk, for a caller that
    // checks the walk state a walker leaves behind.
    void (*after_walk)(void *cookie, yfw_session *session, bool native) = nullptr;
    void *cookie = nullptr;
};

// Runs one request on a device: the reply or the native edit on out and 0;
// else nothing on out, one line on err, and kHostRefused or kHostBadInput.
// The library is loaded on the first run, after the device has set the
// router type that its registration reads.
int host_run(host_library &library, const host_options &options, const xml_input &device,
             const xml_input &request, std::ostream &out, std::ostream &err);
// The same on a device that the run may free once a read has fetched from
// it: the device's document is then gone, its name kept.
int host_run(host_library &library, const host_options &options, xml_input &&device,
             const xml_input &request, std::ostream &out, std::ostream &err);

#endif
