// Schema paths and the one table of the lists of every tree that mapping
// libraries read or write, with their keys. A path goes through the current
// entry of each list the table names on it.

#include <utility>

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

// The table as a tree of path words: a place is a path that some list path
// begins with, and knows the words that lead on from it. A walk down a path
// takes one short look-up a word, and never puts the path together.
struct ListPlace {
    std::vector<std::pair<std::string_view, uint32_t>> next;  // word, place
    const char *const *keys = nullptr;                        // a list ends here
};

uint32_t step_in(const std::vector<ListPlace> &places, uint32_t at, std::string_view word) {
    if (at == yfw_internal::kOffListTable) return at;
    // Words of the table are never empty; most differ from the word in their
    // length or first letter.
    for (const auto &[next_word, next] : places[at].next)
        if (next_word.size() == word.size() && next_word[0] == word[0] && next_word == word)
            return next;
    return yfw_internal::kOffListTable;
}

const std::vector<ListPlace> &list_places() {
    static const auto places = [] {
        std::vector<ListPlace> all(1);  // the empty path
        for (const ListRow &row : kLists) {
            uint32_t at = yfw_internal::kListTableRoot;
            yfw_internal::PathWords words(row.path);
            for (std::string_view word; words.next(word);) {
                uint32_t next = step_in(all, at, word);
                if (next == yfw_internal::kOffListTable) {
                    next = static_cast<uint32_t>(all.size());
                    all[at].next.emplace_back(word, next);
                    all.emplace_back();
                }
                at = next;
            }
            all[at].keys = row.keys;
        }
        return all;
    }();
    return places;
}

}  // namespace

namespace yfw_internal {

uint32_t list_table_step(uint32_t place, std::string_view word) {
    return step_in(list_places(), place, word);
}

const char *const *list_table_keys(uint32_t place) {
    return place == kOffListTable ? nullptr : list_places()[place].keys;
}

// The node's tag is taken as schema_path_of spells it, one word or none.
uint32_t list_table_place(const vorm_yfw_datatree *node) {
    if (is_root(node)) return kListTableRoot;
    const vorm_yfw_datatree *parent = parent_of(node);
    uint32_t place = parent ? list_table_place(parent) : kListTableRoot;
    PathWords words(local_name(node->tag ? node->tag : ""));
    for (std::string_view word; words.next(word);) place = list_table_step(place, word);
    return place;
}

bool is_key(const char *const *keys, std::string_view name) {
    for (; keys && *keys; ++keys)
        if (name == *keys) return true;
    return false;
}

}  // namespace yfw_internal

const char *const *yfw_list_keys(const char *schema_path) {
    uint32_t place = yfw_internal::kListTableRoot;
    yfw_internal::PathWords words(schema_path);
    for (std::string_view word; words.next(word);)
        place = yfw_internal::list_table_step(place, word);
    return yfw_internal::list_table_keys(place);
}

static_assert(YFW_LIST_ROOT == yfw_internal::kListTableRoot);

yfw_list_place yfw_list_step(yfw_list_place place, const char *tag) {
    return yfw_internal::list_table_step(place, yfw_internal::local_name(tag ? tag : ""));
}

const char *const *yfw_list_place_keys(yfw_list_place place) {
    return yfw_internal::list_table_keys(place);
}
