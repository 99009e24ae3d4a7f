/*
 * Fills the registration records that tie eight native trees to the openconfig components tree.
 * Each exported function hands its record and one constant description to a shared helper, which
 * copies the texts and sets both walkers. For the two performance trees the helper also applies
 * the flex-bin rule, which asks for the router type and may raise a global flag. That flag is the
 * only state shared between the functions, and nothing here lowers it again, so the trees can be
 * registered in any order.
 */
#include "oc_transceiver/registration.h"
#include "oc_transceiver/flexbin_rule.h"
#include "oc_transceiver/namespaces.h"
#include "yfw/yfw.h"

namespace {

// The router types whose performance engine keeps flex-bin intervals.
constexpr int kRouterTypeFlexBinA = 7;
constexpr int kRouterTypeFlexBinB = 18;

}  // namespace

// Stays 0 until the rule has run on a router without flex-bin intervals, so a reader that comes
// earlier sees them as supported.
uint32_t OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 0;

// Asks the platform on each call and keeps no copy: types 7 and 18 give true, type 8 gives false.
bool oct_router_keeps_flexbin() {
    int type = platform_get_router_type();
    return type == kRouterTypeFlexBinA || type == kRouterTypeFlexBinB;
}

// Works in one direction only. Type 8 sets the flag to 1; type 7 leaves it as it was, so an
// earlier 1 stays. Repeated calls are harmless.
void oct_apply_flexbin_rule() {
    if (!oct_router_keeps_flexbin()) OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED = 1;
}

// Sets no history flag of its own: it runs the same rule as registering a performance tree does.
void yfw_oc_trans_set_pmengine_history_enable_flag() { oct_apply_flexbin_rule(); }

// ---- registration of the native trees ----

extern "C" {
// C linkage keeps these names unmangled, so they must match the walkers' symbols exactly. The
// declarations stand ahead of the table rows because those take their addresses.
dovex ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc(yfw_map_ctx *,
                                                                 const vorm_yfw_datatree *,
                                                                 vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule(yfw_map_ctx *,
                                                                      const vorm_yfw_datatree *,
                                                                      vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagementhistory(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
}

namespace {

// One constant row per native tree, holding what differs between the registrations; fill adds what
// they have in common.
struct native_tree {
    const char *name;
    const char *ns;
    const char *top;
    yfw_walker walker;
    // True for the two performance trees only.
    bool sets_flexbin;
};

// The same tree name is used by the two lcmode rows below, so it does not identify a tree; the top
// container differs in every row.
constexpr native_tree kInterfaces = {
    "OC Optical Config tree", kNsIfmgrCfg, "interface-configurations",
    ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations, false};
constexpr native_tree kLcmode = {"OC Optical Config tree", kNsLcmodeCfg, "lcmode-oc",
                                 ymap_xo_oc_transceiver_kelvratelmoslcmodecfg_lvla_lcmodeoc, false};
constexpr native_tree kLcmodeOper = {
    "OC Optical Config tree", kNsLcmodeOper, "show-lcmodule",
    ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule, false};
constexpr native_tree kOptics = {
    "OC Optical Optics oper tree", kNsOpticsOper, "optics-oper",
    ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper, false};
constexpr native_tree kPerformance = {
    "OC Optical pmengine oper tree", kNsPmengineOper, "performance-management",
    ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagement, true};
// Shares name and namespace with kPerformance; only the top container and the walker tell them
// apart.
constexpr native_tree kPerformanceHistory = {
    "OC Optical pmengine oper tree", kNsPmengineOper, "performance-management-history",
    ymap_xo_oc_transceiver_kelvratelmospmengineoper_lvla_performancemanagementhistory, true};
constexpr native_tree kEthernet = {
    "OC Trans drivers media ether oper tree", kNsMediaEthOper, "ethernet-interface",
    ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface, false};
constexpr native_tree kTerminalDevice = {
    "OC Trans terminal device cfg tree", kNsTerminalDeviceCfg, "transceivers",
    ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers, false};

// Taking the field as a reference to an array of exactly this size makes the compiler reject a
// pointer or a field of another length, so the size passed on is the real one.
void copy_text(const char *caller, char (&field)[OCT_REGISTRATION_TEXT_SIZE], const char *text) {
    yfw_strncpy_s(caller, field, OCT_REGISTRATION_TEXT_SIZE, text, OCT_REGISTRATION_TEXT_SIZE);
}

// Fills what the library owns of the record; the framework's slots stay.
void fill(const char *caller, yfw_map_registration *record, const native_tree &tree) {
    // The texts are copied into the record, so it keeps no pointers to the strings of the tree
    // row.
    copy_text(caller, record->native_ns, tree.ns);
    copy_text(caller, record->openconfig_ns, kNsPlatform);
    copy_text(caller, record->tree_name, tree.name);
    copy_text(caller, record->native_top, tree.top);
    copy_text(caller, record->openconfig_top, "components");
    // The openconfig side is the same for all trees; only the native walker comes from the row.
    record->openconfig_walker = ymap_ox_ocplatform_openconfigplatform_lvla_components;
    record->native_walker = tree.walker;
    record->reserved = nullptr;
    // Registering only the other six trees leaves the flag untouched.
    if (tree.sets_flexbin) oct_apply_flexbin_rule();
}

}  // namespace

// Here and below, __func__ passes the exported name down to yfw_strncpy_s as the caller.
OCT_EXPORT void yfw_map_reg_oc_trans_ifmgr(yfw_map_registration *record) {
    fill(__func__, record, kInterfaces);
}
OCT_EXPORT void yfw_map_reg_oc_trans_lcmode(yfw_map_registration *record) {
    fill(__func__, record, kLcmode);
}
OCT_EXPORT void yfw_map_reg_oc_trans_lcmode_oper(yfw_map_registration *record) {
    fill(__func__, record, kLcmodeOper);
}
OCT_EXPORT void yfw_map_reg_oc_trans_optics(yfw_map_registration *record) {
    fill(__func__, record, kOptics);
}
OCT_EXPORT void yfw_map_reg_oc_trans_pmengine(yfw_map_registration *record) {
    fill(__func__, record, kPerformance);
}
// Applies the flex-bin rule again if the other performance tree is registered too, with the same
// outcome for the same router type.
OCT_EXPORT void yfw_map_reg_oc_trans_pmengine_history(yfw_map_registration *record) {
    fill(__func__, record, kPerformanceHistory);
}
OCT_EXPORT void yfw_map_reg_oc_trans_media_eth_oper(yfw_map_registration *record) {
    fill(__func__, record, kEthernet);
}
OCT_EXPORT void yfw_map_reg_oc_trans_terminal_device_cfg(yfw_map_registration *record) {
    fill(__func__, record, kTerminalDevice);
}
