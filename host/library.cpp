// Loading the mapping library as a router's framework does: by file, then
// the registration entry points by name.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "host.h"

namespace {

constexpr char kLibraryFile[] = "liboc_transceiver.so";

// The registration entry points, in the order the native trees are walked:
// inventory first, current performance data before the history.
constexpr const char *kRegistrations[kRegistrationCount] = {
    "yfw_map_reg_oc_trans_optics",         "yfw_map_reg_oc_trans_ifmgr",
    "yfw_map_reg_oc_trans_media_eth_oper", "yfw_map_reg_oc_trans_terminal_device_cfg",
    "yfw_map_reg_oc_trans_pmengine",       "yfw_map_reg_oc_trans_pmengine_history",
    "yfw_map_reg_oc_trans_lcmode",         "yfw_map_reg_oc_trans_lcmode_oper",
};

using registration_entry = void (*)(yfw_map_registration *);

std::string own_directory() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    std::string self(path, static_cast<size_t>(length));
    return self.substr(0, self.rfind('/'));
}

// Beside the host, in the build tree, or in the install layout; tried
// names each place looked at, and why a file there did not load.
void *open_library(std::string &tried) {
    std::string dir = own_directory();
    const std::string candidates[] = {dir + "/" + kLibraryFile,
                                      dir + "/../oc-transceiver/" + kLibraryFile,
                                      dir + "/../" OCT_INSTALL_LIBDIR "/" + kLibraryFile};
    for (const std::string &file : candidates) {
        tried += tried.empty() ? " " : ", ";
        if (access(file.c_str(), R_OK) != 0) {
            tried += file + " (not found)";
            continue;
        }
        if (void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        tried += file + " (" + dlerror() + ")";
    }
    return nullptr;
}

}  // namespace

bool load_library(host_library &library, std::string &error) {
    std::string tried;
    library.handle = open_library(tried);
    if (!library.handle) {
        error = "cannot load the mapping library, tried" + tried;
        return false;
    }
    for (size_t i = 0; i < kRegistrationCount; ++i) {
        void *entry = dlsym(library.handle, kRegistrations[i]);
        if (!entry) {
            error = std::string("the mapping library has no ") + kRegistrations[i];
            return false;
        }
        reinterpret_cast<registration_entry>(entry)(&library.records[i]);
    }
    yfw_platform_bind_library(library.handle);
    return true;
}
