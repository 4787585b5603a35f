/*
 * Backs a one-column grid for either receiver band; the band given at construction picks the FM or
 * AM rule functions used throughout. Typed text passes through setData to those rules, and the
 * text they return, not the typed one, lands in the cell. ShowAll and ShowRow fill cells from the
 * rules directly.
 */
#include "mainwindow/ReceiverGridModel.h"

#include "core/records/RadioData.h"
#include "mainwindow/logic/GridRules.h"

ReceiverGridModel::ReceiverGridModel(Band band, QObject* parent)
    : GridTextModel(GridRules::kReceiverRows, 1, parent), band_(band) {}

Qt::ItemFlags ReceiverGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = GridTextModel::flags(index);
    if (index.isValid()) f |= Qt::ItemIsEditable;
    return f;
}

bool ReceiverGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.model() != this || role != Qt::EditRole) return false;
    // Model indexes count from 0, while the rules' store functions and SetText count from 1, so
    // index row 100 is row 101.
    const int row = index.row() + 1;
    const std::string typed = value.toString().toStdString();
    const GridRules::StoreResult r =
        band_ == Band::Fm ? GridRules::StoreFmCell(row, typed) : GridRules::StoreAmCell(row, typed);
    if (r.status != GridRules::StoreStatus::Stored) return false;
    SetText(row, index.column() + 1, QString::fromStdString(r.cellText));
    return true;
}

void ReceiverGridModel::ShowAll() {
    const int entries = band_ == Band::Fm ? kFmMemoryCount : kAmMemoryCount;
    for (int i = 0; i < entries; ++i)
        SetText(
            i + 1, 1,
            QString::fromStdString(band_ == Band::Fm ? GridRules::FmCellText(i) : GridRules::AmCellText(i)));
}

void ReceiverGridModel::ShowRow(int row) {
    if (row < 1 || row > GridRules::kReceiverRows) return;
    SetText(row, 1,
            QString::fromStdString(band_ == Band::Fm ? GridRules::FmRowText(row - 1)
                                                     : GridRules::AmRowText(row - 1)));
}
