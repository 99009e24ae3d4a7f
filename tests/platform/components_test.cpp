// The framework's /components walker: what it hands to the mapping library
// for each component, what it refuses, and where the native results land.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "support/fixture.h"
#include "support/xml_tree.h"

namespace {

const auto walk_components = ymap_ox_ocplatform_openconfigplatform_lvla_components;

std::string components(const std::string &inner, const std::string &attributes = "") {
    return "<components xmlns='http://openconfig.net/yang/platform' "
           "xmlns:nc='urn:ietf:params:xml:ns:netconf:base:1.0' " +
           attributes + ">" + inner + "</components>";
}

std::string component(const std::string &inner, const std::string &attributes = "") {
    return "<component " + attributes + ">" + inner + "</component>";
}

constexpr char kTransceiverNs[] = " xmlns='http://openconfig.net/yang/platform/transceiver'";

// Binds the stand-in library for each test and walks one request with it.
class ComponentsWalk : public ::testing::Test {
  protected:
    void SetUp() override {
        handle_ = dlopen(OCT_FAKE_MAPPING, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        calls_ = reinterpret_cast<const char *(*)()>(dlsym(handle_, "fake_calls"));
        reset_ = reinterpret_cast<void (*)(uint32_t, const char *, int, int)>(
            dlsym(handle_, "fake_reset"));
        reset_(DOVEX_OK, nullptr, 1, 1);
        yfw_platform_bind_library(handle_);
    }
    void TearDown() override {
        yfw_platform_bind_library(nullptr);
        if (handle_) dlclose(handle_);
    }

    dovex walk(uint32_t code, const std::string &xml) {
        request_ = std::make_unique<Request>(code);
        native_ = request_->output();
        return walk_components(request_->ctx(), request_->input(xml), native_);
    }
    std::string calls() const { return calls_(); }
    std::string native() const { return tree_text(native_); }
    yfw_map_state *state() { return request_->state(); }
    const char *error_node() { return state()->error_node; }

    void *handle_ = nullptr;
    const char *(*calls_)() = nullptr;
    void (*reset_)(uint32_t, const char *, int, int) = nullptr;
    std::unique_ptr<Request> request_;
    vorm_yfw_datatree *native_ = nullptr;
};

TEST_F(ComponentsWalk, ReadOfEverythingOrOfOneWholeComponentAsksForBothChildless) {
    struct Case {
        const char *request;
        const char *component;
    } cases[] = {
        {"", ""},
        {"<component><name>0/3</name></component>", "0/3"},
    };
    for (const Case &c : cases) {
        reset_(DOVEX_OK, nullptr, 1, 1);
        ASSERT_EQ(walk(YFW_REQ_GET, components(c.request)), DOVEX_OK) << c.request;
        std::string name = c.component;
        EXPECT_EQ(calls(), "transceiver [" + name + "] mode 0: transceiver\nproperties [" + name +
                               "] mode 7 dirty: properties\n");
    }
}

TEST_F(ComponentsWalk, ReadHandsOnWhatIsAskedAndOtherChildrenSelectNothing) {
    std::string request = component(
        "<name>0/0-Optics0/0/0/1</name><state><type/></state>"
        "<transceiver" +
        std::string(kTransceiverNs) +
        "><state><present/></state></transceiver>"
        "<config/>");
    ASSERT_EQ(walk(YFW_REQ_GET, components(request)), DOVEX_OK);
    EXPECT_EQ(calls(), "transceiver [0/0-Optics0/0/0/1] mode 0: transceiver(state(present))\n");

    reset_(DOVEX_OK, nullptr, 1, 1);
    ASSERT_EQ(walk(YFW_REQ_GET, components(component("<name>0/1</name><state/>"))), DOVEX_OK);
    ASSERT_EQ(walk(YFW_REQ_GET, components("<other/>")), DOVEX_OK);
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(native(), "");
}

TEST_F(ComponentsWalk, EachComponentIsMappedIntoItsOwnTreeAndAppendedInOrder) {
    std::string request =
        component("<name>0/1</name><properties/>") + component("<name>0/2</name><properties/>");
    ASSERT_EQ(walk(YFW_REQ_GET, components(request)), DOVEX_OK);
    // The second component's walk state and error are those of a fresh request.
    EXPECT_EQ(calls(),
              "properties [0/1] mode 0: properties\n"
              "properties [0/2] mode 0: properties\n");
    EXPECT_EQ(native(),
              "lcmode-oc\n"
              "  slot-info-oc\n"
              "    lc-slot: 0/1\n"
              "  slot-info-oc\n"
              "    lc-slot: 0/2\n");
    EXPECT_EQ(state()->current_list_node, nullptr);
}

TEST_F(ComponentsWalk, EditRefusals) {
    struct Case {
        const char *why;
        std::string request;
        dovex status;
        const char *error_node;
    } cases[] = {
        {"no key", component("<properties/>"), DOVEX_LIST_KEY_ERROR, "name"},
        {"key without value", component("<name/><properties/>"), DOVEX_LIST_KEY_ERROR, "name"},
        {"two keys", component("<name>0/1</name><name>0/2</name>"), DOVEX_LIST_KEY_ERROR, "name"},
        {"replace of a component", component("<name>0/1</name>", "nc:operation='replace'"),
         DOVEX_UNSUPPORTED, "component"},
        {"create deep inside",
         component("<name>0/1</name><properties><property nc:operation='create'/></properties>"),
         DOVEX_UNSUPPORTED, "property"},
        {"component state", component("<name>0/1</name><state><type>x</type></state>"),
         DOVEX_UNSUPPORTED, "state"},
        {"config/name other than the key",
         component("<name>0/1</name><config><name>0/2</name></config>"), DOVEX_UNSUPPORTED, "name"},
        {"other config leaf",
         component("<name>0/1</name><config><description>x</description></config>"),
         DOVEX_UNSUPPORTED, "description"},
        {"other child of components", "<interfaces/>", DOVEX_UNSUPPORTED, "interfaces"},
    };
    for (const Case &c : cases) {
        reset_(DOVEX_OK, nullptr, 1, 1);
        EXPECT_EQ(walk(YFW_REQ_EDIT, components(c.request)), c.status) << c.why;
        EXPECT_STREQ(error_node(), c.error_node) << c.why;
        EXPECT_EQ(calls(), "") << c.why;
    }
    EXPECT_EQ(
        walk(YFW_REQ_EDIT, components(component("<name>0/1</name>"), "nc:operation='delete'")),
        DOVEX_UNSUPPORTED);
    EXPECT_STREQ(error_node(), "components");
}

TEST_F(ComponentsWalk, ConfigNameEqualToTheKeyIsAccepted) {
    std::string request = component(
        "<name>0/1</name><config><name>0/1</name></config>"
        "<properties><property><name>LCMODE</name></property>"
        "</properties>");
    ASSERT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
    EXPECT_EQ(calls(), "properties [0/1] mode 0: properties(property(name=LCMODE))\n");
}

TEST_F(ComponentsWalk, DeletedListEntryIsHandedOnWithItsKeyAlone) {
    std::string request = component(
        "<name>0/0-Optics0/0/0/1</name><transceiver" + std::string(kTransceiverNs) +
        "><physical-channels><channel nc:operation='delete'><index>2</index>"
        "<config><description>gone</description></config></channel>"
        "<channel><index>3</index><config><description>kept</description></config></channel>"
        "</physical-channels></transceiver>");
    ASSERT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
    EXPECT_EQ(calls(),
              "transceiver [0/0-Optics0/0/0/1] mode 0: transceiver(physical-channels("
              "channel!3(index=2),channel(index=3,config(description=kept))))\n");
}

TEST_F(ComponentsWalk, DeletedComponentGetsTheTransceiverDeleteThenBothChildlessDeletes) {
    std::string request = component("<name>0/0-Optics0/0/0/1</name><transceiver" +
                                        std::string(kTransceiverNs) + "><state/></transceiver>",
                                    "nc:operation='delete'");
    ASSERT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
    EXPECT_EQ(calls(),
              "delete [0/0-Optics0/0/0/1] mode 0: component!3(name=0/0-Optics0/0/0/1)\n"
              "transceiver [0/0-Optics0/0/0/1] mode 7 dirty: transceiver!3\n"
              "properties [0/0-Optics0/0/0/1] mode 7 dirty: properties!3\n");

    // A transceiver delete that adds nothing is not followed by the
    // transceiver's own; a delete that removes nothing at all is refused.
    reset_(DOVEX_OK, nullptr, 0, 1);
    ASSERT_EQ(
        walk(YFW_REQ_EDIT, components(component("<name>0/4</name>", "nc:operation='remove'"))),
        DOVEX_OK);
    EXPECT_EQ(calls(),
              "delete [0/4] mode 0: component!4(name=0/4)\n"
              "properties [0/4] mode 7 dirty: properties!4\n");
    for (int adds : {0, 2}) {
        reset_(DOVEX_OK, nullptr, 0, adds);
        EXPECT_EQ(
            walk(YFW_REQ_EDIT, components(component("<name>0/4</name>", "nc:operation='delete'"))),
            DOVEX_UNSUPPORTED);
        EXPECT_STREQ(error_node(), "component");
    }
}

TEST_F(ComponentsWalk, DeleteOfPropertiesThatRemovesNothingIsRefused) {
    std::string request = component("<name>0/4</name><properties nc:operation='delete'/>");
    for (int adds : {0, 2}) {  // nothing, or an entry that nothing removes
        reset_(DOVEX_OK, nullptr, 1, adds);
        EXPECT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_UNSUPPORTED) << adds;
        EXPECT_STREQ(error_node(), "properties");
    }
    reset_(DOVEX_OK, nullptr, 1, 1);
    EXPECT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_OK);
}

TEST_F(ComponentsWalk, FirstFailureEndsTheWalkWithItsErrorAndNothingOfItsComponentIsKept) {
    reset_(DOVEX_VALIDATION_FAILED, "0/2", 1, 1);
    std::string request = component("<name>0/1</name><properties/>") +
                          component("<name>0/2</name><properties/>") +
                          component("<name>0/3</name><properties/>");
    EXPECT_EQ(walk(YFW_REQ_EDIT, components(request)), DOVEX_VALIDATION_FAILED);
    EXPECT_STREQ(error_node(), "left over");
    EXPECT_EQ(native(),
              "lcmode-oc\n"
              "  slot-info-oc\n"
              "    lc-slot: 0/1\n");
}

TEST_F(ComponentsWalk, ComponentNameMustFitTheMappingState) {
    std::string longest(YFW_NAME_SIZE - 1, 'c');
    ASSERT_EQ(walk(YFW_REQ_GET, components(component("<name>" + longest + "</name>"))), DOVEX_OK);
    EXPECT_EQ(state()->component_name, longest);

    reset_(DOVEX_OK, nullptr, 1, 1);
    std::string too_long(YFW_NAME_SIZE, 'c');
    EXPECT_EQ(walk(YFW_REQ_GET, components(component("<name>" + too_long + "</name>"))),
              DOVEX_VALUE_NOT_ALLOWED);
    EXPECT_STREQ(state()->error_message, "component name too long");
    EXPECT_EQ(calls(), "");
}

TEST_F(ComponentsWalk, WithoutALibraryEveryComponentIsRefused) {
    yfw_platform_bind_library(nullptr);
    EXPECT_EQ(walk(YFW_REQ_GET, components("")), DOVEX_UNSUPPORTED);
    EXPECT_STREQ(error_node(), "transceiver");
}

// The same walker with the real library, found among the loaded objects.
TEST(ComponentsWalkWithTheLibrary, TwoTransceiversAskForTheirOwnNativeObjects) {
    void *loaded = dlopen(nullptr, RTLD_NOW);
    yfw_platform_bind_library(loaded);
    Request r(YFW_REQ_GET_CONFIG);
    vorm_yfw_datatree *native = r.output();
    std::string transceiver = "<transceiver" + std::string(kTransceiverNs) + "/>";
    std::string request = component("<name>0/0-Optics0/0/0/1</name>" + transceiver) +
                          component("<name>0/1-Optics0/1/0/2</name>" + transceiver);
    ASSERT_EQ(walk_components(r.ctx(), r.input(components(request)), native), DOVEX_OK);
    yfw_platform_bind_library(nullptr);
    dlclose(loaded);
    // The library walks a whole transceiver twice: two entries a component.
    const char *names[] = {"Optics0/0/0/1", "Optics0/0/0/1", "Optics0/1/0/2", "Optics0/1/0/2"};
    for (int i = 0; i < 4; ++i) {
        std::string entry = "interface-configurations/interface-configuration[" +
                            std::to_string(i) + "]/interface-name";
        EXPECT_STREQ(tree_at(native, entry)->value, names[i]) << entry;
    }
    EXPECT_STREQ(tree_at(native, "transceivers/transceiver[3]/ifname")->value, "0_1-Optics0_1_0_2");
}

}  // namespace
