#pragma once
// The serial port list of the logic (ModSetComm2) over the platform's ports:
// the system's serial ports and the devices of RADIO_EXTRA_PORTS.

#include "core/ModSetComm2.h"

#include <QString>

#include <cstdint>

namespace Platform {

// AvailablePorts() as the logic's port list (what ModSetComm2::ListPorts() reads
// once a program has wired it).
ModSetComm2::TPortList SystemPorts();

// The device the next exchange opens (ModSetComm2::CurrentPortDevice()).
QString CurrentPortName();

class QtCommHost;

// Opens the adapter on the device of a port number of the list with the port
// search's handshaking and stop bits; false when it cannot be opened.
bool OpenSearchPort(QtCommHost& host, int16_t port, int16_t handshaking, int16_t stopBits);

} // namespace Platform
