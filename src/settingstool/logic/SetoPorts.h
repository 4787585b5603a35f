#pragma once
// The settings tool's serial port list: "COM" followed by the port number, port
// n being entry n of the platform's port list (its serial ports, then the
// devices of RADIO_EXTRA_PORTS). The chosen port is kept by number and by
// device, so that a list that changes under it keeps the same adapter chosen.

#include <cstdint>
#include <string>
#include <vector>

namespace SetO {

// The chosen port, 0 when none is chosen, and its device ("" when none).
extern int16_t gComPort;
extern std::string gComPortDevice;

namespace Ports {

using TPortList = std::vector<std::string>; // devices, in the platform's order

// What the port list shows: its items, the device of each, the selected item.
struct TPortView {
    std::vector<std::string> Items;
    std::vector<std::string> Devices;
    int Selected = -1;
};

// "COM" followed by the number.
std::string PortItemText(int16_t port);

// Clears the list and adds one item a listed port; selects nothing; returns the
// first port's number, 0 when none is listed.
int16_t FillComPortList(const TPortList& ports, TPortView& view);

// Some item is exactly "COM" followed by the port number.
bool InComPorts(const TPortView& view, int16_t port);

// Start-up: the port of the settings file (its device when that is listed), the
// list built, the port checked against it, selected and written back.
void LoadPortList(const TPortList& ports, TPortView& view);

// The refresh tick: the list rebuilt; the chosen device stays selected while it
// is listed, else the item of gComPort, else the first item; gComPort follows
// the selection (0 with no port listed). Writes nothing.
void RefreshPortList(const TPortList& ports, TPortView& view);

// The user picked an item: its number becomes gComPort and is written to the
// settings file (an item without a number changes nothing).
void PortPicked(TPortView& view, int index);

// Read or Write without a chosen port: the list rebuilt, gComPort the first
// listed port (0 when none), nothing selected until the next refresh.
void RebuildWithoutPort(const TPortList& ports, TPortView& view);

} // namespace Ports

} // namespace SetO
