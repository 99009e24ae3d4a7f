// What the library hands the framework's string comparisons: the name of
// the function that compares, and the request's text before the model's.
// The definitions below stand in front of the platform's, which they call:
// the library's calls reach these first, as they would reach a framework's
// own in a router.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace {

bool recording = false;
std::vector<std::string> comparing_functions;                // given to yfw_strcmp_s
std::vector<std::pair<const char *, const char *>> matches;  // given to yfw_map_do_these_match

// Only the library's own calls count, not the platform's.
bool called_by_library(const void *return_address) {
    Dl_info info;
    return recording && dladdr(return_address, &info) && info.dli_fname &&
           std::string(info.dli_fname).find("liboc_transceiver") != std::string::npos;
}

template <class F>
F next_definition(const char *name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int yfw_strcmp_s(const char *caller, const char *a, size_t max, const char *b,
                            int *result) {
    static auto next = next_definition<decltype(&yfw_strcmp_s)>("yfw_strcmp_s");
    if (called_by_library(__builtin_return_address(0)))
        comparing_functions.emplace_back(caller ? caller : "(null)");
    return next(caller, a, max, b, result);
}

extern "C" int yfw_map_do_these_match(const char *a, const char *b) {
    static auto next = next_definition<decltype(&yfw_map_do_these_match)>("yfw_map_do_these_match");
    if (called_by_library(__builtin_return_address(0))) matches.emplace_back(a, b);
    return next(a, b);
}

EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers);
EXPORTED_WALKER(ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component);
EXPORTED_WALKER(ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties);

namespace {

using converter = const char *(*)(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);

void start_recording() {
    comparing_functions.clear();
    matches.clear();
    recording = true;
}

// Each table lookup is made in the name of the converter that asks it.
TEST(FrameworkCalls, TableLookupsNameTheirConverter) {
    struct Case {
        const char *name;
        converter convert;
        const char *value;  // one the last row matches, so that every row is compared
    };
#define FN(f) #f, f
    const Case cases[] = {
        {FN(oc_trans_present_to_low), "NOT_PRESENT"},
        {FN(oc_trans_formfactor_to_low), "NON_PLUGGABLE"},
        {FN(oc_trans_conntype_to_low), "CONNECTOR_UNDEFINED"},
        {FN(oc_trans_sdh_comp_code_to_low), "VSR2000_3R5"},
        {FN(oc_trans_otn_comp_to_low), "P1L1_2D2"},
        {FN(oc_trans_eth_comp_to_low), "ETH_100GBASE_CR4"},
        {FN(oc_trans_eth_fec_mode_high_to_low), "FEC_DISABLED"},
        {FN(oc_trans_present_to_high), "false"},
        {FN(oc_trans_formfactor_to_high), "other"},
        {FN(oc_trans_conntype_to_high), "optics-undefined-connect-or"},
        {FN(oc_trans_sdh_comp_code_to_high), "optics-sonet-undefined"},
        {FN(oc_trans_otn_comp_to_high), "optics-undefined"},
        {FN(oc_trans_eth_comp_to_high), "optics-eth-100gbase-pl"},
        {FN(oc_trans_eth_fec_mode_low_to_high), "fec-disabled"},
    };
#undef FN
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        vorm_yfw_datatree *leaf = r.input(std::string("<leaf>") + c.value + "</leaf>");
        vorm_yfw_datatree *out = r.output();
        start_recording();
        EXPECT_NE(c.convert(r.ctx(), leaf, out), nullptr) << c.name;
        recording = false;
        EXPECT_GE(comparing_functions.size(), 2u) << c.name;
        EXPECT_EQ(std::set<std::string>(comparing_functions.begin(), comparing_functions.end()),
                  std::set<std::string>{c.name});
    }
}

// The owner of a line card and the FEC mode of an edit are compared in the
// name of the function that compares them.
TEST(FrameworkCalls, WalksNameTheirComparingFunction) {
    struct Case {
        yfw_walker walker;
        uint32_t code;
        const char *xml;
        const char *function;
    };
    const Case cases[] = {
        {ymap_xo_oc_transceiver_kelvratelmoslcmodeoper_lvla_showlcmodule, YFW_REQ_GET,
         "<show-lcmodule xmlns='urn:kelvra:yang:Kelvra-Telmos-lcmode-oper'><lcmode-gl>"
         "<lcmode-slots><lcmode-slot><slot-id>3</slot-id><owner>config-cli</owner>"
         "<lc-mode-supported>true</lc-mode-supported></lcmode-slot></lcmode-slots></lcmode-gl>"
         "</show-lcmodule>",
         "oc_lcmode_verify_owner_name"},
        {ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers, YFW_REQ_GET,
         "<transceivers xmlns='urn:kelvra:yang:Kelvra-Telmos-terminal-device-cfg'><transceiver>"
         "<ifname>0_0-Optics0_0_0_1</ifname><fec-mode>fec-disabled</fec-mode></transceiver>"
         "</transceivers>",
         "oc_trans_eth_fec_mode_low_to_high"},
        {ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component, YFW_REQ_EDIT,
         "<transceiver xmlns='http://openconfig.net/yang/platform/transceiver' "
         "xmlns:oc-pt='http://openconfig.net/yang/platform-types'><config>"
         "<fec-mode>oc-pt:FEC_DISABLED</fec-mode></config></transceiver>",
         "oc_trans_fec_mode_to_low"},
    };
    for (const Case &c : cases) {
        Request r(c.code);
        yfw_session_reset_component(r.session(), "0/0-Optics0/0/0/1");
        vorm_yfw_datatree *in = r.input(c.xml);
        start_recording();
        EXPECT_EQ(c.walker(r.ctx(), in, r.output()), DOVEX_OK) << c.function;
        recording = false;
        EXPECT_FALSE(comparing_functions.empty()) << c.function;
        std::set<std::string> names(comparing_functions.begin(), comparing_functions.end());
        names.erase("oc_trans_eth_fec_mode_high_to_low");  // the edit's lookup of the native mode
        EXPECT_EQ(names, std::set<std::string>{c.function});
    }
}

// The texts of a request tree, kept apart by what they are.
void collect(const vorm_yfw_datatree *n, std::set<const char *> &tags,
             std::set<const char *> &namespaces) {
    if (n->tag) tags.insert(n->tag);
    if (n->ns) namespaces.insert(n->ns);
    for (uint32_t i = 0; i < n->child_count; ++i) collect(&n->children[i], tags, namespaces);
}

// Tags are compared with the request's tag first, namespaces with the
// model's namespace first, in both directions.
TEST(FrameworkCalls, MatchesTakeTheRequestsTagFirstAndItsNamespaceLast) {
    struct Case {
        yfw_walker walker;
        uint32_t code;
        const char *xml;
    };
    const Case cases[] = {
        {ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper, YFW_REQ_GET,
         "<optics-oper xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper'>"
         "<optics-ports><optics-port><name>Optics0/0/0/1</name><optics-info><unknown/>"
         "<foreign xmlns='urn:example:other'/><form-factor>cfp2</form-factor></optics-info>"
         "</optics-port></optics-ports></optics-oper>"},
        {ymap_xo_oc_transceiver_kelvratelmosifmgrcfg_lvla_interfaceconfigurations, YFW_REQ_GET,
         "<interface-configurations xmlns='urn:kelvra:yang:Kelvra-Telmos-ifmgr-cfg'>"
         "<interface-configuration><interface-name>Optics0/0/0/1</interface-name>"
         "<optics xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-cfg'><optics-lanes>"
         "<optics-lane><index>1</index><unknown/><description>d</description></optics-lane>"
         "</optics-lanes></optics></interface-configuration></interface-configurations>"},
        {ymap_ox_oc_transceiver_openconfigplatformtransceiver_augment_lvla_component, YFW_REQ_GET,
         "<transceiver xmlns='http://openconfig.net/yang/platform/transceiver'><unknown/>"
         "<foreign xmlns='urn:example:other'/><config><fec-mode/></config><physical-channels>"
         "<channel><index>1</index><foreign xmlns='urn:example:other'/><config><description/>"
         "</config></channel></physical-channels></transceiver>"},
        {ymap_ox_oc_transceiver_openconfigplatform_lvla_components_component_properties,
         YFW_REQ_GET,
         "<properties xmlns='http://openconfig.net/yang/platform'><property><name>LCMODE</name>"
         "<foreign xmlns='urn:example:other'/><unknown/><config><value/></config></property>"
         "</properties>"},
    };
    for (const Case &c : cases) {
        Request r(c.code);
        yfw_session_reset_component(r.session(), "0/0-Optics0/0/0/1");
        vorm_yfw_datatree *in = r.input(c.xml);
        std::set<const char *> tags, namespaces;
        collect(in, tags, namespaces);
        start_recording();
        EXPECT_EQ(c.walker(r.ctx(), in, r.output()), DOVEX_OK) << c.xml;
        recording = false;
        size_t tag_matches = 0, namespace_matches = 0;
        for (const auto &[a, b] : matches) {
            tag_matches += tags.count(a);
            namespace_matches += namespaces.count(b);
            EXPECT_TRUE(tags.count(a) || namespaces.count(b)) << a << " / " << b;
            EXPECT_FALSE(tags.count(b) || namespaces.count(a)) << a << " / " << b;
        }
        EXPECT_GT(tag_matches, 0u) << c.xml;
        EXPECT_GT(namespace_matches, 0u) << c.xml;
    }
}

}  // namespace
