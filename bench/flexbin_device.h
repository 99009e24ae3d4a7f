// A flex-bin router of any size, written as the host reads a device: every
// port a four-lane optic with its state, lane descriptions, FEC state and
// mode, interface indexes and the previous flex interval of its current
// performance data.
#ifndef OCT_BENCH_FLEXBIN_DEVICE_H
#define OCT_BENCH_FLEXBIN_DEVICE_H

#include <string>

// Line cards of the generated router: all of them have a native slot name.
inline constexpr int kFlexbinSlots = 8;
inline constexpr int kFlexbinLanes = 4;

// How a document is written: indented as people write it, or compact as a
// program sends it, with no whitespace between elements.
enum class Layout { indented, compact };

// The device document for ports optics, spread evenly over the line cards;
// ports is a multiple of kFlexbinSlots. Every fourth port is a 400G port.
std::string flexbin_device(int ports, Layout layout = Layout::indented);

// A read that names every component of that device, transceivers and line
// cards, and asks for all of each.
std::string flexbin_read_named(int ports);

// An edit of the FEC mode of every transceiver of that device, turning it
// off where the device has it on and on where it is off.
std::string flexbin_fec_edit(int ports);

#endif
