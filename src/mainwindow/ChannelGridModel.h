#pragma once
// The channel grid's model (grid 0 of the main window): row n belongs to channel
// number n (1..206), columns 1 to 10 show its fields, column 11 ">>" opens the
// channel dialog, column 12 is empty. What a row shows is written by the grid
// rules when the grid is redrawn (ShowAll, ShowRow); what an edit stores goes
// through the grid rules in setData, and the edited row is redrawn at once.
//
// Roles an editor uses:
// - Qt::DisplayRole: the cell's text.
// - Qt::EditRole (data): the value an editor opens on: the cell's text (text
//   boxes, the step and power lists), the bandwidth item, the tone type, the
//   signalling list's item, the bank ticks (a list of nine; none for a row
//   without banks to show).
// - Qt::EditRole (setData): the text typed (receive, transmit, name), the item
//   chosen (step, bandwidth, power), the tone type, the signalling type.
// - CtcssRole, DcsRole: a tone column's CTCSS tone, DCS code (both directions).
// - BankInRole, BankOutRole (setData): the channel put into, taken out of, bank n;
//   false when the bank is full.

#include "mainwindow/GridTextModel.h"
#include "mainwindow/logic/GridRules.h"

class ChannelGridModel : public GridTextModel {
    Q_OBJECT

public:
    enum Role {
        CtcssRole = Qt::UserRole + 1,
        DcsRole,
        BankInRole,
        BankOutRole,
    };

    explicit ChannelGridModel(QObject* parent = nullptr);

    // The lists the rows are written from, in the language shown.
    GridRules::GridTexts Texts;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Every row from the working channels (a row without a channel is emptied).
    void ShowAll();
    // One row (1..206) from its channel; other rows are no row.
    void ShowRow(int row);

private:
    // Columns 1 to 10 of a row (all emptied without a channel); the views hear
    // of each changed text unless `quiet`.
    void WriteRow(int row, const TChannel* c, bool quiet);
};
