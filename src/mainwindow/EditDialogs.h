#pragma once
// The editing dialogs that the main window opens from its edit menu, its tree and
// the ">>" column of the channel grid. The program hands its dialogs to the main
// window when it builds it (apps/common: ProgramDialogs opens the dialog
// folders' forms). A menu item whose dialog the program does not have stays
// greyed out and its tree node does nothing. Every member opens its dialog
// modally over `parent` (the main window) and returns when it has closed; the
// main window calls one only for a dialog the program has.

#include <cstdint>

class QWidget;

class EditDialogs {
public:
    virtual ~EditDialogs() = default;

    enum class Dialog : uint8_t {
        Option,   // options
        Bank,     // banks (the main window redraws its grid after it closes)
        MSK,      // MSK
        DTMF,     // DTMF
        TwoTone,  // 2-Tone
        FiveTone, // 5-Tone
        Scan,     // scan (no menu item or node offers it)
        Alert,    // alert
        CommBook, // call book
        Batch,    // batch channel editor
        Print,    // print selection
        Channel,  // single channel
    };

    // Whether the program has the dialog.
    virtual bool Has(Dialog dialog) const = 0;

    virtual void Option(QWidget* parent) = 0;
    virtual void Bank(QWidget* parent) = 0;
    virtual void MSK(QWidget* parent) = 0;
    virtual void DTMF(QWidget* parent) = 0;
    virtual void TwoTone(QWidget* parent) = 0;
    virtual void FiveTone(QWidget* parent) = 0;
    virtual void Scan(QWidget* parent) = 0;
    virtual void Alert(QWidget* parent) = 0;
    virtual void CommBook(QWidget* parent) = 0;
    virtual void Batch(QWidget* parent) = 0;
    virtual void Print(QWidget* parent) = 0;
    // The single-channel editor for a grid row 1..206.
    virtual void Channel(QWidget* parent, int16_t row) = 0;
};
