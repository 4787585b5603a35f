/*
 * Builds the list of serial ports and keeps one chosen port in two globals, its number and its
 * device name. LoadPortList runs first: it reads both from the settings, fits them to the list and
 * saves the result. After that RefreshPortList follows changes of the list without saving, and
 * PortPicked saves a choice of the user. The view's Items and Devices are filled side by side, so
 * one index serves both, and item i has port number i + 1.
 */
#include "settingstool/logic/SetoPorts.h"

#include "settingstool/logic/SetoSettings.h"

#include <algorithm>
#include <optional>

namespace SetO {

int16_t gComPort = 0;
std::string gComPortDevice;

namespace Ports {

namespace {

// Port numbers are int16_t, so the list ends where i + 1 would no longer fit.
constexpr std::size_t kMaxPorts = 32767;

// The number of an item: the characters after "COM", a whole decimal number.
std::optional<int16_t> NumberOfItem(const std::string& item) {
    if (item.size() <= 3) return std::nullopt;
    long value = 0;
    for (std::size_t i = 3; i < item.size(); ++i) {
        if (item[i] < '0' || item[i] > '9') return std::nullopt;
        value = value * 10 + (item[i] - '0');
        // The test after each digit keeps value small however long the text is; "COM32767" gives
        // 32767 and "COM32768" gives no number.
        if (value > 32767) return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

int IndexOfPort(const TPortView& view, int16_t port) {
    const auto it = std::find(view.Items.begin(), view.Items.end(), PortItemText(port));
    return it == view.Items.end() ? -1 : static_cast<int>(it - view.Items.begin());
}

int IndexOfDevice(const TPortView& view, const std::string& device) {
    if (device.empty()) return -1;
    const auto it = std::find(view.Devices.begin(), view.Devices.end(), device);
    return it == view.Devices.end() ? -1 : static_cast<int>(it - view.Devices.begin());
}

// Selects an item; gComPort and gComPortDevice follow it.
void SelectItem(TPortView& view, int index) {
    view.Selected = index;
    if (index < 0 || index >= static_cast<int>(view.Items.size())) {
        // An index outside the list deselects and leaves both globals as they were.
        view.Selected = -1;
        return;
    }
    gComPort = NumberOfItem(view.Items[static_cast<std::size_t>(index)]).value_or(0);
    gComPortDevice = view.Devices[static_cast<std::size_t>(index)];
}

void SaveComPort() {
    // When the number cannot be written the device is not tried, so the file is not left with a
    // new device beside an old number.
    if (!Settings::Write("comPort", std::to_string(gComPort))) return;
    // A device name that cannot stand on one line of the file is not kept.
    const bool oneLine = gComPortDevice.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
    Settings::Write("comPortDevice", oneLine ? gComPortDevice : std::string());
}

} // namespace

std::string PortItemText(int16_t port) {
    return "COM" + std::to_string(port);
}

int16_t FillComPortList(const TPortList& ports, TPortView& view) {
    view = TPortView{};
    for (std::size_t i = 0; i < ports.size() && i < kMaxPorts; ++i) {
        view.Items.push_back(PortItemText(static_cast<int16_t>(i + 1)));
        view.Devices.push_back(ports[i]);
    }
    return view.Items.empty() ? int16_t{0} : int16_t{1};
}

bool InComPorts(const TPortView& view, int16_t port) {
    return IndexOfPort(view, port) >= 0;
}

void LoadPortList(const TPortList& ports, TPortView& view) {
    gComPort = Settings::LeadingNumber(Settings::Read("comPort"));
    gComPortDevice = Settings::Read("comPortDevice");
    const int16_t first = FillComPortList(ports, view);
    // The device outranks the saved number: with comPort 3 saved and its device now first in the
    // list, byDevice is 0 and gComPort becomes 1.
    if (const int byDevice = IndexOfDevice(view, gComPortDevice); byDevice >= 0)
        gComPort = static_cast<int16_t>(byDevice + 1);
    if (first == 0)
        gComPort = 0;
    else if (!InComPorts(view, gComPort) || gComPort < 1)
        gComPort = first;
    // With no port listed nothing is saved, so the file keeps the port of an earlier run.
    if (gComPort == 0) {
        view.Selected = -1;
        gComPortDevice.clear();
        return;
    }
    const int index = IndexOfPort(view, gComPort);
    view.Selected = index;
    gComPortDevice = index >= 0 ? view.Devices[static_cast<std::size_t>(index)] : std::string();
    SaveComPort();
}

void RefreshPortList(const TPortList& ports, TPortView& view) {
    const std::string chosen = gComPortDevice;
    FillComPortList(ports, view);
    if (view.Items.empty()) {
        gComPort = 0;
        gComPortDevice.clear();
        return;
    }
    int index = IndexOfDevice(view, chosen);
    if (index < 0) index = IndexOfPort(view, gComPort);
    if (index < 0) index = 0;
    SelectItem(view, index);
}

void PortPicked(TPortView& view, int index) {
    if (index < 0 || index >= static_cast<int>(view.Items.size())) return;
    const auto port = NumberOfItem(view.Items[static_cast<std::size_t>(index)]);
    if (!port) return;
    SelectItem(view, index);
    SaveComPort();
}

void RebuildWithoutPort(const TPortList& ports, TPortView& view) {
    gComPort = FillComPortList(ports, view);
    gComPortDevice = gComPort != 0 ? view.Devices.front() : std::string();
}

} // namespace Ports

} // namespace SetO
