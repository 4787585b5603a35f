#include "platform/PortList.h"

#include "core/ModSetComm2.h"
#include "platform/QtCommHost.h"

namespace Platform {

void InstallPortLister() {
    ModSetComm2::SetPortLister([] {
        ModSetComm2::TPortList list;
        for (const QString& port : AvailablePorts())
            list.push_back(port.toStdString());
        return list;
    });
}

QString CurrentPortName() {
    return QString::fromStdString(ModSetComm2::CurrentPortDevice());
}

} // namespace Platform
