#include "platform/SerialPortScan.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {

namespace {

// The target of a symbolic link, or "" when `path` is none.
std::string LinkTarget(const std::string& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string LastPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A port of the standard PC serial driver is listed only when a chip answers
// behind it: the kernel keeps a device for every port it may have.
bool ChipAnswers(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    const bool known = ::ioctl(fd, TIOCGSERIAL, &info) != -1 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return known;
}

// A terminal without a device behind it is a port only when it is one of the
// kinds that stand for a line: Bluetooth serial links, null-modem pairs, and
// the serial side of a USB gadget.
bool IsLineWithoutDevice(const std::string& name) {
    if (name.starts_with("rfcomm"))
        return name.size() > 6 &&
               std::all_of(name.begin() + 6, name.end(), [](char c) { return c >= '0' && c <= '9'; });
    return name.starts_with("tnt") || name.starts_with("ttyGS");
}

} // namespace

std::optional<QStringList> ScanSerialPorts(const std::string& classDir, const std::string& devDir) {
    DIR* dir = ::opendir(classDir.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> found; // where the device sits, its device file
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string node = classDir + "/" + name;
        std::string device = name;
        std::replace(device.begin(), device.end(), '!', '/'); // a device file in a sub-folder
        device = devDir + "/" + device;
        if (LinkTarget(node + "/device").empty()) {
            if (!IsLineWithoutDevice(name)) continue;
        } else if (LastPart(LinkTarget(node + "/device/driver")) == "serial8250" && !ChipAnswers(device)) {
            continue;
        }
        // Listed in the order of the devices' places in the tree (the class
        // folder holds links to them).
        const std::string place = LinkTarget(node);
        found.emplace_back(place.empty() ? node : place, device);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    QStringList ports;
    for (const auto& [place, device] : found)
        ports << QString::fromStdString(device);
    return ports;
}

} // namespace Platform
