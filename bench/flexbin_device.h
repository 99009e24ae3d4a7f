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

// The device document for ports optics, spread evenly over the line cards;
// ports is a multiple of kFlexbinSlots. Every fourth port is a 400G port.
std::string flexbin_device(int ports);

#endif
