#pragma once
// The editing dialogs of a programming program, as the main window opens them:
// every dialog folder's forms, as far as the current profile's program has them
// (banks only where the profile has banks).

#include "mainwindow/EditDialogs.h"

class ProgramDialogs final : public EditDialogs {
public:
    bool Has(Dialog dialog) const override;

    void Option(QWidget* parent) override;
    void Bank(QWidget* parent) override;
    void MSK(QWidget* parent) override;
    void DTMF(QWidget* parent) override;
    void TwoTone(QWidget* parent) override;
    void FiveTone(QWidget* parent) override;
    void Scan(QWidget* parent) override;
    void Alert(QWidget* parent) override;
    void CommBook(QWidget* parent) override;
    void Batch(QWidget* parent) override;
    void Print(QWidget* parent) override;
    void Channel(QWidget* parent, int16_t row) override;
};
