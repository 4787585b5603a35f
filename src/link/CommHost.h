#pragma once
// What the link needs of the program around it.
//
// CommHost is the platform side: the serial port, the reply timer and a queue
// of deferred work. The Qt adapter (platform/QtCommHost.h) implements it over
// QSerialPort and a QTimer; the tests implement it with a virtual clock.
//
// TCommHooks are the program's side: the data model (pack, unpack, adopt the
// radio's model, baseline), the windows (progress, main window, viewer, password
// dialog), the edition table and the block plan. Every hook has a default, so
// the link runs on its own: a read or write then carries the image as it is
// (blank), the plan walks every block, and no window is told anything.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using CommBytes = std::vector<uint8_t>;

namespace ModCommFun {

class CommHost {
public:
    virtual ~CommHost() = default;
    // Opens the port with 9600 baud, 8 data bits, no parity, 1 stop bit and no
    // handshaking; false when it cannot be opened.
    virtual bool OpenPort() = 0;
    virtual void ClosePort() = 0;
    virtual bool IsPortOpen() const = 0;
    // Clears both buffers, sets the reply length (a reply is handed over once at
    // least that many bytes have arrived) and sends the frame. False when the
    // port is closed or the bytes cannot be written.
    virtual bool SendFrame(const CommBytes& frame, int replyLength) = 0;
    // WaitTimer: fires OnWaitTimer once, kReplyTimeMs after it was started.
    virtual void StartReplyTimer() = 0;
    virtual void StopReplyTimer() = 0;
    // Runs the work after the current event has been handled, one item at a
    // time and in order (an item that opens a modal box finishes before the next
    // item starts).
    virtual void Defer(std::function<void()> work) = 0;
};

// The host in use (none: sends fail, the port never opens, deferred work runs at once).
void SetCommHost(CommHost* host);
CommHost* GetCommHost();

struct TCommHooks {
    // --- Data -------------------------------------------------------------
    std::function<void()> SetCommData;            // packs the working data into gCommData (write)
    std::function<void()> GetDataByComm;          // unpacks gCommData into the working data (read)
    std::function<void()> SetModelByRadio;        // adopts the radio's model and band (read)
    std::function<void()> PrepareSaveData;        // the working data become the baseline (read)
    std::function<void()> GetRadioInfoByCommData; // the information area into gRadioInfo (information read)

    // --- Block plan: skip ranges and progress totals ---------------------------
    std::function<void(bool)> InitReadSpeed; // false: before the read; true: at 0x03A0
    std::function<void()> InitWriteSpeed;    // after packing
    std::function<int32_t(int32_t)> SkipAddress;

    // --- Windows (called from deferred work or from commands, never from an event)
    std::function<void(int)> SetProgressValue; // progress window, when it is shown
    std::function<void()> CloseProgress;       // unloads the progress window
    std::function<void()> ReShowAll;           // main window: tree and grids after a read
    std::function<void()> ShowRadioInfo;       // the radio information viewer (modal)
    // FrmPassWord (modal): its load clears gPassWordEntered, OK sets it and gInputPassWord.
    std::function<void()> ShowPassWordDialog;

    // --- Edition table, models and bands ---------------------------------------
    std::function<bool(const std::string&, const std::string&)> IsSameSoft;
    std::function<std::string(const std::string&)> GetSoftModel;
    std::function<std::string(const std::string&, const std::string&, int)> GetModelDiffText;
    // Starts the program of another model; true when it runs (this program then ends).
    std::function<bool(const std::string&)> RunModelSoft;
    std::function<std::string(const std::string&)> GetModelShowName;
    std::function<std::string(int16_t)> GetBandText;

    // --- Factory test block: taken part only when all three are set ---------------
    std::function<void(const CommBytes&)> SaveReadTestData; // read: keep the radio's 16 bytes
    std::function<void(const CommBytes&)> MergeTestData;    // write: take the radio's bytes 0, 1, 15
    std::function<std::array<uint8_t, 16>()> GetTestBlock;  // the block a write sends
};

extern TCommHooks gCommHooks;

// The hooks the link runs with on its own (what gCommHooks holds at start).
TCommHooks DefaultCommHooks();

} // namespace ModCommFun
