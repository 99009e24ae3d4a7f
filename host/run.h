// A request run in the host's process: what the command line, a benchmark
// and a fuzzer share.
#ifndef OCT_HOST_RUN_H
#define OCT_HOST_RUN_H

#include <cstdio>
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
    // Where they go instead, when set.
    std::FILE *trace_to = nullptr;
    // Called with the session each time a walker returns, the OpenConfig
    // walk first (native false), then each native walk, for a caller that
    // checks the walk state a walker leaves behind.
    void (*after_walk)(void *cookie, yfw_session *session, bool native) = nullptr;
    void *cookie = nullptr;
};

// Runs one request on a device: the reply or the native edit on out and 0;
// else nothing on out, one line on err, and kHostRefused or kHostBadInput,
// the latter too when memory runs out in the platform. An allocation that
// fails in the host, the XML parser or the library throws std::bad_alloc
// out of the run, which is abandoned as it stood: the caller can only
// report it (host_out_of_memory) and end.
// The library is loaded on the first run, after the device has set the
// router type that its registration reads.
int host_run(host_library &library, const host_options &options, const xml_input &device,
             const xml_input &request, std::ostream &out, std::ostream &err);
// The same on a device that the run may free once a read has fetched from
// it: the device's document is then gone, its name kept.
int host_run(host_library &library, const host_options &options, xml_input &&device,
             const xml_input &request, std::ostream &out, std::ostream &err);

// Writes that memory ran out while doing what doing names (a file, a
// command, a step) on one line of err, the memory set aside for it given
// back first; kHostBadInput.
int host_out_of_memory(std::ostream &err, const char *doing);

// Writes message on one line of err, after the host's name: a line feed,
// tab, carriage return or other control character in it is written as an
// escape (\n, \t, \r, \x1b, \u009b), and so is a backslash (\\), so that no
// text a client wrote can split the line or reach the terminal as control.
void host_error_line(std::ostream &err, const std::string &message);

#endif
