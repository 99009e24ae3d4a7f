// A framework's view of the installed library, from C++: a value converter
// on a node of the framework's tree, the flex-bin rule, a line-card name
// and a value table.
#include <oc_transceiver/conversions.h>
#include <oc_transceiver/flexbin.h>
#include <oc_transceiver/tables.h>
#include <yfw/host.h>

#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

int failures = 0;

void check(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "consumer.cpp: %s\n", what);
        ++failures;
    }
}

bool same(const char *text, const char *expected) {
    return text != nullptr && std::strcmp(text, expected) == 0;
}

// The OpenConfig form factor of a native one, as a framework reads the table.
const char *form_factor_of(const char *native) {
    for (size_t i = 0; i < std::size(form_factor_low_data); ++i)
        if (same(form_factor_low_data[i], native)) return form_factor_high_data[i];
    return nullptr;
}

}  // namespace

int main() {
    yfw_session *session = yfw_session_new(YFW_REQ_GET);
    yfw_tree *tree = yfw_tree_new();
    yfw_node *power = yfw_node_add_child(yfw_tree_root(tree), "input-power", nullptr);
    yfw_node_set_value(power, "-250");
    check(same(oc_trans_power_decimal_to_str(yfw_session_ctx(session), power, power), "-2.50"),
          "power in hundredths");
    yfw_tree_free(tree);
    yfw_session_free(session);

    yfw_platform_set_router_type(3);
    yfw_oc_trans_set_pmengine_history_enable_flag();
    check(OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED == 1, "router type 3 has no flex-bin intervals");

    char lc_slot[OCT_VALUE_SIZE];
    check(oc_optical_convert_interface_to_lc_slot("0/3", lc_slot) == 0 && same(lc_slot, "0_3"),
          "line card to slot");

    check(same(form_factor_of("cfp2"), "CFP2") && same(form_factor_of("cpak"), "OTHER"),
          "form factor table");
    return failures == 0 ? 0 : 1;
}
