#pragma once
// The port and line-setting search (link mode 9): finds the serial port,
// handshaking and stop bits on which a radio of the data's model answers, keeps
// them as the link's settings (gComPort, gHandshaking, gStopBit and the settings
// file) and hands the exchange back to the normal steps on that setting.
//
// Order of the tries: for each candidate port, handshaking 0, 1, 2, 3 with one
// stop bit, then handshaking 0 to 3 with two stop bits; then the next port. Each
// try sends "PROGRAM" (three sends at most) and then the identification request
// (three sends at most). When only a radio of another model answered, the
// search ends by restarting the exchange on the first setting where it answered,
// so that the identification check reports the model difference. When nothing
// answered, the exchange ends as failed.
//
// The search is a handler of the step machine: built on a machine, it registers
// for mode 9 and takes the machine's replies and reply time-outs while the mode
// is 9, acting on the exchange through its steps (link/Exchange.h). It opens
// the candidate ports through the machine's window (LinkWindow::OpenSearchPort)
// and sets the progress window's caption there. No command of the program starts
// the search; a caller starts it with StartSearch after the exchange's mode is known.

#include "link/ModCommFun.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ModTestComm {

struct PortSearchForTests;

class PortSearch : public ModCommFun::ExchangeHandler {
public:
    // Runs mode 9 of the machine for its lifetime.
    explicit PortSearch(ModCommFun::StepMachine& machine);
    ~PortSearch() override;
    PortSearch(const PortSearch&) = delete;
    PortSearch& operator=(const PortSearch&) = delete;

    // Starts the search for an exchange of `mode` (1, 2 or 3) over the candidate
    // ports (at most 256) with `caption` as the progress caption to restore. False
    // (nothing starts) while another exchange runs, or for another mode.
    bool StartSearch(int32_t mode, const std::vector<int16_t>& ports, const std::string& caption);
    // The last search ended with the radio of the data's model (gSearchFound).
    bool Found() const { return gSearchFound; }

    // Mode 9 of the machine: the first try, a reply, the reply time-out. The search
    // goes on by its own events; the machine's steps take over only once it has
    // handed the exchange back.
    void Start(ModCommFun::Exchange& x) override;
    void OnReply(ModCommFun::Exchange& x, const CommBytes& reply) override;
    void OnTimeOut(ModCommFun::Exchange& x) override;
    void Continue(ModCommFun::Exchange&) override {}

private:
    friend struct PortSearchForTests; // what a test may look at (link/testing)

    // gComPort, gHandshaking and gStopBit (and the port's device) into the settings
    // file; false when it could not be written.
    static bool SaveLineSettings();
    // Closes the port and opens it with the setting; false when that fails.
    bool OpenSearchPort(ModCommFun::Exchange& x, int16_t port, int16_t handshaking, int16_t stopBits);
    void SendSearchProgramCmd(ModCommFun::Exchange& x);
    void StartSearchTry(ModCommFun::Exchange& x);
    void SearchNextSetting(ModCommFun::Exchange& x, bool advance);
    bool CheckSearchModel(ModCommFun::Exchange& x);
    void EndSearch(ModCommFun::Exchange& x);
    // The receive handler's entry in mode 9, and the reply time-out of a try.
    void OnSearchReply(ModCommFun::Exchange& x, const CommBytes& reply);
    void OnSearchTimer(ModCommFun::Exchange& x);

    void RestoreCaption(ModCommFun::Exchange& x);
    void PlanOfMode(ModCommFun::Exchange& x);
    void TakeSetting(ModCommFun::Exchange& x, int16_t port, int16_t handshaking, int16_t stopBits);

    ModCommFun::StepMachine& machine_;

    std::array<int16_t, 256> gSearchPorts{}; // candidate port numbers, in the order they are tried
    int16_t gSearchPortCount = 0;
    int16_t gSearchPortIndex = 0;
    int16_t gSearchPort = 0;        // the setting being tried
    int16_t gSearchHandshaking = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
    int16_t gSearchStopBit = 1;     // 1 or 2
    int32_t gSearchSavedMode = 0;   // the exchange's mode (1 read, 2 write, 3 information read)
    std::string gSearchSavedCaption;
    bool gSearchFirstAnswer = false; // a radio of another model answered somewhere
    int16_t gSearchFirstPort = 0;
    int16_t gSearchFirstHandshaking = 0;
    int16_t gSearchFirstStopBit = 1;
    bool gSearchFound = false; // the last search ended with the radio of the data's model
};

} // namespace ModTestComm
