#pragma once
// The serial port list of the logic (ModSetComm2) over the platform's ports:
// the system's serial ports and the devices of RADIO_EXTRA_PORTS.

#include <QString>

namespace Platform {

// Makes ModSetComm2::ListPorts() read AvailablePorts().
void InstallPortLister();

// The device the next exchange opens (ModSetComm2::CurrentPortDevice()).
QString CurrentPortName();

} // namespace Platform
