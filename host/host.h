// The host's steps, each in a file of its own: loading the library, the
// fetch of native data, the reply of a read and the native edit.
#ifndef OCT_HOST_HOST_H
#define OCT_HOST_HOST_H

#include <cstddef>
#include <ostream>
#include <string>

#include "oc_transceiver/registration.h"
#include "xml_reader.h"
#include "yfw/host.h"

inline constexpr char kNetconfNs[] = "urn:ietf:params:xml:ns:netconf:base:1.0";
inline constexpr char kPlatformNs[] = "http://openconfig.net/yang/platform";
inline constexpr char kTransceiverNs[] = "http://openconfig.net/yang/platform/transceiver";

// ---- the library ----

inline constexpr size_t kRegistrationCount = 8;

// The loaded library and the records its registration entry points filled,
// in the order in which the native trees are walked.
struct host_library {
    void *handle = nullptr;
    yfw_map_registration records[kRegistrationCount] = {};
};

// Finds the library beside the host or in the install layout, loads it,
// binds it to the framework and calls its registration entry points.
bool load_library(host_library &library, std::string &error);

// ---- a read ----

// The device document's elements that are not native trees.
inline constexpr char kInterfaceIndex[] = "interface-index";

// Brings what the native request names from the native trees of the device
// document below result, as whole records; false when a node of result could
// not be made, as when memory runs out.
bool fetch(const vorm_yfw_datatree *request, const xml_input &device, vorm_yfw_datatree *result);

// Prints the part of the OpenConfig result that the client's components
// filter selects, as one <components> element, written to out as it goes.
void print_reply(const vorm_yfw_datatree *filter, const vorm_yfw_datatree *result,
                 std::ostream &out);

// Prints a native request as the subtree filter it stands for, written to
// out as it goes.
void print_native_request(const vorm_yfw_datatree *request, std::ostream &out);

// ---- an edit ----

// Appends the native edit as one <config> element, to be applied in order.
void print_edit(const vorm_yfw_datatree *edit, std::string &out);

// ---- shared by the printers ----

// Whether tag is one of the keys, a list's as yfw_list_place_keys gives them.
bool is_key_name(const char *const *keys, const char *tag);
// Two blanks a level.
inline void append_indent(std::string &out, int depth) {
    out.append(2 * static_cast<size_t>(depth), ' ');
}
// Appends "<tag" indented to depth, with an xmlns attribute when the node's
// namespace is not outer_ns.
void open_tag(const vorm_yfw_datatree *node, const char *outer_ns, int depth, std::string &out);
// Appends text with what XML requires escaped, in text or in an attribute
// value between double quotes, so that it reads back exactly as it is.
void append_escaped(std::string &out, const char *text, bool attribute);

#endif
