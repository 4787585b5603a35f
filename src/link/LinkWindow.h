#pragma once
// What the programming programs' link asks of the window side: the progress
// window, the radio information viewer, the password dialog, and a serial port
// opened with a line setting for the port search. (After a read the windows
// redraw through the data observer, core/DataEvents.h.)
//
// The program's link owner (mainwindow/MainLink) implements it over its
// windows and its serial adapter; tests implement it with a fake. The step
// machine (ModCommFun::StepMachine) calls the modal members (the information
// viewer, the password dialog) only from deferred work or a command, never
// inside a serial or timer event.

#include <cstdint>
#include <optional>
#include <string>

namespace ModCommFun {

class LinkWindow {
public:
    virtual ~LinkWindow() = default;

    // The progress window's bar and percentage (nothing while none is open).
    virtual void SetProgressValue(int value) = 0;
    // The progress window's caption (nothing while none is open).
    virtual void SetProgressCaption(const std::string& caption) = 0;
    // Unloads the progress window (nothing while none is open).
    virtual void CloseProgress() = 0;
    // After an information read: the radio information viewer, modal.
    virtual void ShowRadioInfo() = 0;
    // FrmPassWord, modal, its box showing `lastEntry`: the entry when it was
    // closed with OK (ModPassWord::EnteredPassWord of its box), nothing when cancelled.
    virtual std::optional<std::string> AskPassWord(const std::string& lastEntry) = 0;
    // The port search: opens the serial port `port` at 9600 baud, 8 data bits, no
    // parity, with the handshaking (0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both) and
    // stop bits given; false when it cannot be opened.
    virtual bool OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits) = 0;
};

} // namespace ModCommFun
