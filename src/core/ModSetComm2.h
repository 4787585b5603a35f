#pragma once
// The serial ports the link may use, by number.
//
// The port list is the system's serial ports followed by the devices named in
// RADIO_EXTRA_PORTS (the platform layer supplies it); port number n is entry n of
// the list, counted from 1, and is shown as "COM" followed by n. Because the
// numbers follow the list, the settings file keeps the chosen device beside its
// number (section "language", keys "comPort" and "comPortDevice"): when the list
// changes, the same adapter is found again by its device.

#include "core/settings/MySetup.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ModSetComm2 {

using TPortList = std::vector<std::string>; // device names, port number = index + 1

// The platform's port list (tests install their own); without one the list is empty.
void SetPortLister(std::function<TPortList()> lister);
bool HasPortLister();
TPortList ListPorts();
// Port numbers of the list in list order (1 to its length).
std::vector<int16_t> ListPortNumbers();

// While one lives, the system is asked for its ports once and ListPorts()
// answers with that list: a step that looks at the ports several times in a
// row (the start-up) sees one list and pays for one enumeration.
class PortListSnapshot {
public:
    PortListSnapshot();
    ~PortListSnapshot();
    PortListSnapshot(const PortListSnapshot&) = delete;
    PortListSnapshot& operator=(const PortListSnapshot&) = delete;
};

// "COM" followed by the number.
std::string PortItemText(int16_t port);
// The number of an item text: the characters after the first three, which must
// be a whole decimal number from 1 to 32767; nothing otherwise.
std::optional<int16_t> PortNumberOfItem(std::string_view item);

// Clears `items` and adds one item a listed port; returns the first port's
// number, 0 when no port is listed.
int16_t FillComPortList(std::vector<std::string>& items);
bool IsComPortExist(int16_t port);
int16_t GetFirstComPort();

// The device of a port number in a list ("" when the list has no such entry);
// the number of a device in a list (0 when it is not listed).
std::string DeviceOfPort(const TPortList& list, int16_t port);
int16_t PortOfDevice(const TPortList& list, std::string_view device);

// Start-up, after the settings were read: gComPortDevice from the settings file;
// when that device is listed, gComPort becomes its number.
void ReadComPortDevice();

// The device the next exchange opens: gComPortDevice while it is listed (gComPort
// then follows its place in the list), else the device of gComPort (which then
// becomes gComPortDevice); "" when neither is listed.
std::string CurrentPortDevice();

// Writes gComPort and gComPortDevice into the settings file; false when the file
// could not be written (gComPort keeps its new value for the rest of the run).
bool SaveComPort();
// The message of a settings file that could not be written.
void ShowSettingsWriteError();

// What the port dialogs hold: the list shown and the chosen port, kept by its
// device while the list is refreshed.
class TPortChoice {
public:
    // Fills the list, selects the port of gComPortDevice, else "COM" + gComPort,
    // else the first item.
    void Load(const TPortList& list);
    // The list again: the chosen device stays selected while it is listed, else
    // the first item. A list that is the one shown changes nothing: false.
    bool Refresh(const TPortList& list);
    // The user picks an item (-1: none).
    void Choose(int index);

    const std::vector<std::string>& Items() const { return items_; }
    // The device of each item.
    const TPortList& Devices() const { return devices_; }
    int Selected() const { return selected_; }
    int16_t PortID() const { return portId_; }
    const std::string& Device() const { return device_; }

private:
    void Fill(const TPortList& list);
    void Select(int index);
    TPortList devices_;
    std::vector<std::string> items_;
    int selected_ = -1;
    int16_t portId_ = 0;
    std::string device_;
};

// OK of the port dialog: no selection sets gComPort to 0 and writes nothing;
// an item with a number sets gComPort and gComPortDevice and writes them (a
// failed write is shown); another item changes nothing. False when a write failed.
bool ApplyPortChoice(const TPortChoice& choice);

} // namespace ModSetComm2
