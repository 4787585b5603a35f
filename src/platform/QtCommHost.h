#pragma once
// The serial adapter of the window programs: QSerialPort at 9600 baud, 8 data
// bits, no parity, 1 stop bit, no handshaking, with the reply timer WaitTimer
// (300 ms unless set otherwise).
//
// Bytes are gathered until the reply length of the last request has arrived
// and then handed to the sink (link/proto/CommHost.h) in one piece (every byte
// waiting, as a serial port's receive threshold does); each send clears both
// buffers first. Work the sink defers (message boxes, questions, dialogs) runs
// from a queued call after the serial or timer slot has returned, one item at a
// time. Bytes that arrive while the sink does not listen (no exchange, or a
// question open) are discarded. A device that goes away (a resource error, or
// a read error) closes the port and is reported to the sink.

#include "link/proto/CommHost.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>

namespace Platform {

class QtCommHost : public QObject, public LinkProto::CommHost {
    Q_OBJECT
public:
    explicit QtCommHost(QObject* parent = nullptr);
    ~QtCommHost() override;

    // The device the port opens (a name of the port list or a device path).
    void SetPortName(const QString& name) { portName_ = name; }
    const QString& PortName() const { return portName_; }

    bool OpenPort() override;
    // Opens with the port search's line setting: handshaking 0 none, 1 XON/XOFF,
    // 2 RTS/CTS, 3 RTS/CTS and XON/XOFF (opened as RTS/CTS: the port takes one
    // kind at a time); stop bits 1 or 2. Every other opening is 8N1 without handshaking.
    bool OpenPortWith(int handshaking, int stopBits);
    void ClosePort() override;
    bool IsPortOpen() const override;
    bool SendFrame(const CommBytes& frame, int replyLength) override;
    void StartReplyTimer() override;
    void StopReplyTimer() override;
    void Defer(std::function<void()> work) override;

    // The reply timer's interval.
    void SetReplyTime(int ms) { waitTimer_.setInterval(ms); }
    QTimer& WaitTimer() { return waitTimer_; }

private:
    friend struct QtCommHostForTests; // what a test harness may look at (platform/testing)

    bool Open(QSerialPort::FlowControl flow, QSerialPort::StopBits stopBits);
    void OnReadyRead();
    void OnWaitTimer();
    void OnError(QSerialPort::SerialPortError error);
    void RunDeferred();

    QSerialPort port_;
    QTimer waitTimer_;
    QString portName_;
    LinkProto::ReplyBuffer reply_;
    std::deque<std::function<void()>> deferred_;
    bool drainQueued_ = false;
    bool draining_ = false;
    bool inSlot_ = false;
};

// The serial ports to offer: the system's ports, then those devices named in the
// environment variable RADIO_EXTRA_PORTS (colon-separated) that exist now,
// without repeats. The system's ports are read under the folder named by the
// environment variable RADIO_SERIAL_ROOT when it is set (its sys/class/tty and
// dev, as a system's root holds them), else from the running system.
QStringList AvailablePorts();
// Starts asking the system for its serial ports on a thread of its own (a pure
// query), so that the start-up, which needs the list first, finds the answer
// ready instead of waiting for the enumeration; the first AvailablePorts() takes
// that answer, every later one asks the system again.
void PrefetchSystemPorts();

} // namespace Platform
