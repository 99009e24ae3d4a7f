// oc-transceiver-host: runs the mapping library for one request, as a
// router's framework would, from a device file and a request file.
//
//   oc-transceiver-host [--native] [--trace] get|get-config|edit-config DEVICE.xml REQUEST.xml
//
// Exit status 0 with the reply or the native edit on standard output; 1 when
// the library refuses the request or a native walk fails; 2 for bad usage,
// an unreadable file, malformed XML, output that cannot be written or
// memory that runs out. On failure standard error has one line, and
// standard output holds nothing that the host could keep from it.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <utility>

#include "run.h"

namespace {

constexpr char kUsage[] =
    "usage: oc-transceiver-host [--native] [--trace] get|get-config|edit-config DEVICE.xml "
    "REQUEST.xml";

constexpr host_options kCommands[] = {
    {"get", YFW_REQ_GET}, {"get-config", YFW_REQ_GET_CONFIG}, {"edit-config", YFW_REQ_EDIT}};

struct Options {
    host_options run;
    bool known_command = false;
    const char *device = nullptr;
    const char *request = nullptr;
};

bool parse_options(int argc, char **argv, Options &o) {
    bool native = false, trace = false;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (std::strcmp(argv[i], "--native") == 0)
            native = true;
        else if (std::strcmp(argv[i], "--trace") == 0)
            trace = true;
        else
            return false;
    }
    if (argc - i != 3) return false;
    for (const host_options &c : kCommands)
        if (std::strcmp(argv[i], c.name) == 0) {
            o.run = c;
            o.known_command = true;
        }
    o.run.native = native;
    o.run.trace = trace;
    o.device = argv[i + 1];
    o.request = argv[i + 2];
    return o.known_command;
}

int bad_input(const std::string &message) {
    host_error_line(std::cerr, message);
    return kHostBadInput;
}

bool asks_for_help(int argc, char **argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

// Reads both files and runs the request; doing names the file or command
// at hand, for the message when memory runs out.
int read_and_run(const Options &options, const char *&doing) {
    std::string error;
    xml_input device, request;
    doing = options.device;
    if (!xml_read_file(device, options.device, error)) return bad_input(error);
    doing = options.request;
    if (!xml_read_file(request, options.request, error)) return bad_input(error);
    doing = options.run.name;
    host_library library;
    return host_run(library, options.run, std::move(device), request, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char **argv) {
    // A reader that goes away is a write that fails, reported as any other.
    std::signal(SIGPIPE, SIG_IGN);
    if (asks_for_help(argc, argv)) {
        std::cout << kUsage << "\n" << std::flush;
        return std::cout ? 0 : bad_input("cannot write the output");
    }
    Options options;
    if (!parse_options(argc, argv, options)) return bad_input(kUsage);
    const char *doing = "";
    try {
        return read_and_run(options, doing);
    } catch (const std::bad_alloc &) {
        host_out_of_memory(std::cerr, doing);
        // Whatever of the output is still held goes unwritten.
        std::_Exit(kHostBadInput);
    }
}
