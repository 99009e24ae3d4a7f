// Schema paths and the one table of the lists of every tree that mapping
// libraries read or write, with their keys. A path goes through the current
// entry of each list the table names on it.

#include <unordered_map>

#include "internal.h"

namespace {

struct ListRow {
    const char *path;
    const char *keys[3];  // ends with NULL
};

#define PM_HISTORY "/performance-management-history/global/periodic"
#define ETHERNET_HISTORY \
    PM_HISTORY "/ethernet-history/ethernet-port-histories/ethernet-port-history"
#define OTU_HISTORY PM_HISTORY "/otu-history/otu-port-histories/otu-port-history"
#define OPTICS_HISTORY PM_HISTORY "/optics-history/optics-port-histories/optics-port-history"
#define INTERFACE "/interface-configurations/interface-configuration"

constexpr ListRow kLists[] = {
    // OpenConfig platform and transceiver
    {"/components/component", {"name"}},
    {"/components/component/transceiver/physical-channels/channel", {"index"}},
    {"/components/component/properties/property", {"name"}},
    {"/components/component/subcomponents/subcomponent", {"name"}},
    // optics state
    {"/optics-oper/optics-ports/optics-port", {"name"}},
    {"/optics-oper/optics-ports/optics-port/optics-lanes/optics-lane", {"number"}},
    // interface and optics configuration
    {INTERFACE, {"active", "interface-name"}},
    {INTERFACE "/mtus/mtu", {"owner"}},
    {INTERFACE "/optics/rx-thresholds/rx-threshold", {"rx-threshold-type"}},
    {INTERFACE "/optics/optics-network-srlgs/optics-network-srlg", {"set-id"}},
    {INTERFACE "/optics/optics-lanes/optics-lane", {"index"}},
    {INTERFACE "/optics/tx-thresholds/tx-threshold", {"tx-threshold-type"}},
    // Ethernet driver state
    {"/ethernet-interface/interfaces/interface", {"interface-name"}},
    // terminal device configuration
    {"/transceivers/transceiver", {"ifname"}},
    {"/logical-channels/channel", {"channel-index"}},
    {"/logical-channels/channel/logical-channel-assignments/logical-channel-assignment",
     {"assignment-index"}},
    {"/optical-channels/optical-channel", {"ifname"}},
    // current performance data
    {"/performance-management/otu/otu-ports/otu-port", {"name"}},
    {"/performance-management/otu/otu-ports/otu-port/otu-prev/otu-prev-flex-interval"
     "/otu-prev-flex-interval-fecs/otu-prev-flex-interval-fec",
     {"number"}},
    {"/performance-management/optics/optics-ports/optics-port", {"name"}},
    {"/performance-management/optics/optics-ports/optics-port/optics-prev"
     "/optics-prev-flex-interval/optics-prev-flex-interval-optics/optics-prev-flex-interval-optic",
     {"number"}},
    {"/performance-management/ethernet/ethernet-ports/ethernet-port", {"name"}},
    {"/performance-management/ethernet/ethernet-ports/ethernet-port/ethernet-prev"
     "/ethernet-prev-flex-interval/ethernet-prev-flex-interval-fecs/"
     "ethernet-prev-flex-interval-fec",
     {"number"}},
    // performance history
    {ETHERNET_HISTORY, {"name"}},
    {ETHERNET_HISTORY "/ethernet-second30-history/second30-fec-histories/second30-fec-history",
     {"slot-number"}},
    {ETHERNET_HISTORY "/ethernet-second30-history/second30-fec-histories/second30-fec-history"
                      "/second30-fec-time-line-instances/second30-fec-time-line-instance",
     {"number"}},
    {OTU_HISTORY, {"name"}},
    {OTU_HISTORY "/otu-second30-history/otu-second30fec-histories/otu-second30fec-history",
     {"number"}},
    {OTU_HISTORY "/otu-second30-history/otu-second30fec-histories/otu-second30fec-history"
                 "/otu-second30fec-time-line-instances/otu-second30fec-time-line-instance",
     {"number"}},
    {OPTICS_HISTORY, {"name"}},
    {OPTICS_HISTORY "/optics-second30-history/optics-second30-optics-histories"
                    "/optics-second30-optics-history",
     {"number"}},
    {OPTICS_HISTORY "/optics-second30-history/optics-second30-optics-histories"
                    "/optics-second30-optics-history/optics-second30-optics-time-line-instances"
                    "/optics-second30-optics-time-line-instance",
     {"number"}},
    // line-card modes
    {"/lcmode-oc/slot-info-oc", {"lc-slot"}},
    {"/lcmode-cli/slot-info-cli", {"lc-slot"}},
    {"/show-lcmodule/lcmode-gl/lcmode-slots/lcmode-slot", {"slot-id"}},
};

#undef PM_HISTORY
#undef ETHERNET_HISTORY
#undef OTU_HISTORY
#undef OPTICS_HISTORY
#undef INTERFACE

const std::unordered_map<std::string_view, const char *const *> &lists_by_path() {
    static const auto lists = [] {
        std::unordered_map<std::string_view, const char *const *> table;
        for (const ListRow &row : kLists) table.emplace(row.path, row.keys);
        return table;
    }();
    return lists;
}

}  // namespace

namespace yfw_internal {

std::string_view local_name(std::string_view word) {
    size_t colon = word.find(':');
    return colon == std::string_view::npos ? word : word.substr(colon + 1);
}

std::vector<std::string_view> path_words(const char *path) {
    std::vector<std::string_view> words;
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view word = rest.substr(0, slash);
        if (!word.empty()) words.push_back(local_name(word));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return words;
}

std::string schema_path(const char *path) {
    std::string joined;
    for (std::string_view word : path_words(path)) joined.append("/").append(word);
    return joined;
}

const char *const *list_keys_at(const std::string &path) {
    auto found = lists_by_path().find(path);
    return found == lists_by_path().end() ? nullptr : found->second;
}

bool is_key(const char *const *keys, std::string_view name) {
    for (; keys && *keys; ++keys)
        if (name == *keys) return true;
    return false;
}

}  // namespace yfw_internal

const char *const *yfw_list_keys(const char *schema_path) {
    return yfw_internal::list_keys_at(yfw_internal::schema_path(schema_path));
}
