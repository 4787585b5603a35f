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
// No command of the program starts the search; a caller starts it with
// StartSearch after the exchange's mode is known. While it runs, the step
// machine passes its replies and reply time-outs here (OnSearchReceive,
// OnSearchTimer).

#include "link/CommHooks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

extern std::array<int16_t, 256> gSearchPorts; // candidate port numbers, in the order they are tried
extern int16_t gSearchPortCount;
extern int16_t gSearchPortIndex;
extern int16_t gSearchPort;        // the setting being tried
extern int16_t gSearchHandshaking; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both
extern int16_t gSearchStopBit;     // 1 or 2
extern int32_t gSearchSavedMode;   // the exchange's mode (1 read, 2 write, 3 information read)
extern std::string gSearchSavedCaption;
extern bool gSearchFirstAnswer; // a radio of another model answered somewhere
extern int16_t gSearchFirstPort;
extern int16_t gSearchFirstHandshaking;
extern int16_t gSearchFirstStopBit;
extern bool gSearchFound; // the last search ended with the radio of the data's model

namespace ModTestComm {

// Opens the serial port `port` at 9600 baud, 8 data bits, no parity, with the
// handshaking and stop bits given; false when it cannot be opened. The platform
// layer installs it (tests install their own).
using TSearchPortOpener = std::function<bool(int16_t port, int16_t handshaking, int16_t stopBits)>;
void SetSearchPortOpener(TSearchPortOpener opener);
// Sets the progress window's caption (restored when the search ends).
void SetProgressCaptionHook(std::function<void(const std::string&)> hook);

// Starts the search for an exchange of `mode` (1, 2 or 3) over the candidate
// ports (at most 256) with `caption` as the progress caption to restore. False
// (nothing starts) while another exchange runs, or for another mode.
bool StartSearch(int32_t mode, const std::vector<int16_t>& ports, const std::string& caption);

// gComPort, gHandshaking and gStopBit (and the port's device) into the settings
// file; false when it could not be written.
bool SaveLineSettings();
// Closes the port and opens it with the setting; false when that fails.
bool OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits);
void SendSearchProgramCmd();
void StartSearchTry();
void SearchNextSetting(bool advance);
bool CheckSearchModel();
void EndSearch();

// Events of mode 9: a reply (every byte that was waiting) and the reply time-out.
void OnSearchReceive(const CommBytes& bytes);
void OnSearchTimer();

} // namespace ModTestComm
