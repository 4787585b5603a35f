/*
 * Keeps the chosen serial port tied to its device name while port numbers shift with the system's
 * list. Lists come from an installed lister, directly or through a snapshot shared by the living
 * PortListSnapshot objects. gComPort and gComPortDevice hold the choice: start-up and
 * CurrentPortDevice bring the number in line with the device, and TPortChoice holds a dialog's
 * selection until ApplyPortChoice copies it into them and saves.
 */
#include "core/ModSetComm2.h"

#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"

#include <algorithm>

namespace ModSetComm2 {

namespace {

std::function<TPortList()>& Lister() {
    // A function-local static is built on first use, so a lister can be installed even during
    // static initialisation.
    static std::function<TPortList()> lister;
    return lister;
}

// The list of the living snapshots (asked for at the first ListPorts()).
struct Snapshot {
    // Counts the living snapshots, so nested ones share a list and only the last to end drops it.
    int depth = 0;
    std::optional<TPortList> list;
};
Snapshot& TheSnapshot() {
    static Snapshot snapshot;
    return snapshot;
}
} // namespace

PortListSnapshot::PortListSnapshot() {
    ++TheSnapshot().depth;
}

PortListSnapshot::~PortListSnapshot() {
    if (--TheSnapshot().depth == 0) TheSnapshot().list.reset();
}

void SetPortLister(std::function<TPortList()> lister) {
    Lister() = std::move(lister);
}

bool HasPortLister() {
    return static_cast<bool>(Lister());
}

TPortList ListPorts() {
    Snapshot& s = TheSnapshot();
    // Outside a snapshot each call asks the lister again. Inside one, a device plugged in later
    // stays unseen until the outermost snapshot ends.
    if (s.depth == 0) return Lister() ? Lister()() : TPortList{};
    if (!s.list) s.list = Lister() ? Lister()() : TPortList{};
    return *s.list;
}

std::vector<int16_t> ListPortNumbers() {
    std::vector<int16_t> numbers;
    // Port numbers are int16_t, so entries beyond 32767 get no number.
    const std::size_t n = std::min<std::size_t>(ListPorts().size(), 32767);
    for (std::size_t i = 0; i < n; ++i)
        numbers.push_back(static_cast<int16_t>(i + 1));
    return numbers;
}

std::string PortItemText(int16_t port) {
    return "COM" + std::to_string(port);
}

std::optional<int16_t> PortNumberOfItem(std::string_view item) {
    // The first three characters are skipped without being compared, so "COM7" and "XYZ7" both
    // give 7.
    if (item.size() <= 3) return std::nullopt;
    const auto v = IniFile::ParseWholeNumber(item.substr(3));
    if (!v || *v < 1 || *v > 32767) return std::nullopt;
    return static_cast<int16_t>(*v);
}

int16_t FillComPortList(std::vector<std::string>& items) {
    items.clear();
    const std::vector<int16_t> ports = ListPortNumbers();
    for (int16_t p : ports)
        items.push_back(PortItemText(p));
    return ports.empty() ? int16_t{0} : ports.front();
}

bool IsComPortExist(int16_t port) {
    const std::vector<int16_t> ports = ListPortNumbers();
    return std::find(ports.begin(), ports.end(), port) != ports.end();
}

int16_t GetFirstComPort() {
    const std::vector<int16_t> ports = ListPortNumbers();
    return ports.empty() ? int16_t{0} : ports.front();
}

std::string DeviceOfPort(const TPortList& list, int16_t port) {
    if (port < 1 || static_cast<std::size_t>(port) > list.size()) return {};
    return list[static_cast<std::size_t>(port - 1)];
}

int16_t PortOfDevice(const TPortList& list, std::string_view device) {
    // An empty name means no device is known and must not match an empty list entry.
    if (device.empty()) return 0;
    const auto it = std::find(list.begin(), list.end(), device);
    // The largest accepted offset is 32766, which becomes port 32767.
    if (it == list.end() || it - list.begin() >= 32767) return 0;
    return static_cast<int16_t>(it - list.begin() + 1);
}

void ReadComPortDevice() {
    gComPortDevice = MySetup::ReadComPortDevice();
    // An unlisted device leaves gComPort as read from the settings, while gComPortDevice still
    // keeps the saved name.
    if (const int16_t port = PortOfDevice(ListPorts(), gComPortDevice); port > 0) gComPort = port;
}

std::string CurrentPortDevice() {
    const TPortList list = ListPorts();
    // The device outranks the number: if it moved from entry 3 to entry 2, gComPort becomes 2. The
    // number decides only when the device is not listed, and its device is then adopted. If
    // neither is found, both globals stay unchanged.
    if (const int16_t port = PortOfDevice(list, gComPortDevice); port > 0) {
        gComPort = port;
        return gComPortDevice;
    }
    std::string device = DeviceOfPort(list, gComPort);
    if (!device.empty()) gComPortDevice = device;
    return device;
}

bool SaveComPort() {
    return MySetup::WriteComPort();
}

void ShowSettingsWriteError() {
    Msg::Show(ModMain::MsgText(ModMain::gStrFileError) + "\n" + MySetup::FilePath(), Msg::Buttons::Ok,
              Msg::Icon::Exclamation);
}

// ---------------------------------------------------------------- TPortChoice

void TPortChoice::Fill(const TPortList& list) {
    items_.clear();
    devices_ = list;
    for (std::size_t i = 0; i < devices_.size() && i < 32767; ++i)
        items_.push_back(PortItemText(static_cast<int16_t>(i + 1)));
    // Keeps devices_ and items_ the same length, since Select uses one index for both. Fill leaves
    // the old selection in place, so its callers must call Select afterwards.
    devices_.resize(items_.size());
}

void TPortChoice::Select(int index) {
    // An index outside the list clears selection, number and device together, so they cannot
    // disagree.
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        selected_ = -1;
        portId_ = 0;
        device_.clear();
        return;
    }
    selected_ = index;
    portId_ = PortNumberOfItem(items_[static_cast<std::size_t>(index)]).value_or(0);
    device_ = devices_[static_cast<std::size_t>(index)];
}

void TPortChoice::Load(const TPortList& list) {
    Fill(list);
    if (items_.empty()) {
        Select(-1);
        return;
    }
    int index = -1;
    if (const int16_t byDevice = PortOfDevice(devices_, gComPortDevice); byDevice > 0) index = byDevice - 1;
    if (index < 0) {
        // Tried only when the saved device is not listed; the first item is the last resort.
        const auto it = std::find(items_.begin(), items_.end(), PortItemText(gComPort));
        index = it == items_.end() ? 0 : static_cast<int>(it - items_.begin());
    }
    Select(index);
}

bool TPortChoice::Refresh(const TPortList& list) {
    if (list == devices_) return false;
    const std::string chosen = device_;
    Fill(list);
    if (items_.empty()) {
        Select(-1);
        return true;
    }
    // The selection follows the device, not the position. If a new port appears ahead of the
    // chosen entry 2, the choice moves to entry 3. With no earlier device the search gives 0 and
    // the first item is selected.
    const int16_t port = PortOfDevice(devices_, chosen);
    Select(port > 0 ? port - 1 : 0);
    return true;
}

void TPortChoice::Choose(int index) {
    Select(index);
}

bool ApplyPortChoice(const TPortChoice& choice) {
    if (choice.Selected() < 0) {
        gComPort = 0;
        return true;
    }
    const auto port = PortNumberOfItem(choice.Items()[static_cast<std::size_t>(choice.Selected())]);
    if (!port) return true;
    gComPort = *port;
    gComPortDevice = choice.Device();
    // The globals are already set here, so after a failed write the new port still applies to this
    // run.
    if (SaveComPort()) return true;
    ShowSettingsWriteError();
    return false;
}

} // namespace ModSetComm2
