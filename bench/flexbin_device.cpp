/*
 * Builds three XML texts about one synthetic router: the device's own state, a read that names its
 * components, and an edit that flips the FEC mode of its transceivers. Every port is derived from
 * its ordinal and the number of ports on a card, so documents generated separately agree on names
 * and FEC state without sharing data. Each Port is handed to functions that append to one string
 * through a Writer. The device document walks the ports once per section, because its elements are
 * grouped by kind and not by port. Nothing is random: the same arguments give the same text.
 */
#include "flexbin_device.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {

// One port: its slot and number on the card, and the names it goes by.
struct Port {
    int slot;
    int number;
    int ordinal;              // across the router, from 0
    bool fast;                // a 400G port
    std::string at;           // "0/S/0/P"
    std::string underscored;  // "0_S_0_P"
    // Points at a string literal, so a Port can be copied or dropped without owning it.
    const char *controller;
};

// Default namespace of the two requests; the device document declares one on each section instead.
constexpr char kPlatformNs[] = "http://openconfig.net/yang/platform";

// per_slot divides, so it must not be zero. With 72 ports a slot, ordinal 75 gives slot 1 and
// number 3; 3 % 4 is 3, so the port is fast, its controller is FourHundredGigECtrlr and at is
// 0/1/0/3.
Port port(int ordinal, int per_slot) {
    Port p;
    p.slot = ordinal / per_slot;
    p.number = ordinal % per_slot;
    p.ordinal = ordinal;
    // Taken from the number and not the ordinal, so the pattern restarts on each card.
    p.fast = p.number % 4 == 3;
    std::string s = std::to_string(p.slot);
    std::string n = std::to_string(p.number);
    p.at = "0/" + s + "/0/" + n;
    p.underscored = "0_" + s + "_0_" + n;
    p.controller = p.fast ? "FourHundredGigECtrlr" : "HundredGigECtrlr";
    return p;
}

// Every port of a router of that many, in the order of the documents.
template <typename Visit>
void for_each_port(int ports, Visit &&visit) {
    // Rounds down, hence the need for a multiple of the slot count: 576 ports give 72 a slot, but
    // 12 would give 1 and put ordinals 8 to 11 on slots past the last card. A positive count below
    // the slot count gives 0, by which port() would divide; a count of 0 visits nothing.
    int per_slot = ports / kFlexbinSlots;
    // The Port is a temporary that ends with its visit, so a visitor must copy what it wants to
    // keep.
    for (int i = 0; i < ports; ++i) visit(port(i, per_slot));
}

// The transceiver component of a port: "0/S-Optics0/S/0/P".
std::string transceiver_name(const Port &p) {
    // Both requests take their transceiver names from here, so they always address the same
    // components.
    return "0/" + std::to_string(p.slot) + "-Optics" + p.at;
}

// One port in seven runs with FEC off.
bool fec_disabled(const Port &p) { return p.ordinal % 7 == 6; }

// Deterministic readings that differ from lane to lane, as real ones do.
int64_t reading(int ordinal, int lane, int which, int spread) {
    // Mixes the three keys in unsigned 64-bit arithmetic, where overflow wraps by definition, so a
    // key gives the same value on every run. The result lies from 0 to spread - 1, and spread must
    // be positive. Each quantity has its own which; repeating all four arguments repeats the
    // value, which is how two sections can show the same reading.
    uint64_t x = static_cast<uint64_t>(ordinal) * 2654435761u +
                 static_cast<uint64_t>(lane) * 40503u + static_cast<uint64_t>(which) * 97u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return static_cast<int64_t>(x % static_cast<uint64_t>(spread));
}

// Hundredths as a decimal text: -123 is "-1.23".
std::string hundredths(int64_t value) {
    // The sign is printed apart because integer division loses it for small values: -5 / 100 is 0,
    // yet the text must be -0.05. Padding the remainder to two digits keeps that 5 from reading as
    // .5.
    int64_t magnitude = value < 0 ? -value : value;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", value < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text;
}

// An attribute that puts an element in a namespace.
std::string xmlns(std::string_view ns) { return " xmlns=\"" + std::string(ns) + "\""; }

// Appends to a string it does not own, which must outlive it. It keeps no stack of open tags: the
// caller passes the depth and repeats the tag to close it. Values and attributes go out verbatim,
// without escaping, so they must already be fit for XML; ethernet_bucket() uses this to pass
// markup as a value.
class Writer {
  public:
    Writer(std::string &out, Layout layout) : out_(out), layout_(layout) {}

    void open(int depth, std::string_view tag, std::string_view attributes = {}) {
        start(depth).append("<").append(tag).append(attributes).append(">");
        end();
    }
    void close(int depth, std::string_view tag) {
        start(depth).append("</").append(tag).append(">");
        end();
    }
    void leaf(int depth, std::string_view tag, std::string_view value,
              std::string_view attributes = {}) {
        start(depth).append("<").append(tag).append(attributes).append(">").append(value);
        out_.append("</").append(tag).append(">");
        end();
    }
    // A plain int, such as a lane number, converts to this overload and not to the text one.
    void leaf(int depth, std::string_view tag, int64_t value) {
        leaf(depth, tag, std::to_string(value));
    }
    // Begins a line the caller writes itself, and ends it.
    std::string &start(int depth) {
        // Depth 0 adds nothing in either layout, so interface_indexes() can call start(0) to go on
        // with a line already begun.
        if (layout_ == Layout::indented) out_.append(2 * static_cast<size_t>(depth), ' ');
        return out_;
    }
    void end() {
        if (layout_ == Layout::indented) out_.append("\n");
    }

  private:
    std::string &out_;
    Layout layout_;
};

// Each port takes an even index for its controller and the next odd one for its optics, so none
// repeats: ordinal 0 has 16 and 17, ordinal 75 has 166 and 167.
void interface_indexes(Writer &w, const Port &p) {
    w.start(1).append("<interface-index name=\"").append(p.controller).append(p.underscored);
    w.start(0).append("\" index=\"").append(std::to_string(2 * p.ordinal + 16)).append("\"/>");
    w.end();
    w.start(1).append("<interface-index name=\"Optics").append(p.underscored);
    w.start(0).append("\" index=\"").append(std::to_string(2 * p.ordinal + 17)).append("\"/>");
    w.end();
}

void optics_port(Writer &w, const Port &p) {
    w.open(3, "optics-port");
    w.leaf(4, "name", "Optics" + p.at);
    w.open(4, "optics-info");
    w.leaf(5, "optics-present", "true");
    w.leaf(5, "form-factor", p.fast ? "qsfpdd" : "qsfp28");
    w.leaf(5, "alarm-detected", "false");
    w.open(5, "transceiver-info");
    // The last part runs from 10 to 28, so it has two digits without padding; ordinal 75 gives 75
    // % 19 = 18 and the text 230528.
    w.leaf(6, "date", "2305" + std::to_string(10 + p.ordinal % 19));
    w.leaf(6, "vendor-name", p.fast ? "Quillon Optics" : "Northwind Optics");
    w.leaf(6, "optics-vendor-part", p.fast ? "QO-400FR4" : "NWP-100LR4");
    w.leaf(6, "optics-vendor-rev", p.fast ? "A1" : "C");
    // The constant does not fit a 32-bit int, so the literal takes a wider type and the sum does
    // not overflow.
    w.leaf(6, "optics-serial-no", (p.fast ? "QO" : "NW") + std::to_string(2305180000 + p.ordinal));
    w.leaf(6, "connector-type", "optics-lc-connect-or");
    w.leaf(6, "otn-application-code", "optics-not-set");
    w.leaf(6, "sonet-application-code", "optics-sonet-not-set");
    w.close(5, "transceiver-info");
    w.close(4, "optics-info");
    w.open(4, "optics-lanes");
    for (int lane = 1; lane <= kFlexbinLanes; ++lane) {
        w.open(5, "optics-lane");
        w.leaf(6, "number", lane);
        w.leaf(6, "laser-bias-current-milli-amps", 4000 + reading(p.ordinal, lane, 0, 400));
        w.leaf(6, "transmit-power", -200 + reading(p.ordinal, lane, 1, 300));
        w.leaf(6, "receive-power", -400 + reading(p.ordinal, lane, 2, 400));
        // The step of 4500 exceeds the variation of at most 99, so the lanes stay distinct and in
        // rising order: lane 1 lies from 2304500 to 2304599.
        w.leaf(6, "frequency100mhz", 2300000 + 4500 * lane + reading(p.ordinal, lane, 3, 100));
        w.close(5, "optics-lane");
    }
    w.close(4, "optics-lanes");
    w.close(3, "optics-port");
}

void lane_descriptions(Writer &w, const Port &p) {
    w.open(2, "interface-configuration");
    w.leaf(3, "active", "act");
    w.leaf(3, "interface-name", "Optics" + p.at);
    w.open(3, "optics", xmlns("urn:kelvra:yang:Kelvra-Telmos-controller-optics-cfg"));
    w.open(4, "optics-lanes");
    for (int lane = 1; lane <= kFlexbinLanes; ++lane) {
        w.open(5, "optics-lane");
        w.leaf(6, "index", lane);
        // The factor 4 stands for the lanes of a port and must follow kFlexbinLanes, or port
        // numbers would collide or leave gaps. Ordinal 75, number 3, lane 1 gives "to spine-11
        // port 13".
        w.leaf(6, "description",
               "to spine-" + std::to_string(p.ordinal % 16) + " port " +
                   std::to_string(4 * p.number + lane));
        w.close(5, "optics-lane");
    }
    w.close(4, "optics-lanes");
    w.close(3, "optics");
    w.close(2, "interface-configuration");
}

void fec_state(Writer &w, const Port &p) {
    w.open(3, "interface");
    w.leaf(4, "interface-name", p.controller + p.at);
    w.open(4, "phy-info");
    w.open(5, "fec-details");
    // The same test decides here, in fec_mode() and in flexbin_fec_edit(), which keeps them
    // consistent. Ordinals 6, 13 and 20 are disabled; with 72 ports a slot, ordinal 27 is both
    // disabled and fast.
    w.leaf(6, "fec", fec_disabled(p) ? "disabled" : "standard");
    w.close(5, "fec-details");
    w.close(4, "phy-info");
    w.close(3, "interface");
}

void fec_mode(Writer &w, const Port &p) {
    w.open(2, "transceiver");
    // The underscored form of transceiver_name(): 0_1-Optics0_1_0_3 here is 0/1-Optics0/1/0/3
    // there.
    w.leaf(3, "ifname", "0_" + std::to_string(p.slot) + "-Optics" + p.underscored);
    w.leaf(3, "fec-mode", fec_disabled(p) ? "fec-disabled" : "fec-enabled");
    w.close(2, "transceiver");
}

// The extremes lie equally far on either side of the average, so a negative spread would swap
// them. The fixed depths suit only a parent at depth 8.
void statistic(Writer &w, std::string_view tag, int64_t average, int64_t spread, int64_t time,
               bool in_hundredths) {
    auto text = [in_hundredths](int64_t v) {
        return in_hundredths ? hundredths(v) : std::to_string(v);
    };
    w.open(9, tag);
    w.leaf(10, "minimum", text(average - spread));
    w.leaf(10, "average", text(average));
    w.leaf(10, "maximum", text(average + spread));
    w.leaf(10, "min-time", time);
    w.leaf(10, "max-time", time + 30);
    w.close(9, tag);
}

void optics_buckets(Writer &w, const Port &p) {
    w.open(4, "optics-port");
    w.leaf(5, "name", "Optics" + p.at);
    w.open(5, "optics-prev");
    w.open(6, "optics-prev-flex-interval");
    w.open(7, "optics-prev-flex-interval-optics");
    for (int lane = 1; lane <= kFlexbinLanes; ++lane) {
        // One base time per lane, 0 to 59 past the constant; the three statistics add 0, 10 and 20
        // to it, so their times differ.
        int64_t time = 1767000000 + reading(p.ordinal, lane, 4, 60);
        w.open(8, "optics-prev-flex-interval-optic");
        w.leaf(9, "number", lane);
        w.leaf(9, "valid", "true");
        w.leaf(9, "flex-bin-interval", 60);
        // The same draw as the bias current in optics_port() but with a wider spread, so the two
        // are not multiples: a draw that leaves 1234 here gives 41234, and 4034 there.
        statistic(w, "lbc", 40000 + reading(p.ordinal, lane, 0, 4000), 250, time, false);
        // Repeats the arguments of transmit-power, so the average is that value with a decimal
        // point. A reading of 77 gives -123 there, and here minimum -1.33, average -1.23 and
        // maximum -1.13. The line for opr matches receive-power likewise.
        statistic(w, "opt", -200 + reading(p.ordinal, lane, 1, 300), 10, time + 10, true);
        statistic(w, "opr", -400 + reading(p.ordinal, lane, 2, 400), 15, time + 20, true);
        w.close(8, "optics-prev-flex-interval-optic");
    }
    w.close(7, "optics-prev-flex-interval-optics");
    w.close(6, "optics-prev-flex-interval");
    w.close(5, "optics-prev");
    w.close(4, "optics-port");
}

void ethernet_bucket(Writer &w, const Port &p) {
    w.open(4, "ethernet-port");
    w.leaf(5, "name", p.controller + p.at);
    w.open(5, "ethernet-prev");
    w.open(6, "ethernet-prev-flex-interval");
    w.open(7, "ethernet-prev-flex-interval-fecs");
    w.open(8, "ethernet-prev-flex-interval-fec");
    w.leaf(9, "number", 1);
    // Lane 0 belongs to no optic lane, so it serves as the key for readings of the whole port.
    w.leaf(9, "ec-bits", "<data>" + std::to_string(reading(p.ordinal, 0, 5, 100000)) + "</data>");
    w.leaf(9, "uc-words", "<data>" + std::to_string(reading(p.ordinal, 0, 6, 3)) + "</data>");
    w.close(8, "ethernet-prev-flex-interval-fec");
    w.close(7, "ethernet-prev-flex-interval-fecs");
    w.close(6, "ethernet-prev-flex-interval");
    w.close(5, "ethernet-prev");
    w.close(4, "ethernet-port");
}

// Written once per card, not per port. The first section names a slot as 0_3, the second by its
// bare number 3, and both must state the same mode.
void line_card_modes(Writer &w) {
    w.open(1, "lcmode-oc", xmlns("urn:kelvra:yang:Kelvra-Telmos-lcmode-cfg"));
    for (int slot = 0; slot < kFlexbinSlots; ++slot) {
        w.open(2, "slot-info-oc");
        w.leaf(3, "lc-slot", "0_" + std::to_string(slot));
        w.leaf(3, "lcmode-type-oc", "Mode 100G");
        w.close(2, "slot-info-oc");
    }
    w.close(1, "lcmode-oc");
    w.open(1, "show-lcmodule", xmlns("urn:kelvra:yang:Kelvra-Telmos-lcmode-oper"));
    w.open(2, "lcmode-gl");
    w.open(3, "lcmode-slots");
    for (int slot = 0; slot < kFlexbinSlots; ++slot) {
        w.open(4, "lcmode-slot");
        w.leaf(5, "slot-id", slot);
        w.leaf(5, "owner", "config-cli");
        w.leaf(5, "lc-mode-supported", "true");
        w.leaf(5, "running-lcmode", "Mode 100G");
        w.close(4, "lcmode-slot");
    }
    w.close(3, "lcmode-slots");
    w.close(2, "lcmode-gl");
    w.close(1, "show-lcmodule");
}

}  // namespace

std::string flexbin_device(int ports, Layout layout) {
    std::string text;
    // Only a size hint that spares repeated copying as the text grows; a longer document still
    // fits.
    text.reserve(static_cast<size_t>(ports) * 9000);
    Writer w(text, layout);
    auto each_port = [&](auto &&write) {
        for_each_port(ports, [&](const Port &p) { write(w, p); });
    };
    // The per-port functions carry fixed depths, so the wrappers opened around each must match
    // them: optics_port() starts at 3, lane_descriptions() at 2 and optics_buckets() at 4.
    w.open(0, "device", " router-type=\"7\"");
    each_port(interface_indexes);

    w.open(1, "optics-oper", xmlns("urn:kelvra:yang:Kelvra-Telmos-controller-optics-oper"));
    w.open(2, "optics-ports");
    each_port(optics_port);
    w.close(2, "optics-ports");
    w.close(1, "optics-oper");

    w.open(1, "interface-configurations", xmlns("urn:kelvra:yang:Kelvra-Telmos-ifmgr-cfg"));
    each_port(lane_descriptions);
    w.close(1, "interface-configurations");

    w.open(1, "ethernet-interface", xmlns("urn:kelvra:yang:Kelvra-Telmos-drivers-media-eth-oper"));
    w.open(2, "interfaces");
    each_port(fec_state);
    w.close(2, "interfaces");
    w.close(1, "ethernet-interface");

    w.open(1, "transceivers", xmlns("urn:kelvra:yang:Kelvra-Telmos-terminal-device-cfg"));
    each_port(fec_mode);
    w.close(1, "transceivers");

    w.open(1, "performance-management", xmlns("urn:kelvra:yang:Kelvra-Telmos-pmengine-oper"));
    w.open(2, "optics");
    w.open(3, "optics-ports");
    each_port(optics_buckets);
    w.close(3, "optics-ports");
    w.close(2, "optics");
    w.open(2, "ethernet");
    w.open(3, "ethernet-ports");
    each_port(ethernet_bucket);
    w.close(3, "ethernet-ports");
    w.close(2, "ethernet");
    w.close(1, "performance-management");

    line_card_modes(w);
    w.close(0, "device");
    return text;
}

std::string flexbin_read_named(int ports) {
    std::string text;
    Writer w(text, Layout::indented);
    w.open(0, "components", xmlns(kPlatformNs));
    auto named = [&w](const std::string &name) {
        w.open(1, "component");
        w.leaf(2, "name", name);
        w.close(1, "component");
    };
    for_each_port(ports, [&](const Port &p) { named(transceiver_name(p)); });
    // Line cards follow the transceivers, so 576 ports give 584 components.
    for (int slot = 0; slot < kFlexbinSlots; ++slot) named("0/" + std::to_string(slot));
    w.close(0, "components");
    return text;
}

std::string flexbin_fec_edit(int ports) {
    std::string text;
    Writer w(text, Layout::indented);
    w.open(0, "components", xmlns(kPlatformNs));
    for_each_port(ports, [&w](const Port &p) {
        w.open(1, "component");
        w.leaf(2, "name", transceiver_name(p));
        // Replaces the default namespace for this element and those inside it, config and fec-mode
        // included.
        w.open(2, "transceiver", xmlns("http://openconfig.net/yang/platform/transceiver"));
        w.open(3, "config");
        // Deliberately the reverse of the device's state. The value is a prefixed name, so the
        // leaf itself declares the types prefix.
        w.leaf(4, "fec-mode", fec_disabled(p) ? "types:FEC_ENABLED" : "types:FEC_DISABLED",
               " xmlns:types=\"http://openconfig.net/yang/platform-types\"");
        w.close(3, "config");
        w.close(2, "transceiver");
        w.close(1, "component");
    });
    w.close(0, "components");
    return text;
}
