// A transceiver's OpenConfig subtree lives natively in four objects named
// after its optics port: the interface configuration with its optics lanes,
// the terminal-device transceiver, the optics port and the Ethernet
// controller, plus the performance buckets. These converters turn requests
// on the subtree into native requests on those objects.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "oc_transceiver/conversions.h"
#include "oc_transceiver/flexbin.h"
#include "oc_transceiver/namespaces.h"
#include "oc_transceiver/ox.h"
#include "oc_transceiver/table_lookup.h"
#include "openconfig/transceiver.h"

namespace {

constexpr char kLaneConfig[] =
    "/interface-configurations/interface-configuration/optics/optics-lanes/optics-lane";
constexpr char kLaneConfigIndex[] =
    "/interface-configurations/interface-configuration/optics/optics-lanes/optics-lane/index";
constexpr char kLaneConfigDescription[] =
    "/interface-configurations/interface-configuration/optics/optics-lanes/optics-lane/"
    "description";
#define OPER_LANE "/optics-oper/optics-ports/optics-port/optics-lanes/optics-lane"
#define PORT_HISTORY                                                                        \
    "/performance-management-history/global/periodic/optics-history/optics-port-histories/" \
    "optics-port-history"
#define LANE_HISTORY                                             \
    PORT_HISTORY                                                 \
    "/optics-second30-history/optics-second30-optics-histories/" \
    "optics-second30-optics-history"
constexpr uint32_t kLaneFlags = 1;
constexpr int kLanesOfAPort = 12;
// Room for a refusal that quotes a whole name or value.
constexpr size_t kRefusalSize = kValueSize + 40;

// The names a component's native objects carry.
struct port_names {
    char component[kValueSize];
    char interface[kValueSize];   // Optics0/0/0/1
    char terminal[kValueSize];    // 0_0-Optics0_0_0_1
    char controller[kValueSize];  // HundredGigECtrlr0/0/0/1
    bool converts;
};

// An edit must name its port exactly: 0/1-Optics0/1/0/2/1 would otherwise
// change port 0/1/0/2.
bool names_port_exactly(const port_names &n) {
    char canonical[kValueSize];
    snprintf(canonical, sizeof canonical, "%s", n.terminal);
    for (char *c = canonical; *c; ++c)
        if (*c == '_') *c = '/';
    return strcmp(canonical, n.component) == 0;
}

void derive_names(yfw_map_ctx *ctx, const char *fn, bool exact, port_names &n) {
    n = {};
    yfw_strcpy_s(fn, n.component, sizeof n.component, ctx->state->component_name);
    n.converts = oc_transceiver_convert_trans_to_interface(n.component, n.interface) == 0;
    oc_transceiver_convert_trans_to_opticsinterface(n.component, n.terminal);
    oc_transceiver_convert_trans_to_hun_eth_interface(n.component, n.controller);
    if (n.converts && exact && !names_port_exactly(n)) n.converts = false;
}

bool is_edit(const yfw_map_ctx *ctx) { return !oct_is_read(ctx); }

dovex refuse_component(yfw_map_ctx *ctx, const port_names &n) {
    char text[kRefusalSize];
    snprintf(text, sizeof text, "comp_name %s is not allowed", n.component);
    oct_record_error_node(ctx, text, kAllocTag);
    yfw_oc_error_path(ctx);
    return DOVEX_VALUE_NOT_ALLOWED;
}

dovex add_transceiver_entries(yfw_map_ctx *ctx, yfw_node *out, const port_names &n) {
    const oct_native_add always[] = {
        {"/interface-configurations/interface-configuration", kNsIfmgrCfg, nullptr, nullptr, 1, 0},
        {"/transceivers/transceiver", kNsTerminalDeviceCfg, nullptr, nullptr, 1, 0},
    };
    dovex status = oct_add_native(ctx, out, always);
    if (status != DOVEX_OK) return status;
    if (!n.converts) {
        if (is_edit(ctx)) return refuse_component(ctx, n);
        if (!oct_wants_state(ctx)) return status;
        const oct_native_add keyless[] = {
            {"/optics-oper/optics-ports/optics-port", kNsOpticsOper, nullptr, nullptr, 0, 0},
            {"/ethernet-interface/interfaces/interface", kNsMediaEthOper, nullptr, nullptr, 0, 0},
        };
        return oct_add_native(ctx, out, keyless);
    }
    const oct_native_add named[] = {
        {"/interface-configurations/interface-configuration/interface-name", kNsIfmgrCfg,
         n.interface, nullptr, 0, 0},
        {"/interface-configurations/interface-configuration/active", kNsIfmgrCfg, "act", nullptr, 0,
         0},
        {"/transceivers/transceiver/ifname", kNsTerminalDeviceCfg, n.terminal, nullptr, 0, 0},
    };
    status = oct_add_native(ctx, out, named);
    if (status != DOVEX_OK || !oct_wants_state(ctx)) return status;
    const oct_native_add state[] = {
        {"/optics-oper/optics-ports/optics-port", kNsOpticsOper, nullptr, nullptr, 1, 0},
        {"/optics-oper/optics-ports/optics-port/name", kNsOpticsOper, n.interface, nullptr, 0, 0},
        {"/ethernet-interface/interfaces/interface", kNsMediaEthOper, nullptr, nullptr, 1, 0},
        {"/ethernet-interface/interfaces/interface/interface-name", kNsMediaEthOper, n.controller,
         nullptr, 0, 0},
    };
    return oct_add_native(ctx, out, state);
}

dovex add_lane_deletes(yfw_map_ctx *ctx, yfw_node *out, const yfw_node *in) {
    dovex status = DOVEX_OK;
    for (int lane = 1; lane <= kLanesOfAPort && status == DOVEX_OK; ++lane) {
        char index[kValueSize] = {};
        snprintf(index, sizeof index, "%d", lane);
        const oct_native_add adds[] = {
            {kLaneConfig, kNsOpticsCfg, nullptr, nullptr, 1, kLaneFlags},
            {kLaneConfigIndex, kNsOpticsCfg, index, nullptr, 0, kLaneFlags},
            {kLaneConfigDescription, kNsOpticsCfg, nullptr, in, 0, kLaneFlags},
        };
        status = oct_add_native(ctx, out, adds);
    }
    return status;
}

bool equals(const char *fn, const char *a, const char *b) {
    int difference = 1;
    yfw_strcmp_s(fn, a, 0x7fffffffffffffffull, b, &difference);
    return difference == 0;
}

dovex refuse_fec_mode(yfw_map_ctx *ctx, const char *fn, const char *value) {
    OCT_TRACE(ctx, fn, "FEC Mode Value %s is not allowed", value);
    char text[kRefusalSize];
    snprintf(text, sizeof text, "FEC Mode Value '%s' is not allowed", value);
    oct_record_error_node(ctx, text, kAllocTag);
    yfw_oc_error_path(ctx);
    return DOVEX_VALUE_NOT_ALLOWED;
}

// The request value times a hundred, as the native lane keeps it; none
// when the text is no number or the product no 32-bit integer.
const char *hundredths(const char *value, char (&text)[kValueSize]) {
    if (!value) return nullptr;
    char *end = nullptr;
    double number = strtod(value, &end);
    if (end == value || *end != '\0') return nullptr;
    double product = std::round(number * 100.0);
    if (!std::isfinite(product) || product < INT32_MIN || product > INT32_MAX) return nullptr;
    snprintf(text, sizeof text, "%d", static_cast<int>(product));
    return text;
}

// A lane's instant value; asked with absent when the request leaf has none.
dovex add_instant(yfw_map_ctx *ctx, yfw_node *out, const yfw_node *in, const char *path,
                  const char *absent) {
    if (is_edit(ctx)) return DOVEX_OK;
    char text[kValueSize] = {};
    const char *value = oct_has_value(in) ? hundredths(in->value, text) : absent;
    return yfw_map_datatree_add_path_flagged(ctx, out, path, kNsOpticsOper, value, nullptr, nullptr,
                                             0, 0);
}

// The time-line instance of the last 30 seconds and its statistics
// container, which the channel's statistics leaves fall under.
dovex add_statistics_container(yfw_map_ctx *ctx, yfw_node *out, const char *container) {
    if (is_edit(ctx)) return DOVEX_OK;
    char path[kValueSize * 2];
    snprintf(path, sizeof path, "%s/%s", OCT_PM_HISTORY_LANE, container);
    const oct_native_add adds[] = {
        {OCT_PM_HISTORY_LANE, kNsPmengineOper, nullptr, nullptr, 0, 0},
        {OCT_PM_HISTORY_LANE "/number", kNsPmengineOper, "1", nullptr, 0, 0},
        {path, kNsPmengineOper, nullptr, nullptr, 0, 0},
    };
    return oct_add_native(ctx, out, adds);
}

}  // namespace

const char *oct_request_value(yfw_map_ctx *, const yfw_node *in, yfw_node *) { return in->value; }
const char *oct_no_value(yfw_map_ctx *, const yfw_node *, yfw_node *) { return nullptr; }

dovex oct_add_statistic(yfw_map_ctx *ctx, yfw_node *out, const char *current, const char *history,
                        const char *value) {
    if (is_edit(ctx)) return DOVEX_OK;
    const oct_native_add adds[] = {
        {current, kNsPmengineOper, value, nullptr, 0, 0},
        {history, kNsPmengineOper, value, nullptr, 0, 0},
    };
    return oct_add_native(ctx, out, adds);
}

// ---- the transceiver ----

OCT_EXPORT dovex oc_trans_transceiver_to_low(yfw_map_ctx *ctx, const yfw_node *in, uint32_t,
                                             yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        port_names n;
        derive_names(ctx, fn, is_edit(ctx), n);
        OCT_TRACE(ctx, fn, "OC_TRANS: Comp name = %s, intf name = %s, ", n.component, n.interface);
        OCT_TRACE(ctx, fn, "OC_TRANS: Comp name = %s, eth_intf name = %s, ", n.component,
                  n.controller);
        OCT_TRACE(ctx, fn, "OC_TRANS: Comp name = %s, optics_intf name = %s, ", n.component,
                  n.terminal);
        return add_transceiver_entries(ctx, out, n);
    });
}

OCT_EXPORT dovex oc_trans_transceiver_state_to_low(yfw_map_ctx *ctx, const yfw_node *in, uint32_t,
                                                   yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [] { return dovex{DOVEX_OK}; });
}

// Removes the lane descriptions of a deleted transceiver's interface.
OCT_EXPORT dovex ymap_oc_transceiver_delete_component_transceiver(yfw_map_ctx *ctx,
                                                                  const yfw_node *in,
                                                                  yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        port_names n;
        derive_names(ctx, fn, true, n);
        OCT_TRACE(ctx, fn, "OC_TRANS: Comp name = %s, intf name = %s, ", n.component, n.interface);
        if (!n.converts) return dovex{DOVEX_OK};
        ctx->state->delete_subtree_mode = 0;
        const oct_native_add interface[] = {
            {"/interface-configurations/interface-configuration", kNsIfmgrCfg, nullptr, nullptr, 1,
             0},
            {"/interface-configurations/interface-configuration/interface-name", kNsIfmgrCfg,
             n.interface, nullptr, 0, 0},
            {"/interface-configurations/interface-configuration/active", kNsIfmgrCfg, "act",
             nullptr, 0, 0},
            {"/interface-configurations/interface-configuration/optics/optics-lanes", kNsOpticsCfg,
             nullptr, nullptr, 0, kLaneFlags},
        };
        dovex status = oct_add_native(ctx, out, interface);
        if (status == DOVEX_OK) status = add_lane_deletes(ctx, out, in);
        // The framework walks what follows the delete as a subtree of it.
        ctx->state->delete_subtree_mode = 1;
        return status;
    });
}

// ---- config and state leaves ----

OCT_EXPORT const char *oc_trans_present_to_low(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return oct_lookup_low(kTransPresentTable, in->value);
}
OCT_EXPORT const char *oc_trans_formfactor_to_low(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return oct_lookup_low(kFormFactorTable, in->value);
}
OCT_EXPORT const char *oc_trans_conntype_to_low(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return oct_lookup_low(kConnTypeTable, in->value);
}
OCT_EXPORT const char *oc_trans_sdh_comp_code_to_low(yfw_map_ctx *, const yfw_node *in,
                                                     yfw_node *) {
    return oct_lookup_low(kSdhCompTable, in->value);
}
OCT_EXPORT const char *oc_trans_otn_comp_to_low(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return oct_lookup_low(kOtnCompTable, in->value);
}
OCT_EXPORT const char *oc_trans_eth_comp_to_low(yfw_map_ctx *, const yfw_node *in, yfw_node *) {
    return oct_lookup_low(kEthCompTable, in->value);
}

// Framed like a handler but without the argument check: its answer is a
// value, not a status, and its caller has checked the node.
OCT_EXPORT const char *oc_trans_eth_fec_mode_high_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                         yfw_node *) {
    const char *fn = __func__;
    oct_assert_ctx(ctx, fn);
    OCT_TRACE(ctx, fn, "Start");
    OCT_TRACE(ctx, fn, "OC_TRANS: fec mode value  %s", oct_text(in->value));
    const char *low = oct_lookup_low(kFecModeTable, in->value);
    if (low) OCT_TRACE(ctx, fn, "OC_TRANS: fec mode low value  %s", low);
    OCT_TRACE(ctx, fn, "End");
    return low;
}

// The configured FEC mode, the one transceiver leaf that can be set.
OCT_EXPORT dovex oc_trans_fec_mode_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        if (oct_has_value(in) && yfw_map_validate_data_ns(ctx, in, kNsPlatformTypes, 0)) {
            OCT_ERROR(ctx, fn, "fec-mode node validation failed!");
            char text[kValueSize];
            snprintf(text, sizeof text, "namespace %s is missing for fec-mode node",
                     kNsPlatformTypes);
            oct_record_error_message(ctx, text);
            yfw_oc_error_path(ctx);
            return dovex{DOVEX_VALIDATION_FAILED};
        }
        char value[kValueSize] = {};
        bool deleted = yfw_map_is_request_delete(in);
        if (oct_has_value(in)) {
            yfw_strcpy_s(fn, value, sizeof value, in->value);
            OCT_TRACE(ctx, fn, "Received FEC Mode Value :  %s", value);
            if (!equals(fn, value, "FEC_ENABLED") && !equals(fn, value, "FEC_DISABLED"))
                return refuse_fec_mode(ctx, fn, value);
        } else if (is_edit(ctx) && !deleted) {
            // Setting the mode to nothing is no mode at all.
            return refuse_fec_mode(ctx, fn, value);
        }
        // A delete disables FEC whatever value it carries.
        const char *native = is_edit(ctx) && deleted
                                 ? fec_mode_low_data[1]
                                 : oc_trans_eth_fec_mode_high_to_low(ctx, in, out);
        const yfw_node *source = oct_is_read(ctx) ? nullptr : in;
        return yfw_map_datatree_add_path_flagged(ctx, out, "/transceivers/transceiver/fec-mode",
                                                 kNsTerminalDeviceCfg, native, source, nullptr, 0,
                                                 0);
    });
}

OCT_EXPORT dovex oc_trans_state_fec_mode_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (is_edit(ctx)) return dovex{DOVEX_OK};
        return yfw_map_datatree_add_path_flagged(
            ctx, out, "/ethernet-interface/interfaces/interface/phy-info/fec-details/fec",
            kNsMediaEthOper, nullptr, nullptr, nullptr, 0, 0);
    });
}

#define ETH_UC_CURRENT                                                                          \
    "/performance-management/ethernet/ethernet-ports/ethernet-port/ethernet-prev/"              \
    "ethernet-prev-flex-interval/ethernet-prev-flex-interval-fecs/ethernet-prev-flex-interval-" \
    "fec/uc-words/data"
#define OTU_FEC_CURRENT                                                               \
    "/performance-management/otu/otu-ports/otu-port/otu-prev/otu-prev-flex-interval/" \
    "otu-prev-flex-interval-fecs/otu-prev-flex-interval-fec/"
#define ETH_UC_HISTORY                                                                          \
    "/performance-management-history/global/periodic/ethernet-history/ethernet-port-histories/" \
    "ethernet-port-history/ethernet-second30-history/second30-fec-histories/"                   \
    "second30-fec-history/second30-fec-time-line-instances/second30-fec-time-line-instance/"    \
    "uc-words/data"
#define OTU_FEC_HISTORY                                                                        \
    "/performance-management-history/global/periodic/otu-history/otu-port-histories/"          \
    "otu-port-history/otu-second30-history/otu-second30fec-histories/otu-second30fec-history/" \
    "otu-second30fec-time-line-instances/otu-second30fec-time-line-instance/"

// Uncorrectable words are counted by the controller the port runs: the
// Ethernet controller or the OTU one; both when it cannot be told.
OCT_EXPORT dovex oc_trans_fec_uc_words_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        char component[kValueSize] = {};
        char controller[kValueSize] = {};
        uint32_t kind = 0;
        yfw_strcpy_s(fn, component, sizeof component, ctx->state->component_name);
        bool known = oc_optical_convert_trans_interface_to_sysdb_interface(component, controller,
                                                                           &kind) == 0;
        OCT_TRACE(ctx, fn, "Comp name = %s, intf name = %s itype = %d, ", component, controller,
                  static_cast<int>(kind));
        bool history = OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED != 0;
        const char *ethernet = history ? ETH_UC_HISTORY : ETH_UC_CURRENT;
        const char *otu =
            history ? OTU_FEC_HISTORY "uc-words/data" : OTU_FEC_CURRENT "uc-words/data";
        bool ask_ethernet = !known || kind == OCT_CONTROLLER_ETHERNET;
        bool ask_otu = !known || kind == OCT_CONTROLLER_COHERENT_DSP || kind == OCT_CONTROLLER_OTU4;
        dovex status = DOVEX_OK;
        if (ask_ethernet)
            status = yfw_map_datatree_add_path_flagged(ctx, out, ethernet, kNsPmengineOper,
                                                       in->value, nullptr, nullptr, 1, 0);
        if (ask_otu && status == DOVEX_OK)
            status = yfw_map_datatree_add_path_flagged(ctx, out, otu, kNsPmengineOper, in->value,
                                                       nullptr, nullptr, 1, 0);
        return status;
    });
}

OCT_EXPORT dovex oc_trans_fec_ec_bits_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        const char *path = OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED ? OTU_FEC_HISTORY "ec-bits/data"
                                                              : OTU_FEC_CURRENT "ec-bits/data";
        return yfw_map_datatree_add_path_flagged(ctx, out, path, kNsPmengineOper, in->value,
                                                 nullptr, nullptr, 1, 0);
    });
}

// ---- physical channels ----

OCT_EXPORT dovex oc_trans_phychan_to_low(yfw_map_ctx *ctx, const yfw_node *in, uint32_t,
                                         yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        port_names n;
        derive_names(ctx, fn, false, n);
        OCT_TRACE(ctx, fn, "OC_TRANS: Comp name = %s, intf name = %s, ", n.component, n.interface);
        if (!oct_wants_state(ctx)) return dovex{DOVEX_OK};
        if (!n.converts)
            return yfw_map_datatree_add_path_flagged(ctx, out, PORT_HISTORY, kNsPmengineOper,
                                                     nullptr, nullptr, nullptr, 0, 0);
        const oct_native_add adds[] = {
            {PORT_HISTORY, kNsPmengineOper, nullptr, nullptr, 1, 0},
            {PORT_HISTORY "/name", kNsPmengineOper, n.interface, nullptr, 0, 0},
        };
        return oct_add_native(ctx, out, adds);
    });
}

OCT_EXPORT dovex oc_trans_phychan_list_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const char *fn = __func__;
    return oct_framed(ctx, fn, in, out, [&] {
        port_names n;
        derive_names(ctx, fn, false, n);
        OCT_TRACE(ctx, fn, "OC_TRANS: Comp name = %s, intf name = %s, ", n.component, n.interface);
        const yfw_node *source = is_edit(ctx) && yfw_map_is_request_delete(in) ? in : nullptr;
        dovex status = yfw_map_datatree_add_path_flagged(ctx, out, kLaneConfig, kNsOpticsCfg,
                                                         nullptr, source, nullptr, 1, kLaneFlags);
        if (status != DOVEX_OK || !oct_wants_state(ctx)) return status;
        const oct_native_add state[] = {
            {OPER_LANE, kNsOpticsOper, nullptr, nullptr, 1, 0},
            {LANE_HISTORY, kNsPmengineOper, nullptr, nullptr, n.converts ? 1 : 0, 0},
        };
        return oct_add_native(ctx, out, state);
    });
}

namespace {

dovex add_lane_numbers(yfw_map_ctx *ctx, yfw_node *out, const char *value) {
    const oct_native_add adds[] = {
        {OPER_LANE "/number", kNsOpticsOper, value, nullptr, 0, 0},
        {LANE_HISTORY "/number", kNsPmengineOper, value, nullptr, 0, 0},
    };
    return oct_add_native(ctx, out, adds);
}

// A channel's index names its lane in the configuration, the optics port
// and the history.
dovex add_lane_index(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    const yfw_node *source = is_edit(ctx) ? in : nullptr;
    dovex status = yfw_map_datatree_add_path_flagged(ctx, out, kLaneConfigIndex, kNsOpticsCfg,
                                                     in->value, source, nullptr, 0, kLaneFlags);
    if (status != DOVEX_OK || !oct_wants_state(ctx)) return status;
    return add_lane_numbers(ctx, out, in->value);
}

}  // namespace

OCT_EXPORT dovex oc_trans_phychan_index_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                               yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] { return add_lane_index(ctx, in, out); });
}

OCT_EXPORT dovex oc_trans_transceiver_phychan_cfg_index_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                               yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] { return add_lane_index(ctx, in, out); });
}

OCT_EXPORT dovex oc_trans_transceiver_phychan_state_index_to_low(yfw_map_ctx *ctx,
                                                                 const yfw_node *in,
                                                                 yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!oct_wants_state(ctx)) return dovex{DOVEX_OK};
        return add_lane_numbers(ctx, out, in->value);
    });
}

OCT_EXPORT dovex oc_trans_phychan_desc_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        bool edit = is_edit(ctx);
        const char *value = edit && yfw_map_is_request_delete(in) ? nullptr : in->value;
        return yfw_map_datatree_add_path_flagged(ctx, out, kLaneConfigDescription, kNsOpticsCfg,
                                                 value, edit ? in : nullptr, nullptr, 0,
                                                 kLaneFlags);
    });
}

// The state description is read from the lane's configuration.
OCT_EXPORT dovex oc_trans_phychan_desc_to_low_state(yfw_map_ctx *ctx, const yfw_node *in,
                                                    yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (!oct_wants_state(ctx)) return dovex{DOVEX_OK};
        return yfw_map_datatree_add_path_flagged(ctx, out, kLaneConfigDescription, kNsOpticsCfg,
                                                 in->value, nullptr, nullptr, 0, kLaneFlags);
    });
}

// The native frequency is in 100 MHz steps, the reply in MHz: a request
// value is not carried, as no native value could be compared with it.
OCT_EXPORT dovex oc_trans_phychan_outfreq_to_lane_outfreq(yfw_map_ctx *ctx, const yfw_node *in,
                                                          yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (is_edit(ctx)) return dovex{DOVEX_OK};
        return yfw_map_datatree_add_path_flagged(ctx, out, OPER_LANE "/frequency100mhz",
                                                 kNsOpticsOper, nullptr, nullptr, nullptr, 0, 0);
    });
}

// ---- channel statistics ----

OCT_EXPORT dovex oc_trans_outpower_to_low(yfw_map_ctx *ctx, const yfw_node *in, uint32_t,
                                          yfw_node *out) {
    return oct_framed(ctx, __func__, in, out,
                      [&] { return add_statistics_container(ctx, out, "opt"); });
}

OCT_EXPORT dovex oc_trans_inpower_to_low(yfw_map_ctx *ctx, const yfw_node *in, uint32_t,
                                         yfw_node *out) {
    return oct_framed(ctx, __func__, in, out,
                      [&] { return add_statistics_container(ctx, out, "opr"); });
}

OCT_EXPORT dovex oc_trans_lbc_to_low(yfw_map_ctx *ctx, const yfw_node *in, uint32_t,
                                     yfw_node *out) {
    return oct_framed(ctx, __func__, in, out,
                      [&] { return add_statistics_container(ctx, out, "lbc"); });
}

OCT_EXPORT dovex oc_trans_outpower_instant_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                  yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return add_instant(ctx, out, in, OPER_LANE "/transmit-power", nullptr);
    });
}

OCT_EXPORT dovex oc_trans_inpower_instant_to_low(yfw_map_ctx *ctx, const yfw_node *in,
                                                 yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return add_instant(ctx, out, in, OPER_LANE "/receive-power", nullptr);
    });
}

// The bias current is asked with the empty text when the request has no
// value for it.
OCT_EXPORT dovex oc_trans_lbc_instant_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        return add_instant(ctx, out, in, OPER_LANE "/laser-bias-current-milli-amps", "");
    });
}

// The interval is the bucket's length; routers without flex-bin buckets
// answer it from the 30-second history.
OCT_EXPORT dovex oc_trans_interval_to_low(yfw_map_ctx *ctx, const yfw_node *in, yfw_node *out) {
    return oct_framed(ctx, __func__, in, out, [&] {
        if (is_edit(ctx)) return dovex{DOVEX_OK};
        const char *path = OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED ? OCT_PM_HISTORY_LANE "/valid"
                                                              : OCT_PM_CURRENT_LANE
                               "/flex-bin-interval";
        return yfw_map_datatree_add_path_flagged(ctx, out, path, kNsPmengineOper, nullptr, nullptr,
                                                 nullptr, 0, 0);
    });
}
