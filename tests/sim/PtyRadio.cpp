/*
 * Plays a radio on the master end of a pseudo-terminal while the program under test opens the
 * slave end as its serial port. Start creates the pair and a thread; Run polls the master, feeds
 * what arrives to the SimRadio and writes its replies back with their delays, pacing and faults.
 * The radio is shared with the tests under mutex_, while the flags and descriptors are atomics, so
 * Vanish can be called from either side. Stop ends the thread before it closes the descriptors.
 */
#include "sim/PtyRadio.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace RadioSim {

namespace {
// Eight data bits with a start and a stop bit make 10 bits, about 1.04 ms a byte; 96 bytes take
// 100 ms.
constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;

// Without raw mode the terminal layer would echo bytes and translate line ends and control
// characters, which breaks a binary protocol.
void MakeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return;
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    t.c_cflag |= CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &t);
}

// The master is non-blocking, so a write may take only part of the data or none. The loop moves on
// by what was taken and, when the buffer is full, waits up to 50 ms for room before it tries
// again.
bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 50);
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

PtyRadio::~PtyRadio() {
    Stop();
}

bool PtyRadio::Start(std::string* error) {
    const auto fail = [&](const char* what) {
        // The text is built before CloseMaster, because close may change errno.
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        CloseMaster();
        return false;
    };
    // Neither end is handed to a program a test starts: a program holding the
    // master would keep the line up after the radio has gone.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return fail("posix_openpt");
    master_ = master;
    if (::grantpt(master) != 0) return fail("grantpt");
    if (::unlockpt(master) != 0) return fail("unlockpt");
    const char* name = ::ptsname(master);
    if (!name) return fail("ptsname");
    // ptsname returns a static buffer that a later call may overwrite, so the name is copied.
    slavePath_ = name;
    const int slave = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) return fail("open slave");
    slaveKeep_ = slave;
    MakeRaw(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Must be cleared before the thread starts; after an earlier Stop, Run would otherwise return
    // at once.
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void PtyRadio::Stop() {
    stop_ = true;
    // Joining first keeps the thread from using a descriptor number that has been closed and
    // perhaps given to another file.
    if (thread_.joinable()) thread_.join();
    CloseMaster();
    CloseSlave();
}

void PtyRadio::CloseSlave() {
    // The exchange hands the descriptor to one caller only, so Stop and Vanish cannot both close
    // it.
    const int fd = slaveKeep_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void PtyRadio::CloseMaster() {
    const int fd = master_.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void PtyRadio::Vanish() {
    // Set before the line drops, so a program that notices the hang-up already finds Vanished()
    // true.
    vanished_ = true;
    CloseMaster();
    CloseSlave();
}

// Sleeps in slices of at most 5 ms, so that Stop can cut a long delay short: 12 ms is asked for as
// 5, 5 and about 2.
bool PtyRadio::SleepMs(double ms) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<long>(ms * 1000));
    while (std::chrono::steady_clock::now() < until) {
        if (stop_) return false;
        const auto left = until - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(5)));
    }
    return !stop_;
}

void PtyRadio::Run() {
    uint8_t buf[4096];
    while (!stop_) {
        const int fd = master_;
        if (fd < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 20);
        if (ready <= 0) continue;
        // A hang-up makes poll return at once, so without the pause this loop would spin.
        if ((p.revents & POLLIN) == 0) { // hang-up while no one holds the line
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        std::vector<SimReply> replies;
        bool vanish = false;
        bool vanishMidReply = false;
        std::size_t chunk = 0;
        int chunkGapMs = 0;
        {
            // The lock covers only the radio and its fault settings, copied here; the delays below
            // run without it, so WithRadio is not held up by them.
            std::lock_guard<std::mutex> lock(mutex_);
            replies = radio_.Feed(buf, static_cast<std::size_t>(n));
            vanish = radio_.ShouldVanish();
            const int midAfter = radio_.faults.vanishMidReplyAfterBlocks;
            // A negative setting turns this fault off; with 2 it strikes from the third data block
            // on, and only when there is a reply to cut in half.
            vanishMidReply = midAfter >= 0 && radio_.DataBlocks() > midAfter && !replies.empty();
            chunk = static_cast<std::size_t>(std::max(0, radio_.faults.chunkBytes));
            chunkGapMs = radio_.faults.chunkGapMs;
        }
        if (vanish) {
            Vanish();
            continue;
        }
        // The request's time is charged once, to the first reply: 8 bytes in and 32 out wait about
        // 41.7 ms plus the reply's delay.
        double paceMs = pacing_ ? kByteMs * static_cast<double>(n) : 0.0;
        for (const SimReply& r : replies) {
            if (pacing_) paceMs += kByteMs * static_cast<double>(r.bytes.size());
            if (!SleepMs(r.delayMs + paceMs)) return;
            paceMs = 0.0;
            // Read again after the sleep, as Vanish may have closed the master meanwhile.
            const int out = master_;
            if (out < 0) break;
            if (vanishMidReply) { // half of the reply, then the cable is pulled
                WriteAll(out, r.bytes.data(), r.bytes.size() / 2);
                SleepMs(20);
                Vanish();
                break;
            }
            bool ok = true;
            for (std::size_t at = 0; ok && at < r.bytes.size();) {
                const std::size_t piece = chunk > 0 ? std::min(chunk, r.bytes.size() - at) : r.bytes.size();
                // The gap comes before every piece but the first: 25 bytes in chunks of 10 leave
                // as 10, 10 and 5 with two gaps. A chunk of 0 sends the reply whole.
                if (at > 0 && !SleepMs(chunkGapMs)) return;
                ok = WriteAll(out, r.bytes.data() + at, piece);
                at += piece;
            }
            if (!ok) break;
        }
    }
}

} // namespace RadioSim
