// How the cost of a read grows with the router: a read of everything on a
// generated flex-bin router at two sizes, measured against what pugixml
// alone needs to parse the device and print it again, the native walks of
// the library alone, and one FEC edit. After the runs it prints the ratios,
// the host's peak memory, and whether each bound holds; the exit status is 1
// when one does not.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "flexbin_device.h"
#include "run.h"

namespace {

constexpr int kSmall = 576;
constexpr int kLarge = 4608;
constexpr char kReadAll[] = OCT_EXAMPLES "/requests/get-everything.xml";
constexpr char kFecEdit[] = OCT_EXAMPLES "/requests/set-fec-mode.xml";

// The bounds, and the ratio the read of everything aims at.
constexpr double kMaxOverPugixml = 4.0;
constexpr double kAimOverPugixml = 2.5;
constexpr double kMaxGrowth = 10.0;
constexpr double kMaxMemoryOverDocument = 12.0;

[[noreturn]] void die(const std::string &message) {
    std::cerr << "oct_bench: " << message << "\n";
    std::exit(2);
}

const std::string &device_text(int ports) {
    static std::map<int, std::string> texts;
    auto known = texts.find(ports);
    if (known != texts.end()) return known->second;
    return texts.emplace(ports, flexbin_device(ports)).first->second;
}

std::string file_text(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) die(std::string("cannot read ") + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void parse(xml_input &in, const std::string &text, const char *name) {
    std::string error;
    if (!xml_read_text(in, text, name, error)) die(error);
}

host_library &library() {
    static host_library loaded;
    return loaded;
}

constexpr host_options kGet{"get", YFW_REQ_GET};
constexpr host_options kEdit{"edit-config", YFW_REQ_EDIT};

int run(const host_options &options, const xml_input &device, const xml_input &request,
        std::ostream &out) {
    std::ostringstream err;
    int status = host_run(library(), options, device, request, out, err);
    if (status != 0) die(err.str());
    return status;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void *data, size_t size) override {
        text.append(static_cast<const char *>(data), size);
    }
};

// ---- the benchmarks ----

// The floor: pugixml parses the device document and prints it, indented.
void BM_PugixmlParsePrint(benchmark::State &state) {
    const std::string &text = device_text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size())) die("pugixml refused the device");
        StringWriter out;
        doc.save(out, "  ");
        benchmark::DoNotOptimize(out.text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// A read of everything from XML text to XML text, as the host runs it.
void BM_GetEverything(benchmark::State &state) {
    const std::string &text = device_text(static_cast<int>(state.range(0)));
    const std::string request_text = file_text(kReadAll);
    size_t reply_size = 0;
    for (auto _ : state) {
        xml_input device, request;
        parse(device, text, "device");
        parse(request, request_text, kReadAll);
        std::ostringstream out;
        run(kGet, device, request, out);
        reply_size = out.str().size();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["reply_bytes"] = static_cast<double>(reply_size);
}

// The fetch of a read of everything from the device, built once: what the
// library's native walkers are handed.
struct Fetched {
    yfw_tree *native = yfw_tree_new();
    yfw_tree *fetched = yfw_tree_new();
    yfw_session *session = nullptr;

    explicit Fetched(int ports) {
        xml_input xml, request;
        parse(xml, device_text(ports), "device");
        parse(request, file_text(kReadAll), kReadAll);
        std::ostringstream ignored;
        run(kGet, xml, request, ignored);  // loads the library, sets the router type and map
        std::string error;
        yfw_tree *filter = yfw_tree_new();
        if (!xml_to_node(request, request.doc.document_element(), yfw_tree_root(filter), error))
            die(error);
        session = yfw_session_new(YFW_REQ_GET);
        const vorm_yfw_datatree *components = &yfw_tree_root(filter)->children[0];
        if (library().records[0].openconfig_walker(yfw_session_ctx(session), components,
                                                   yfw_tree_root(native)) != DOVEX_OK)
            die("the request walk failed");
        yfw_tree_free(filter);
        fetch(yfw_tree_root(native), xml, yfw_tree_root(fetched));
    }
    ~Fetched() {
        yfw_session_free(session);
        yfw_tree_free(fetched);
        yfw_tree_free(native);
    }
    Fetched(const Fetched &) = delete;
    Fetched &operator=(const Fetched &) = delete;
};

uint64_t leaves_with_value(const vorm_yfw_datatree *node) {
    if (!node->child_count) return node->value ? 1 : 0;
    uint64_t count = 0;
    for (uint32_t i = 0; i < node->child_count; ++i) count += leaves_with_value(&node->children[i]);
    return count;
}

// The library's share: every native walker over the fetched trees, as the
// host hands them over, into a fresh OpenConfig tree.
void BM_NativeWalks(benchmark::State &state) {
    Fetched f(static_cast<int>(state.range(0)));
    const vorm_yfw_datatree *tops = yfw_tree_root(f.fetched);
    uint64_t leaves = 0;
    for (auto _ : state) {
        yfw_tree *result = yfw_tree_new();
        yfw_session_reset_component(f.session, "");
        for (const yfw_map_registration &record : library().records)
            for (uint32_t i = 0; i < tops->child_count; ++i) {
                const vorm_yfw_datatree *top = &tops->children[i];
                if (std::strcmp(top->tag, record.native_top) != 0 ||
                    std::strcmp(top->ns, record.native_ns) != 0)
                    continue;
                if (record.native_walker(yfw_session_ctx(f.session), top, yfw_tree_root(result)) !=
                    DOVEX_OK)
                    die("a native walk failed");
            }
        state.PauseTiming();
        leaves = leaves_with_value(yfw_tree_root(result));
        yfw_tree_free(result);
        state.ResumeTiming();
    }
    state.counters["leaves"] = static_cast<double>(leaves);
    state.counters["per_leaf"] =
        benchmark::Counter(static_cast<double>(leaves) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One FEC edit through the host, on documents already parsed: the device's
// trees are read for the router type and the interface map.
void BM_FecEdit(benchmark::State &state) {
    xml_input device, request;
    parse(device, device_text(static_cast<int>(state.range(0))), "device");
    parse(request, file_text(kFecEdit), kFecEdit);
    for (auto _ : state) {
        std::ostringstream out;
        run(kEdit, device, request, out);
        benchmark::DoNotOptimize(out.str().data());
    }
}

// Both sizes, each run for long enough that the large one is timed more
// than once.
void sizes(benchmark::internal::Benchmark *b) {
    b->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK(BM_PugixmlParsePrint)->Apply(sizes);
BENCHMARK(BM_GetEverything)->Apply(sizes);
BENCHMARK(BM_NativeWalks)->Apply(sizes);
BENCHMARK(BM_FecEdit)->Apply(sizes);

// ---- the bounds ----

// Keeps the CPU time of each run, in milliseconds, by name.
class Collector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                ms[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// The host's peak resident memory, in bytes, on one read of everything of
// the large device written to a file; with the document's size. The host
// runs in a child forked before the benchmarks grow this process: a child's
// peak counts what it shared with its parent before its exec.
struct Memory {
    long peak;
    size_t document;
};

Memory host_peak_memory() {
    char file[] = "/tmp/oct-bench-device-XXXXXX";
    size_t document = 0;
    {
        std::string text = flexbin_device(kLarge);
        document = text.size();
        int fd = mkstemp(file);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            die("cannot write the generated device");
        close(fd);
    }
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(OCT_HOST_BINARY, OCT_HOST_BINARY, "get", file, kReadAll,
              static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool ran = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    unlink(file);
    if (!ran) die(std::string("the host failed on the generated device: ") + OCT_HOST_BINARY);
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return {usage.ru_maxrss * 1024L, document};
}

struct Bound {
    const char *what;
    double measured;
    double limit;
};

bool report(const Collector &c, const Memory &memory) {
    auto time = [&c](const char *name, int ports) {
        auto found = c.ms.find(std::string(name) + "/" + std::to_string(ports));
        return found == c.ms.end() ? 0.0 : found->second;
    };
    double pugixml = time("BM_PugixmlParsePrint", kLarge);
    double small = time("BM_GetEverything", kSmall);
    double large = time("BM_GetEverything", kLarge);

    std::vector<Bound> bounds;
    if (pugixml > 0 && large > 0)
        bounds.push_back({"read of everything / pugixml parse and print, 4608 ports",
                          large / pugixml, kMaxOverPugixml});
    if (small > 0 && large > 0)
        bounds.push_back({"read of everything, 4608 / 576 ports", large / small, kMaxGrowth});
    bounds.push_back({"host peak memory / device document, 4608 ports",
                      static_cast<double>(memory.peak) / static_cast<double>(memory.document),
                      kMaxMemoryOverDocument});

    std::printf("\ncores %ld; device of %d ports: %.1f MB; host peak memory %.1f MB\n",
                sysconf(_SC_NPROCESSORS_ONLN), kLarge, static_cast<double>(memory.document) / 1e6,
                static_cast<double>(memory.peak) / 1e6);
    if (bounds.size() < 3) std::printf("a ratio needs both sizes of both reads: not measured\n");
    bool all = true;
    for (const Bound &b : bounds) {
        bool holds = b.measured <= b.limit;
        all = all && holds;
        std::printf("%-52s %6.2f  (at most %.1f)  %s\n", b.what, b.measured, b.limit,
                    holds ? "holds" : "MISSED");
    }
    if (!bounds.empty() && pugixml > 0 && large > 0)
        std::printf("aim for the read of everything: %.1f times pugixml, %s\n", kAimOverPugixml,
                    large / pugixml <= kAimOverPugixml ? "reached" : "not reached");
    return all;
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Memory memory = host_peak_memory();
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    return report(collector, memory) ? 0 : 1;
}
