// port-list: the serial ports the programs offer on this machine, numbered as
// the port dialogs number them, for a look by hand (tests never see the
// machine's ports). With --library it also asks the serial-port library and
// tells whether the kernel's device tree and the library list the same ports
// in the same order (exit status 1 when they differ). Both look at the real
// ports: a port of the standard PC driver is opened for a moment to see
// whether a chip answers behind it.
//   port-list [--library]

#include "platform/QtCommHost.h"
#include "platform/SerialPortScan.h"

#include <QSerialPortInfo>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

void Print(const char* title, const QStringList& ports) {
    std::printf("%s:\n", title);
    for (qsizetype i = 0; i < ports.size(); ++i)
        std::printf("  COM%lld %s\n", static_cast<long long>(i + 1), ports[i].toLocal8Bit().constData());
    if (ports.isEmpty()) std::printf("  (none)\n");
}

} // namespace

int main(int argc, char* argv[]) {
    const bool library = argc > 1 && std::strcmp(argv[1], "--library") == 0;
    if (argc > 2 || (argc == 2 && !library)) {
        std::fprintf(stderr, "usage: port-list [--library]\n");
        return 2;
    }
    Print("offered", Platform::AvailablePorts());
    if (!library) return 0;

    const std::optional<QStringList> scanned = Platform::ScanSerialPorts();
    QStringList listed;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!listed.contains(info.systemLocation())) listed << info.systemLocation();
    Print("serial-port library", listed);
    if (!scanned) {
        std::printf("no kernel device tree here: the programs take the library's list\n");
        return 0;
    }
    Print("kernel device tree", *scanned);
    const bool same = *scanned == listed;
    std::printf(same ? "the same ports in the same order\n" : "the lists differ\n");
    return same ? 0 : 1;
}
