/*
 * Implements the Request that tests walk with, and the two FEC trees they share. A Request owns
 * one session and each tree made through input or output, so the nodes it hands out are valid only
 * until it is destroyed.
 */
#include "support/fixture.h"

#include <gtest/gtest.h>

#include "support/xml_tree.h"

EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface);
EXPORTED_WALKER(ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers);

// A const object at namespace scope is normally private to its source file; the extern declaration
// in fixture.h is what lets the tests link to it.
const native_tree kEthernetFecOfPort1 = {
    ymap_xo_oc_transceiver_kelvratelmosdriversmediaethoper_lvla_ethernetinterface,
    "<ethernet-interface xmlns='urn:kelvra:yang:Kelvra-Telmos-drivers-media-eth-oper'>"
    "<interfaces><interface><interface-name>HundredGigECtrlr0/0/0/1</interface-name>"
    "<phy-info><fec-details><fec>standard</fec></fec-details></phy-info></interface>"
    "</interfaces></ethernet-interface>"};

const native_tree kTerminalDeviceFecOfPort1 = {
    ymap_xo_oc_transceiver_kelvratelmosterminaldevicecfg_lvla_transceivers,
    "<transceivers xmlns='urn:kelvra:yang:Kelvra-Telmos-terminal-device-cfg'><transceiver>"
    "<ifname>0_0-Optics0_0_0_1</ifname><fec-mode>fec-enabled</fec-mode></transceiver>"
    "</transceivers>"};

Request::Request(uint32_t code) : session_(yfw_session_new(code)) {}

Request::~Request() {
    for (yfw_tree *t : trees_) yfw_tree_free(t);
    yfw_session_free(session_);
}

// Gives null for malformed XML, which also fails the test, and for a tree without elements, which
// does not. The tree is recorded before its children are looked at, so it is freed in the second
// case too.
vorm_yfw_datatree *Request::input(const std::string &xml) {
    yfw_tree *tree = xml_to_tree(xml);
    EXPECT_NE(tree, nullptr) << "malformed fixture: " << xml;
    if (!tree) return nullptr;
    trees_.push_back(tree);
    vorm_yfw_datatree *root = yfw_tree_root(tree);
    return root->child_count ? &root->children[0] : nullptr;
}

vorm_yfw_datatree *Request::output() {
    trees_.push_back(yfw_tree_new());
    return yfw_tree_root(trees_.back());
}

// Copies the texts, so the result may outlive the session.
std::vector<std::string> Request::lines(int log) {
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < yfw_log_count(session_, log); ++i)
        texts.emplace_back(yfw_log_get(session_, log, i).text);
    return texts;
}

void Request::trace_everything() {
    ctx()->debug_filter.level = 3;
    ctx()->line_trace_on = 1;
}
