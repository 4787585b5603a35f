#pragma once
// The system's serial ports read straight from the kernel's device tree
// (/sys/class/tty), the same ports and order the serial-port library finds
// through udev, at a small part of its cost: the programs' start waits for this
// list.

#include <QStringList>

#include <optional>
#include <string>

namespace Platform {

// The device paths of the serial ports under `classDir` (a folder laid out as
// /sys/class/tty; `devDir` is where their device files are), in the order of
// their devices' paths; nothing when the folder cannot be read (no such tree on
// this system: the caller asks the serial-port library instead).
std::optional<QStringList> ScanSerialPorts(const std::string& classDir = "/sys/class/tty",
                                           const std::string& devDir = "/dev");

} // namespace Platform
