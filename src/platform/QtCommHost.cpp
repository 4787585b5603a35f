#include "platform/QtCommHost.h"
#include "platform/SerialPortScan.h"
#include "platform/testing/QtCommHostForTests.h"

#include "link/proto/Frames.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QtGlobal>

#include <future>
#include <string>

namespace Platform {

QtCommHost::QtCommHost(QObject* parent) : QObject(parent) {
    waitTimer_.setObjectName("WaitTimer");
    waitTimer_.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    waitTimer_.setSingleShot(true);
    waitTimer_.setInterval(LinkProto::kReplyTimeMs);
    connect(&waitTimer_, &QTimer::timeout, this, &QtCommHost::OnWaitTimer);
    connect(&port_, &QSerialPort::readyRead, this, &QtCommHost::OnReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtCommHost::OnError);
}

QtCommHost::~QtCommHost() {
    if (auto* sink = Sink()) sink->OnHostGone(*this);
    waitTimer_.stop();
    if (port_.isOpen()) port_.close();
}

bool QtCommHost::OpenPort() {
    return Open(QSerialPort::NoFlowControl, QSerialPort::OneStop);
}

bool QtCommHost::OpenPortWith(int handshaking, int stopBits) {
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (handshaking == 1) flow = QSerialPort::SoftwareControl;
    if (handshaking == 2 || handshaking == 3) flow = QSerialPort::HardwareControl;
    return Open(flow, stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
}

bool QtCommHost::Open(QSerialPort::FlowControl flow, QSerialPort::StopBits stopBits) {
    if (port_.isOpen()) port_.close();
    reply_.Clear();
    port_.setPortName(portName_);
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(stopBits);
    port_.setFlowControl(flow);
    if (portName_.isEmpty() || !port_.open(QIODevice::ReadWrite)) return false;
    // Some adapters and pseudo-terminals refuse the modem lines; the link does not need them.
    port_.setDataTerminalReady(true);
    if (flow != QSerialPort::HardwareControl) port_.setRequestToSend(true);
    port_.clearError();
    port_.clear(QSerialPort::AllDirections);
    return true;
}

void QtCommHost::ClosePort() {
    waitTimer_.stop();
    reply_.Clear();
    if (port_.isOpen()) port_.close();
}

bool QtCommHost::IsPortOpen() const {
    return port_.isOpen();
}

bool QtCommHost::SendFrame(const CommBytes& frame, int replyLength) {
    if (!port_.isOpen()) return false;
    port_.clear(QSerialPort::AllDirections);
    port_.readAll(); // anything Qt had buffered already
    reply_.Expect(replyLength);
    const QByteArray bytes(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size()));
    if (port_.write(bytes) != bytes.size()) return false;
    port_.flush(); // out now, not on the next turn of the event loop
    return true;
}

void QtCommHost::StartReplyTimer() {
    waitTimer_.start();
}

void QtCommHost::StopReplyTimer() {
    waitTimer_.stop();
}

void QtCommHost::Defer(std::function<void()> work) {
    deferred_.push_back(std::move(work));
    if (!drainQueued_) {
        drainQueued_ = true;
        QMetaObject::invokeMethod(this, &QtCommHost::RunDeferred, Qt::QueuedConnection);
    }
}

void QtCommHost::RunDeferred() {
    drainQueued_ = false;
    if (draining_) return; // a box of an earlier item is open; that loop takes the rest in order
    draining_ = true;
    while (!deferred_.empty()) {
        auto work = std::move(deferred_.front());
        deferred_.pop_front();
        work();
    }
    draining_ = false;
}

void QtCommHost::OnReadyRead() {
    const QByteArray bytes = port_.readAll();
    auto* sink = Sink();
    if (!sink || !sink->IsListening()) { // late bytes: nobody asked for them
        reply_.Drop();
        return;
    }
    if (!reply_.Append(reinterpret_cast<const uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size())))
        return;
    const CommBytes reply = reply_.Take();
    inSlot_ = true;
    sink->OnCommReceive(reply);
    inSlot_ = false;
}

void QtCommHost::OnWaitTimer() {
    inSlot_ = true;
    if (auto* sink = Sink()) sink->OnWaitTimer();
    inSlot_ = false;
}

void QtCommHost::OnError(QSerialPort::SerialPortError error) {
    // A device that went away reports a resource error, or (a pseudo-terminal
    // whose other side closed) a read error at every turn of the event loop:
    // either way the port is gone.
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError) return;
    ClosePort();
    inSlot_ = true;
    if (auto* sink = Sink()) sink->OnPortLost();
    inSlot_ = false;
}

namespace {

// The system's serial ports, each once, in the system's order. The environment
// variable RADIO_SERIAL_ROOT, when set, names the folder that stands for the
// system's root: the ports are those of its sys/class/tty with their device
// files in its dev, and nothing else is asked (without such a tree there: no port).
QStringList SystemSerialPorts() {
    const std::string root = qEnvironmentVariable("RADIO_SERIAL_ROOT").toStdString();
    if (!root.empty()) return ScanSerialPorts(root + "/sys/class/tty", root + "/dev").value_or(QStringList{});
    if (auto scanned = ScanSerialPorts()) return *scanned;
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation().isEmpty() ? info.portName() : info.systemLocation();
        if (!ports.contains(path)) ports << path;
    }
    return ports;
}

// The answer of PrefetchSystemPorts, until the first AvailablePorts() takes it.
std::future<QStringList>& Prefetched() {
    static std::future<QStringList> prefetched;
    return prefetched;
}

} // namespace

void PrefetchSystemPorts() {
    if (!Prefetched().valid()) Prefetched() = std::async(std::launch::async, SystemSerialPorts);
}

QStringList AvailablePorts() {
    QStringList ports = Prefetched().valid() ? Prefetched().get() : SystemSerialPorts();
    // A device named there is a port only while it exists: a simulated radio that
    // has ended (its pseudo-terminal gone), or a name that never was, is not offered.
    const QString extra = qEnvironmentVariable("RADIO_EXTRA_PORTS");
    for (const QString& device : extra.split(':', Qt::SkipEmptyParts)) {
        const QString d = device.trimmed();
        if (!d.isEmpty() && !ports.contains(d) && QFileInfo::exists(d)) ports << d;
    }
    return ports;
}

bool QtCommHostForTests::HasDeferredWork(const QtCommHost& host) {
    return !host.deferred_.empty() || host.draining_;
}

bool QtCommHostForTests::InSlot(const QtCommHost& host) {
    return host.inSlot_;
}

} // namespace Platform
