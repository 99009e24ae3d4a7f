// A request session, the router's information and the interface map.

#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"

namespace {

// A new request fills in its code and leaves the rest at a neutral start: selector 0, no current
// list node and a debug filter level of -1 rather than 0.
TEST(Session, StartsWithTheRequestCodeAndNothingElse) {
    Request request(YFW_REQ_GET);
    const yfw_map_state *state = request.state();
    // Compares addresses, so the state must point at the session's own request record; a copy with
    // equal fields would fail.
    EXPECT_EQ(state->request, yfw_session_request(request.session()));
    EXPECT_EQ(state->request->code, uint32_t{YFW_REQ_GET});
    EXPECT_EQ(state->request->selector, 0);
    EXPECT_EQ(state->current_list_node, nullptr);
    EXPECT_EQ(request.ctx()->debug_filter.level, -1);
    EXPECT_NE(request.ctx()->error_log, request.ctx()->trace_log);
    EXPECT_NE(request.ctx()->trace_log, request.ctx()->line_trace);
}

TEST(Session, ResetBeforeAComponentClearsTheErrorAndTheWalkModes) {
    // Read before the request exists, so the match after the reset also shows that building the
    // request and storing the component name leave no counted string behind.
    uint32_t live = yfw_strings_live();
    Request request(YFW_REQ_EDIT);
    yfw_map_state *state = request.state();
    state->error_node = yfw_strdup("tx-laser", "YFW MAP");
    state->error_message = yfw_strdup("leafref value check fail", "YFW MAP");
    state->delete_subtree_mode = 2;
    state->select_all_pass = 1;
    state->filter_bits = 0x10007;
    state->replace_marker = 1;
    state->flags = YFW_STATE_REPLACE_FIRST | YFW_STATE_XPATH_ERROR;

    yfw_session_reset_component(request.session(), "0/0-Optics0/0/0/1");
    EXPECT_EQ(yfw_strings_live(), live);
    EXPECT_EQ(state->error_node, nullptr);
    EXPECT_EQ(state->error_message, nullptr);
    EXPECT_STREQ(state->component_name, "0/0-Optics0/0/0/1");
    // An OR of the five fields is zero just when each of them is zero, so a single leftover bit in
    // one field fails the check.
    EXPECT_EQ(state->delete_subtree_mode | state->select_all_pass | state->filter_bits |
                  state->replace_marker | state->flags,
              0u);

    // A null component name ends up as an empty string, not a null pointer; EXPECT_STREQ tells the
    // two apart.
    yfw_session_reset_component(request.session(), nullptr);
    EXPECT_STREQ(state->component_name, "");
}

TEST(Session, FreeReleasesTheRequestError) {
    uint32_t live = yfw_strings_live();
    yfw_session *session = yfw_session_new(YFW_REQ_EDIT);
    // The counted copy is handed over by plain assignment, and from then on freeing the session
    // must release it.
    yfw_session_ctx(session)->state->error_node = yfw_strdup("state", "YFW MAP");
    yfw_session_free(session);
    EXPECT_EQ(yfw_strings_live(), live);
}

TEST(Router, TypeReadsAreCounted) {
    // The counter runs on across tests, so the check is relative: two reads add 2, and the two set
    // calls add nothing.
    uint32_t reads = yfw_platform_router_type_reads();
    yfw_platform_set_router_type(18);
    EXPECT_EQ(platform_get_router_type(), 18);
    yfw_platform_set_router_type(0);
    EXPECT_EQ(platform_get_router_type(), 0);
    EXPECT_EQ(yfw_platform_router_type_reads(), reads + 2);
}

TEST(Router, LowerCaseCopy) {
    EXPECT_STREQ(str_to_lower("LCMODE-100G"), "lcmode-100g");
    EXPECT_STREQ(str_to_lower(nullptr), "");
}

TEST(Router, InterfaceMapKnowsWhatWasAdded) {
    // The map takes no handle and outlives a test, so entries from elsewhere are dropped first.
    yfw_ifmap_clear();
    yfw_ifmap_add("HundredGigECtrlr0/0/0/1", 17);
    uint32_t index = 5;
    EXPECT_EQ(ocoptical_ifmap_c_find_ifindex("HundredGigECtrlr0/0/0/1", &index), 0);
    EXPECT_EQ(index, 17u);
    // Set to 5 again so that a failed lookup that wrote to its output would show.
    index = 5;
    EXPECT_NE(ocoptical_ifmap_c_find_ifindex("OTU40/0/0/1", &index), 0);
    EXPECT_EQ(index, 5u);
    yfw_ifmap_clear();
    EXPECT_NE(ocoptical_ifmap_c_find_ifindex("HundredGigECtrlr0/0/0/1", &index), 0);
}

}  // namespace
