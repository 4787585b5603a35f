#pragma once
// The simulated radio on a pseudo-terminal: the program opens SlavePath() as its
// serial port; a thread answers on the master side. Replies leave after their
// delay; with pacing every request and reply also takes the time its bytes need
// on a 9600 baud line (10 bits a byte).

#include "sim/SimRadio.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace RadioSim {

class PtyRadio {
public:
    PtyRadio() = default;
    ~PtyRadio();
    PtyRadio(const PtyRadio&) = delete;
    PtyRadio& operator=(const PtyRadio&) = delete;

    // Creates the pseudo-terminal (raw, 9600 8N1) and starts answering.
    bool Start(std::string* error = nullptr);
    void Stop();
    const std::string& SlavePath() const { return slavePath_; }

    // The radio, under the lock of the answering thread.
    template <class F> auto WithRadio(F&& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        return f(radio_);
    }

    // Each byte takes 10 bits at 9600 baud.
    void SetPacing(bool on) { pacing_ = on; }
    // The device goes away now (as a cable pulled out).
    void Vanish();
    bool Vanished() const { return vanished_; }

private:
    void Run();
    void CloseMaster();
    void CloseSlave();
    bool SleepMs(double ms); // false when stopping

    SimRadio radio_;
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> vanished_{false};
    std::atomic<bool> pacing_{false};
    std::atomic<int> master_{-1};
    std::atomic<int> slaveKeep_{-1}; // keeps the line up while the program's port is closed
    std::string slavePath_;
};

} // namespace RadioSim
