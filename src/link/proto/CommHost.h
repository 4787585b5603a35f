#pragma once
// The two sides of a serial link, free of any program's state.
//
// CommHost is the platform side: the serial port, the reply timer and a queue
// of deferred work (the Qt adapter platform/QtCommHost.h implements it over
// QSerialPort and a QTimer; tests implement it with a virtual clock).
//
// CommSink is the side that waits for replies: the step machine of a link. The
// host hands it what happens on the line: a reply that has arrived, the reply
// timer that expired, a port that went away.

#include <cstdint>
#include <functional>
#include <vector>

using CommBytes = std::vector<uint8_t>;

namespace LinkProto {

class CommHost;

class CommSink {
public:
    virtual ~CommSink() = default;
    // A reply is awaited. While it is not (no exchange runs, or a question is
    // open), bytes that arrive are dropped.
    virtual bool IsListening() const = 0;
    // A reply has arrived: every byte that was waiting, in one piece.
    virtual void OnCommReceive(const CommBytes& bytes) = 0;
    // The reply timer expired.
    virtual void OnWaitTimer() = 0;
    // The port went away (device removed); it is closed already.
    virtual void OnPortLost() = 0;
    // The host delivering to this sink is being destroyed.
    virtual void OnHostGone(CommHost& /*host*/) {}
};

class CommHost {
public:
    virtual ~CommHost() = default;
    // Opens the port with 9600 baud, 8 data bits, no parity, 1 stop bit and no
    // handshaking; false when it cannot be opened.
    virtual bool OpenPort() = 0;
    virtual void ClosePort() = 0;
    virtual bool IsPortOpen() const = 0;
    // Clears both buffers, sets the reply length (a reply is handed to the sink
    // once at least that many bytes have arrived) and sends the frame. False when
    // the port is closed or the bytes cannot be written.
    virtual bool SendFrame(const CommBytes& frame, int replyLength) = 0;
    // The reply timer: the sink's OnWaitTimer once, the host's reply time after it was started.
    virtual void StartReplyTimer() = 0;
    virtual void StopReplyTimer() = 0;
    // Runs the work after the current event has been handled, one item at a
    // time and in order (an item that opens a modal box finishes before the next
    // item starts).
    virtual void Defer(std::function<void()> work) = 0;

    // Where replies, time-outs and a lost port are delivered (none: nowhere).
    void SetSink(CommSink* sink) { sink_ = sink; }
    CommSink* Sink() const { return sink_; }

private:
    CommSink* sink_ = nullptr;
};

// Gathers the bytes of a reply: a reply is complete once at least the expected
// number of bytes has arrived (the receive threshold of a serial port), and is
// then taken whole, with every byte that came with it.
class ReplyBuffer {
public:
    // A new request: what came before is forgotten.
    void Expect(int length) {
        bytes_.clear();
        expected_ = length;
    }
    void Clear() {
        bytes_.clear();
        expected_ = 0;
    }
    void Drop() { bytes_.clear(); }
    // Adds bytes; true when the reply is complete (take it with Take).
    bool Append(const uint8_t* data, std::size_t size) {
        bytes_.insert(bytes_.end(), data, data + size);
        return expected_ > 0 && bytes_.size() >= static_cast<std::size_t>(expected_);
    }
    CommBytes Take() {
        CommBytes reply = std::move(bytes_);
        bytes_.clear();
        return reply;
    }

private:
    CommBytes bytes_;
    int expected_ = 0;
};

} // namespace LinkProto
