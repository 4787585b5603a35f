/*
 * Carries ports between Qt's QString names and the logic's std::string list, in both directions.
 */
#include "platform/PortList.h"

#include "core/ModSetComm2.h"
#include "platform/QtCommHost.h"

namespace Platform {

ModSetComm2::TPortList SystemPorts() {
    ModSetComm2::TPortList list;
    for (const QString& port : AvailablePorts())
        list.push_back(port.toStdString());
    return list;
}

QString CurrentPortName() {
    return QString::fromStdString(ModSetComm2::CurrentPortDevice());
}

bool OpenSearchPort(QtCommHost& host, int16_t port, int16_t handshaking, int16_t stopBits) {
    // The number is looked up in a list fetched afresh, and the name is set before the opening
    // uses it.
    host.SetPortName(QString::fromStdString(ModSetComm2::DeviceOfPort(ModSetComm2::ListPorts(), port)));
    return host.OpenPortWith(handshaking, stopBits);
}

} // namespace Platform
