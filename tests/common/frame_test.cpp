// The frame every handler runs in: its two trace channels, the argument
// check and the config gate, seen through exported handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/fixture.h"
#include "support/xml_tree.h"

extern "C" {
dovex oc_trans_lbc_instant_to_high(yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex oc_trans_opticslane_state_index_to_high(yfw_map_ctx *, const vorm_yfw_datatree *,
                                              vorm_yfw_datatree *);
const char *oc_trans_eth_fec_mode_high_to_low(yfw_map_ctx *, const vorm_yfw_datatree *,
                                              vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_duck_map_leaf(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
dovex ymap_ox_oc_transceiver_openconfigplatformtransceiver_duck_map_list(yfw_map_ctx *,
                                                                         const vorm_yfw_datatree *,
                                                                         vorm_yfw_datatree *);
dovex ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper(
    yfw_map_ctx *, const vorm_yfw_datatree *, vorm_yfw_datatree *);
}

namespace {

std::string ctx_text(Request &r) {
    char text[32];
    snprintf(text, sizeof text, "%p", static_cast<void *>(r.ctx()));
    return text;
}

const vorm_yfw_datatree *leaf(Request &r, const char *xml) { return r.input(xml); }

TEST(Frame, TracesNothingAndDrawsNoNumberWhileBothChannelsAreOff) {
    Request r(YFW_REQ_GET);
    uint32_t next = yfw_trace_index_peek();
    EXPECT_EQ(oc_trans_lbc_instant_to_high(r.ctx(), leaf(r, "<x>100</x>"), r.output()), DOVEX_OK);
    EXPECT_EQ(yfw_trace_index_peek(), next);
    EXPECT_EQ(yfw_log_count(r.session(), YFW_LOG_TRACE), 0u);
    EXPECT_EQ(yfw_log_count(r.session(), YFW_LOG_LINE_TRACE), 0u);
}

TEST(Frame, BothChannelsCarryStartAndEnd) {
    Request r(YFW_REQ_GET);
    r.trace_everything();
    uint32_t first = yfw_trace_index_peek();
    ASSERT_EQ(oc_trans_lbc_instant_to_high(r.ctx(), leaf(r, "<x>100</x>"), r.output()), DOVEX_OK);
    std::string prefix = "TRC: YFW: ctx=" + ctx_text(r) + ",";
    EXPECT_EQ(r.lines(YFW_LOG_TRACE), (std::vector<std::string>{prefix + "Start", prefix + "End"}));
    std::vector<std::string> lines = r.lines(YFW_LOG_LINE_TRACE);
    ASSERT_EQ(lines.size(), 2u);
    std::string start = "#" + std::to_string(first) + ": TRC: oc_trans_lbc_instant_to_high:";
    std::string end = "#" + std::to_string(first + 1) + ": TRC: oc_trans_lbc_instant_to_high:";
    EXPECT_TRUE(lines[0].starts_with(start)) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("ctx=" + ctx_text(r) + ",Start")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(end)) << lines[1];
    EXPECT_EQ(yfw_log_get(r.session(), YFW_LOG_LINE_TRACE, 0).level, 0x10101000000ull);
    // Each logging statement hands the logging service a word of its own.
    EXPECT_NE(yfw_log_get(r.session(), YFW_LOG_TRACE, 0).site,
              yfw_log_get(r.session(), YFW_LOG_TRACE, 1).site);
    EXPECT_EQ(*yfw_log_get(r.session(), YFW_LOG_TRACE, 0).site, 0xFFFFFFFFu);
}

TEST(Frame, TextFromDataIsNeverAFormat) {
    Request r(YFW_REQ_GET);
    r.trace_everything();
    const char *optics =
        "<optics-oper xmlns='urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper'><optics-ports>"
        "<optics-port><name>Optics0/0/0/1%s%n</name></optics-port></optics-ports></optics-oper>";
    ASSERT_EQ(ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_lvla_opticsoper(
                  r.ctx(), r.input(optics), r.output()),
              DOVEX_OK);
    bool seen = false;
    for (const std::string &line : r.lines(YFW_LOG_LINE_TRACE))
        seen |= line.ends_with("intf_name: Optics0/0/0/1%s%n, comp_name: 0/0-Optics0/0/0/1");
    EXPECT_TRUE(seen);
}

TEST(Frame, AbsentTextPrintsAsNull) {
    Request r(YFW_REQ_GET);
    r.trace_everything();
    EXPECT_EQ(oc_trans_eth_fec_mode_high_to_low(r.ctx(), leaf(r, "<fec-mode/>"), r.output()),
              nullptr);
    std::vector<std::string> trace = r.lines(YFW_LOG_TRACE);
    EXPECT_NE(std::find(trace.begin(), trace.end(),
                        "TRC: YFW: ctx=" + ctx_text(r) + ",OC_TRANS: fec mode value  (null)"),
              trace.end());
}

TEST(Frame, MissingArgumentsAreRefusedWithoutEnd) {
    Request r(YFW_REQ_GET);
    r.trace_everything();
    EXPECT_EQ(oc_trans_lbc_instant_to_high(r.ctx(), leaf(r, "<x>1</x>"), nullptr),
              DOVEX_INVALID_ARGUMENTS);
    std::string prefix = "ctx=" + ctx_text(r) + ",";
    EXPECT_EQ(r.lines(YFW_LOG_TRACE), (std::vector<std::string>{"TRC: YFW: " + prefix + "Start"}));
    EXPECT_EQ(r.lines(YFW_LOG_ERROR),
              (std::vector<std::string>{"ERR: YFW: " + prefix + "Invalid arguments passed!"}));
    EXPECT_EQ(yfw_session_error_path_calls(r.session()), 1u);
}

TEST(Frame, DefaultHandlersOnlySayEnd) {
    for (auto handler : {ymap_xo_oc_transceiver_kelvratelmoscontrolleropticsoper_duck_map_leaf,
                         ymap_ox_oc_transceiver_openconfigplatformtransceiver_duck_map_list}) {
        Request r(YFW_REQ_GET);
        r.trace_everything();
        EXPECT_EQ(handler(r.ctx(), nullptr, nullptr), DOVEX_OK);
        EXPECT_EQ(r.lines(YFW_LOG_TRACE),
                  (std::vector<std::string>{"TRC: YFW: ctx=" + ctx_text(r) + ",End"}));
        EXPECT_EQ(yfw_session_error_path_calls(r.session()), 0u);
    }
}

TEST(FrameDeathTest, MissingContextAborts) {
    EXPECT_DEATH(oc_trans_lbc_instant_to_high(nullptr, nullptr, nullptr), "NULL != ctx");
}

// The config twin of a leaf is left out only when the request's mode is 2
// and a selection is in force.
TEST(ConfigGate, DecidesTheConfigTwin) {
    struct Case {
        uint32_t mode;
        uint16_t fields;
        int16_t selector;
        uint8_t depth;
        bool config_written;
    };
    const Case cases[] = {
        {2, 0, 0, 0, true},       {2, 0x10, 0, 0, false}, {2, 0, -1, 0, false},
        {2, 0x4000, 0, 0, true},  {2, 0, 0, 0x08, true},  {2, 0, 0, 0x04, false},
        {0, 0x3fff, -1, 7, true}, {3, 0x10, 0, 0, true},
    };
    for (const Case &c : cases) {
        Request r(YFW_REQ_GET);
        yfw_request *q = r.state()->request;
        q->mode = c.mode;
        q->select_fields = c.fields;
        q->selector = c.selector;
        q->select_depth = c.depth;
        vorm_yfw_datatree *out = r.output();
        ASSERT_EQ(
            oc_trans_opticslane_state_index_to_high(r.ctx(), leaf(r, "<number>1</number>"), out),
            DOVEX_OK);
        bool written = tree_at(out,
                               "components/component/transceiver/physical-channels/channel/"
                               "config/index") != nullptr;
        EXPECT_EQ(written, c.config_written) << c.mode << " " << c.fields << " " << c.selector;
    }
}

// Each selection field closes the gate through its own bits and no others.
TEST(ConfigGate, EachSelectionFieldThroughItsOwnBits) {
    struct Field {
        const char *name;
        void (*set)(yfw_request &, uint32_t);
        uint32_t mask;
    };
    const Field fields[] = {
        {"scope", [](yfw_request &q, uint32_t v) { q.select_scope = v; }, 0x0f},
        {"origin", [](yfw_request &q, uint32_t v) { q.select_origin = v; }, 0x03},
        {"with", [](yfw_request &q, uint32_t v) { q.select_with = v; }, 0x03},
        {"source", [](yfw_request &q, uint32_t v) { q.select_source = v; }, 0x07},
        {"fields", [](yfw_request &q, uint32_t v) { q.select_fields = v; }, 0x3fff},
        {"target", [](yfw_request &q, uint32_t v) { q.select_target = v; }, 0x03},
        {"defaults", [](yfw_request &q, uint32_t v) { q.select_defaults = v; }, 0x0f},
        {"depth", [](yfw_request &q, uint32_t v) { q.select_depth = v; }, 0x07},
    };
    for (const Field &f : fields) {
        // The field's highest bit, then the first bit above its mask.
        for (uint32_t bits : {(f.mask + 1) >> 1, f.mask + 1}) {
            Request r(YFW_REQ_GET);
            r.state()->request->mode = 2;
            f.set(*r.state()->request, bits);
            vorm_yfw_datatree *out = r.output();
            ASSERT_EQ(oc_trans_opticslane_state_index_to_high(r.ctx(),
                                                              leaf(r, "<number>1</number>"), out),
                      DOVEX_OK);
            bool written = tree_at(out,
                                   "components/component/transceiver/physical-channels/channel/"
                                   "config/index") != nullptr;
            EXPECT_EQ(written, (bits & f.mask) == 0) << f.name << " " << bits;
        }
    }
}

}  // namespace
