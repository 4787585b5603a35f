#pragma once
// The serial port list of the logic (ModSetComm2) over the platform's ports:
// the system's serial ports and the devices of RADIO_EXTRA_PORTS.

#include <QString>

#include <cstdint>

namespace Platform {

// Makes ModSetComm2::ListPorts() read AvailablePorts().
void InstallPortLister();

// The device the next exchange opens (ModSetComm2::CurrentPortDevice()).
QString CurrentPortName();

class QtCommHost;

// Opens the adapter on the device of a port number of the list with the port
// search's handshaking and stop bits; false when it cannot be opened.
bool OpenSearchPort(QtCommHost& host, int16_t port, int16_t handshaking, int16_t stopBits);

} // namespace Platform
