// What the router tells about itself: its type, and the interface map of the
// optics controllers and interfaces it knows.

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "internal.h"

namespace {

int router_type = 0;
uint32_t router_type_reads = 0;
std::string lowered;
std::unordered_map<std::string, uint32_t> interface_indexes;

}  // namespace

int platform_get_router_type(void) {
    ++router_type_reads;
    return router_type;
}

void yfw_platform_set_router_type(int type) { router_type = type; }

uint32_t yfw_platform_router_type_reads(void) { return router_type_reads; }

// Without memory for the copy, the empty text.
const char *str_to_lower(const char *text) {
    return yfw_internal::unless_out_of_memory("", [text] {
        lowered = text ? text : "";
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lowered.c_str();
    });
}

int ocoptical_ifmap_c_find_ifindex(const char *name, uint32_t *index) {
    if (!name || !index) return -1;
    auto found = interface_indexes.find(name);
    if (found == interface_indexes.end()) return -1;
    *index = found->second;
    return 0;
}

void yfw_ifmap_clear(void) { interface_indexes.clear(); }

void yfw_ifmap_add(const char *name, uint32_t index) {
    if (name) yfw_internal::unless_out_of_memory([&] { interface_indexes[name] = index; });
}
