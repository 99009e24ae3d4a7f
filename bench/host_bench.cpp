// How the cost of a request grows with the router, measured so that a busy
// machine cannot tilt it: every measure runs once in each of several rounds,
// one after another, and each ratio is the median of the ratios within the
// rounds, so that both sides of a ratio shared the machine's load. A request
// is measured as the host process runs it, from the files this program writes
// to the reply on standard output: its CPU time, user and system, and its
// peak resident memory. The exit status is 1 when a bound does not hold, 2
// when the benchmark could not run.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "flexbin_device.h"
#include "run.h"

namespace {

constexpr int kSmall = 576;
constexpr int kLarge = 4608;
constexpr int kSizes[] = {kSmall, kLarge};
// The growth of the read of everything is measured between two sizes whose
// documents and trees are far larger than a processor's caches, and where a
// process's fixed cost is about a hundredth of the time: between these the
// cost of a port is flat, so the ratio is their ratio of ports unless a step
// grows faster than the router.
constexpr int kGrowthFrom = 2304;
constexpr int kGrowthTo = 9216;
constexpr int kGrowthSizes[] = {kGrowthFrom, kGrowthTo};
constexpr char kReadAllFile[] = OCT_EXAMPLES "/requests/get-everything.xml";
constexpr char kFecEditFile[] = OCT_EXAMPLES "/requests/set-fec-mode.xml";

// The bounds.
constexpr double kMaxReadOverFloor = 6.0;
constexpr double kMaxGrowth = 4.6;  // 15% over the ratio of ports
constexpr double kMaxPeakMegabytes = 200.0;
constexpr double kMaxNamedOverRead = 2.0;
constexpr double kMaxFecEditOverRead = 0.2;

// A sample repeats a short measure until it lasts about this long, so that
// the clock's grain and one interruption weigh little.
constexpr double kMinSampleMs = 200.0;
// A measure whose first run takes longer than this has missed its bound by
// far; it is not repeated, so that the benchmark still ends in minutes.
constexpr double kRunOnceMs = 20000.0;
constexpr int kDefaultRounds = 7;

// The directory of the generated files, removed at exit.
std::string cases_dir;

[[noreturn]] void die(const std::string &message) {
    std::cerr << "oct_bench: " << message << "\n";
    std::exit(2);
}

void write_file(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush()) die("cannot write " + path);
}

// ---- the generated files ----

std::string device_file(const std::string &dir, int ports, Layout layout) {
    return dir + "/device-" + std::to_string(ports) +
           (layout == Layout::compact ? "-compact" : "") + ".xml";
}
std::string named_read_file(const std::string &dir, int ports) {
    return dir + "/get-named-" + std::to_string(ports) + ".xml";
}
std::string edit_all_file(const std::string &dir, int ports) {
    return dir + "/edit-fec-" + std::to_string(ports) + ".xml";
}

struct CaseFile {
    std::string path;
    std::function<std::string()> text;
};

// The generated routers and requests, as files for the host to read: at both
// sizes DIR/device-N.xml (indented), DIR/device-N-compact.xml,
// DIR/get-named-N.xml and DIR/edit-fec-N.xml; at the sizes of the growth the
// indented device alone.
std::vector<CaseFile> case_files(const std::string &dir) {
    std::vector<CaseFile> files;
    for (int ports : kSizes) {
        for (Layout layout : {Layout::indented, Layout::compact})
            files.push_back(
                {device_file(dir, ports, layout), [=] { return flexbin_device(ports, layout); }});
        files.push_back({named_read_file(dir, ports), [=] { return flexbin_read_named(ports); }});
        files.push_back({edit_all_file(dir, ports), [=] { return flexbin_fec_edit(ports); }});
    }
    for (int ports : kGrowthSizes)
        files.push_back(
            {device_file(dir, ports, Layout::indented), [=] { return flexbin_device(ports); }});
    return files;
}

void write_cases(const std::string &dir) {
    for (const CaseFile &file : case_files(dir)) write_file(file.path, file.text());
}

void remove_cases() {
    for (const CaseFile &file : case_files(cases_dir)) unlink(file.path.c_str());
    rmdir(cases_dir.c_str());
}

// Writes the files in a child, so that this process stays small: a child
// it forks starts with its high-water mark of memory.
void write_cases_aside() {
    char dir[] = "/tmp/oct-bench-XXXXXX";
    if (!mkdtemp(dir)) die("cannot make a directory for the generated files");
    cases_dir = dir;
    pid_t writer = fork();
    if (writer == 0) {
        write_cases(cases_dir);
        _exit(0);
    }
    std::atexit(remove_cases);
    int status = 0;
    if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        die("cannot write the generated files");
}

long file_size(const std::string &path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? static_cast<long>(s.st_size) : 0L;
}

// The floor, run as a process of its own: a document read as the host reads
// it, into one buffer of its size, checked and parsed there, and printed
// whole, indented as a reply is, to standard output as it goes. The document
// printed is larger than the host's reply to a read of everything.
int parse_print(const char *path) {
    xml_input document;
    std::string error;
    if (!xml_read_file(document, path, error)) die(error);
    pugi::xml_writer_file out(stdout);
    document.doc.save(out, "  ");
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 2;
}

// ---- samples ----

// What one operation cost: CPU time in milliseconds, the peak resident
// memory in bytes of the process that ran it (0 when the process timed a
// step of its own), and the leaves it wrote where they are counted.
struct Sample {
    double ms;
    long peak;
    uint64_t leaves;
};

double ms_of(const timeval &t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// How a measured process is timed: from outside, by its CPU time and peak;
// or from inside, when it times one step itself and prints the milliseconds
// a run and the leaves written on standard output.
enum class Timing { outside, inside };

// Runs a program, which must succeed; its standard output is discarded
// unless it reports its own timing.
Sample run_process(const std::vector<std::string> &args, Timing timing) {
    std::vector<char *> argv;
    argv.reserve(args.size() + 1);
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int report[2] = {-1, -1};
    if (timing == Timing::inside && pipe(report) != 0) die("cannot make a pipe");
    pid_t child = fork();
    if (child == 0) {
        int out = timing == Timing::inside ? report[1] : open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::string reported;
    if (timing == Timing::inside) {
        close(report[1]);
        char buffer[256];
        for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;)
            reported.append(buffer, static_cast<size_t>(n));
        close(report[0]);
    }
    int status = 0;
    rusage usage{};
    bool ran = child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    Sample sample{ms_of(usage.ru_utime) + ms_of(usage.ru_stime), usage.ru_maxrss * 1024L, 0};
    unsigned long long leaves = 0;
    if (timing == Timing::inside) {
        ran = ran && std::sscanf(reported.c_str(), "%lf %llu", &sample.ms, &leaves) == 2;
        sample = {sample.ms, 0, leaves};
    }
    if (!ran) {
        std::string command;
        for (const std::string &a : args) command += " " + a;
        die("failed:" + command);
    }
    return sample;
}

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// ---- steps timed inside a process of their own ----

void read_file(xml_input &in, const char *path) {
    std::string error;
    if (!xml_read_file(in, path, error)) die(error);
}

host_library &library() {
    static host_library loaded;
    return loaded;
}

void run(const host_options &options, const xml_input &device, const xml_input &request,
         std::ostream &out) {
    std::ostringstream err;
    if (host_run(library(), options, device, request, out, err) != 0) die(err.str());
}

constexpr host_options kGet{"get", YFW_REQ_GET};
constexpr host_options kEdit{"edit-config", YFW_REQ_EDIT};

// An edit from documents already parsed, runs times after one that loads
// the library: what the edit costs beyond reading its files.
int time_edit(const char *device_path, const char *request_path, int runs) {
    xml_input device, request;
    read_file(device, device_path);
    read_file(request, request_path);
    std::ostringstream first;
    run(kEdit, device, request, first);
    double start = cpu_ms();
    for (int i = 0; i < runs; ++i) {
        std::ostringstream out;
        run(kEdit, device, request, out);
    }
    std::printf("%.6f 0\n", (cpu_ms() - start) / runs);
    return 0;
}

// The fetch of a read of everything from the device, built once: what the
// library's native walkers are handed.
struct Fetched {
    yfw_tree *native = yfw_tree_new();
    yfw_tree *fetched = yfw_tree_new();
    yfw_session *session = nullptr;

    explicit Fetched(const char *device_path) {
        xml_input xml, request;
        read_file(xml, device_path);
        read_file(request, kReadAllFile);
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
        if (!fetch(yfw_tree_root(native), xml, yfw_tree_root(fetched))) die("out of memory");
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
// host hands them over, into result.
void native_walks(Fetched &f, yfw_tree *result) {
    yfw_session_reset_component(f.session, "");
    const vorm_yfw_datatree *tops = yfw_tree_root(f.fetched);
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
}

// The native walks of a read of everything, runs times after one that
// counts the leaves they write; each timed without the result's release.
int time_walks(const char *device_path, int runs) {
    Fetched f(device_path);
    uint64_t leaves = 0;
    double ms = 0;
    for (int i = 0; i <= runs; ++i) {
        yfw_tree *result = yfw_tree_new();
        double start = cpu_ms();
        native_walks(f, result);
        if (i)
            ms += cpu_ms() - start;
        else
            leaves = leaves_with_value(yfw_tree_root(result));
        yfw_tree_free(result);
    }
    std::printf("%.6f %llu\n", ms / runs, static_cast<unsigned long long>(leaves));
    return 0;
}

// ---- rounds ----

// One thing measured at one size. A sample is one operation, or the mean of
// several when one is short; samples[r] is of round r. Round 0 warms up and
// sets the repeats; it is left out where later rounds exist.
struct Measure {
    std::string what;
    int ports;
    std::string document;  // the device document it reads, for the report
    long document_bytes;
    std::function<Sample(int operations)> run;
    int repeats = 0;
    bool run_once = false;
    std::vector<Sample> samples;

    Measure(std::string what, int ports, std::string document, long document_bytes,
            std::function<Sample(int)> run)
        : what(std::move(what)),
          ports(ports),
          document(std::move(document)),
          document_bytes(document_bytes),
          run(std::move(run)) {}

    void sample() {
        if (run_once) return;
        Sample s = run(repeats ? repeats : 1);
        samples.push_back(s);
        if (!repeats) {
            repeats = std::max(1, static_cast<int>(std::ceil(kMinSampleMs / std::max(s.ms, 1e-3))));
            run_once = s.ms > kRunOnceMs;
        }
    }
};

// Each round samples every measure once, in reverse order every other round,
// so that no measure always follows the same one.
void run_rounds(std::vector<Measure> &measures, int rounds, const char *phase) {
    for (int r = 0; r <= rounds; ++r) {
        if (r % 2)
            for (auto m = measures.rbegin(); m != measures.rend(); ++m) m->sample();
        else
            for (Measure &m : measures) m.sample();
        std::fprintf(stderr, "%s: round %d of %d done\n", phase, r, rounds);
    }
}

// A median with the range it was taken from.
struct Spread {
    double median;
    double low;
    double high;
};

Spread spread(std::vector<double> values) {
    if (values.empty()) die("no samples");
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// The rounds that count for a measure, or for two measured together.
std::pair<size_t, size_t> counted(size_t available) { return {available > 1 ? 1 : 0, available}; }

Spread over_rounds(const Measure &m, double (*of)(const Sample &)) {
    auto [first, end] = counted(m.samples.size());
    std::vector<double> values;
    for (size_t i = first; i < end; ++i) values.push_back(of(m.samples[i]));
    return spread(values);
}

// The ratio of a to b within each round, a measure run once paired with the
// first round of the other.
Spread ratio(const Measure &a, const Measure &b) {
    auto [first, end] = counted(std::min(a.samples.size(), b.samples.size()));
    std::vector<double> values;
    for (size_t i = first; i < end; ++i) values.push_back(a.samples[i].ms / b.samples[i].ms);
    return spread(values);
}

double ms(const Sample &s) { return s.ms; }
double megabytes(const Sample &s) { return static_cast<double>(s.peak) / 1e6; }

const Measure &find(const std::vector<Measure> &measures, const std::string &what, int ports,
                    const std::string &document = "indented") {
    for (const Measure &m : measures)
        if (m.what == what && m.ports == ports && m.document == document) return m;
    die("no measure of " + what);
}

const char *layout_name(Layout layout) {
    return layout == Layout::compact ? "compact" : "indented";
}

// n processes timed from outside: the mean of their CPU times, the highest
// of their peaks.
Sample processes(const std::vector<std::string> &args, int n) {
    Sample all{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        Sample s = run_process(args, Timing::outside);
        all.ms += s.ms / n;
        all.peak = std::max(all.peak, s.peak);
    }
    return all;
}

// One measure of a program given the device document of ports in that
// layout as its second argument; a program that times itself is given the
// number of runs last.
void add_measure(std::vector<Measure> &measures, const char *what, int ports, Layout layout,
                 std::vector<std::string> args, Timing timing = Timing::outside) {
    std::string device = device_file(cases_dir, ports, layout);
    args.insert(args.begin() + 2, device);
    if (timing == Timing::inside) args.emplace_back();
    measures.emplace_back(what, ports, layout_name(layout), file_size(device),
                          [args, timing](int n) mutable {
                              if (timing == Timing::outside) return processes(args, n);
                              args.back() = std::to_string(n);
                              return run_process(args, timing);
                          });
}

// Everything measured, each in processes of its own so that this one stays
// small: the requests run by the host, the floor beside them, the steps
// timed inside a process, and the read of everything at the sizes of the
// growth.
std::vector<Measure> all_measures(const std::string &self) {
    std::vector<Measure> measures;
    for (int ports : kSizes) {
        auto add = [&](const char *what, Layout layout, std::vector<std::string> args,
                       Timing timing = Timing::outside) {
            add_measure(measures, what, ports, layout, std::move(args), timing);
        };
        for (Layout layout : {Layout::indented, Layout::compact}) {
            add("document read and print", layout, {self, "--parse-print"});
            add("read of everything", layout, {OCT_HOST_BINARY, "get", kReadAllFile});
        }
        add("read naming every component", Layout::indented,
            {OCT_HOST_BINARY, "get", named_read_file(cases_dir, ports)});
        add("one FEC edit", Layout::indented, {OCT_HOST_BINARY, "edit-config", kFecEditFile});
        add("one FEC edit, documents parsed", Layout::indented, {self, "--time-edit", kFecEditFile},
            Timing::inside);
        for (Layout layout : {Layout::indented, Layout::compact})
            add("FEC edit of every transceiver", layout,
                {OCT_HOST_BINARY, "edit-config", edit_all_file(cases_dir, ports)});
        add("native walks alone", Layout::indented, {self, "--time-walks"}, Timing::inside);
    }
    for (int ports : kGrowthSizes)
        add_measure(measures, "read of everything", ports, Layout::indented,
                    {OCT_HOST_BINARY, "get", kReadAllFile});
    return measures;
}

// ---- the report ----

void print_measures(const std::vector<Measure> &measures) {
    std::printf("\n%-30s %5s %-8s %9s %19s %8s %6s\n", "median of the rounds", "ports", "document",
                "CPU ms", "range", "peak MB", "/ doc");
    for (const Measure &m : measures) {
        Spread t = over_rounds(m, ms);
        std::printf("%-30s %5d %-8s %9.1f %8.1f to %8.1f", m.what.c_str(), m.ports,
                    m.document.c_str(), t.median, t.low, t.high);
        double peak = over_rounds(m, megabytes).median;
        if (peak > 0)
            std::printf(" %8.1f %6.2f", peak, peak * 1e6 / static_cast<double>(m.document_bytes));
        else
            std::printf(" %8s %6s", "-", "-");
        std::printf("%s\n", m.run_once ? "  (ran once: too slow)" : "");
    }
    for (const Measure &m : measures)
        if (m.samples.back().leaves)
            std::printf(
                "%s, %d ports: %llu leaves, %.2f us a leaf\n", m.what.c_str(), m.ports,
                static_cast<unsigned long long>(m.samples.back().leaves),
                over_rounds(m, ms).median * 1e3 / static_cast<double>(m.samples.back().leaves));
    auto megabytes_of = [](int ports, Layout layout) {
        return static_cast<double>(file_size(device_file(cases_dir, ports, layout))) / 1e6;
    };
    for (int ports : kSizes)
        std::printf("device documents, %d ports: %.1f MB indented, %.1f MB compact\n", ports,
                    megabytes_of(ports, Layout::indented), megabytes_of(ports, Layout::compact));
    for (int ports : kGrowthSizes)
        std::printf("device document, %d ports: %.1f MB indented\n", ports,
                    megabytes_of(ports, Layout::indented));
}

struct Bound {
    const char *what;
    Spread measured;
    double limit;
};

bool print_bounds(const std::vector<Measure> &measures) {
    const Measure &read = find(measures, "read of everything", kLarge);
    std::vector<Bound> bounds = {
        {"read of everything / read and print, 4608",
         ratio(read, find(measures, "document read and print", kLarge)), kMaxReadOverFloor},
        {"read of everything, 9216 / 2304 ports",
         ratio(find(measures, "read of everything", kGrowthTo),
               find(measures, "read of everything", kGrowthFrom)),
         kMaxGrowth},
        {"host peak MB, read of everything, compact, 4608 ports",
         over_rounds(find(measures, "read of everything", kLarge, "compact"), megabytes),
         kMaxPeakMegabytes},
        {"read naming every component / read of everything, 4608",
         ratio(find(measures, "read naming every component", kLarge), read), kMaxNamedOverRead},
        {"one FEC edit, documents parsed / read of everything, 4608",
         ratio(find(measures, "one FEC edit, documents parsed", kLarge), read),
         kMaxFecEditOverRead},
    };
    std::printf("\n%-58s %8s %19s %8s\n", "bound", "median", "range", "at most");
    bool all = true;
    for (const Bound &b : bounds) {
        bool holds = b.measured.median <= b.limit;
        all = all && holds;
        std::printf("%-58s %8.2f %8.2f to %8.2f %8.1f  %s\n", b.what, b.measured.median,
                    b.measured.low, b.measured.high, b.limit, holds ? "holds" : "MISSED");
    }
    return all;
}

void print_load(const char *when) {
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("%s: %ld cores, load average %.2f %.2f %.2f\n", when,
                    sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
}

std::string self_path() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) die("cannot find this program's file");
    return std::string(path, static_cast<size_t>(n));
}

int usage() {
    std::cerr << "usage: oct_bench [--rounds N]\n"
                 "       oct_bench --write-cases DIR\n"
                 "       oct_bench --parse-print DEVICE\n"
                 "       oct_bench --time-edit DEVICE REQUEST RUNS\n"
                 "       oct_bench --time-walks DEVICE RUNS\n";
    return 2;
}

int count(const char *text) {
    int n = std::atoi(text);
    if (n < 1) std::exit(usage());
    return n;
}

}  // namespace

int main(int argc, char **argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--write-cases" && argc == 3) {
        write_cases(argv[2]);
        return 0;
    }
    if (mode == "--parse-print" && argc == 3) return parse_print(argv[2]);
    if (mode == "--time-edit" && argc == 5) return time_edit(argv[2], argv[3], count(argv[4]));
    if (mode == "--time-walks" && argc == 4) return time_walks(argv[2], count(argv[3]));
    int rounds = kDefaultRounds;
    if (mode == "--rounds" && argc == 3)
        rounds = count(argv[2]);
    else if (argc != 1)
        return usage();

    print_load("before");
    std::fflush(stdout);
    write_cases_aside();
    std::vector<Measure> measures = all_measures(self_path());
    run_rounds(measures, rounds, "bench");
    print_measures(measures);
    bool holds = print_bounds(measures);
    print_load("after");
    return holds ? 0 : 1;
}
