#pragma once
// The editing dialogs that the main window opens from its edit menu, its tree and
// the ">>" column of the channel grid. Each dialog folder fills in its entries when
// the program wires its services (apps/<program>/main.cpp); a menu item whose
// dialog is not part of the program stays greyed out and its tree node does
// nothing. Every entry opens its dialog modally and returns when it has closed.

#include <cstdint>
#include <functional>

struct EditDialogs {
    std::function<void()> Option;             // options
    std::function<void()> Bank;               // banks (the grid is redrawn after it closes)
    std::function<void()> MSK;                // MSK
    std::function<void()> DTMF;               // DTMF
    std::function<void()> TwoTone;            // 2-Tone
    std::function<void()> FiveTone;           // 5-Tone
    std::function<void()> Scan;               // scan (no menu item or node offers it)
    std::function<void()> Alert;              // alert
    std::function<void()> CommBook;           // call book
    std::function<void()> Batch;              // batch channel editor
    std::function<void()> Print;              // print selection
    std::function<void(int16_t row)> Channel; // single channel, for a grid row 1..206
};

// The dialogs in force for the whole run.
EditDialogs& frmMainDialogs();
