/*
 * Turns grid cells into channel data and back, leaving the decisions about what is stored and
 * shown to the grid rules. Reads for editing take the tone parts, bank ticks and list items from
 * the working data, while plain display comes from texts kept by the base model. Those texts are
 * only as fresh as the last ShowAll or ShowRow, so code that changes channels elsewhere must call
 * one of them. An edit runs through setData, which commits it and then rewrites the row through
 * WriteRow. Qt's indexes count from 0 and the rules' rows and columns from 1, so each entry point
 * adds 1.
 */
#include "mainwindow/ChannelGridModel.h"

#include "core/ModFreDataFun.h"
#include "core/ModGroup.h"
#include "core/ModModel.h"
#include "core/records/RadioData.h"
#include "forms/BoxText.h"

#include <string>
#include <vector>

namespace {

bool IsToneColumn(int col) {
    return col == ModFreDataFun::kColDecode || col == ModFreDataFun::kColEncode;
}

// The name GetToneByName knows a tone column's part by.
const char* ToneName(int col, int role) {
    const bool decode = col == ModFreDataFun::kColDecode;
    if (role == ChannelGridModel::CtcssRole) return decode ? "De_CTCSS" : "En_CTCSS";
    if (role == ChannelGridModel::DcsRole) return decode ? "De_CDCSS" : "En_CDCSS";
    return decode ? "De_CTC_Type" : "En_CTC_Type";
}

} // namespace

ChannelGridModel::ChannelGridModel(QObject* parent)
    : GridTextModel(GridRules::kChannelRows, GridRules::kChannelCols - 1, parent) {}

Qt::ItemFlags ChannelGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = GridTextModel::flags(index);
    // Columns after kColOptSig keep the base flags; bank ticks still reach setData through their
    // own roles.
    if (index.isValid() && index.column() + 1 <= ModFreDataFun::kColOptSig) f |= Qt::ItemIsEditable;
    return f;
}

QVariant ChannelGridModel::data(const QModelIndex& index, int role) const {
    // The bank roles are for setData only, so reading them goes to the base class like any other
    // role.
    if (role != Qt::EditRole && role != CtcssRole && role != DcsRole) return GridTextModel::data(index, role);
    if (!index.isValid() || index.model() != this) return {};
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    const auto no = static_cast<int16_t>(row);
    if (IsToneColumn(col)) return ModFreDataFun::GetToneByName(no, ToneName(col, role));
    // Past this point only EditRole is left; a tone role on a column without tones gives an empty
    // value.
    if (role != Qt::EditRole) return {};
    const TChannel* c = GridRules::FindRowChannel(row);
    switch (col) {
    case ModFreDataFun::kColWN:
        return GridRules::WNItemOf(c ? c->WN : 0);
    case ModFreDataFun::kColBank: {
        // A row that is no memory channel has no ticks to show.
        std::vector<bool> ticks;
        ModGroup::ShowGroupList(no, ticks);
        // An empty value, not an empty list, tells the editor that the row has no banks.
        if (ticks.empty()) return {};
        QVariantList out;
        for (const bool tick : ticks)
            out << tick;
        return out;
    }
    case ModFreDataFun::kColOptSig:
        return GridRules::OptSigItemOf(c ? c->OptSig : 0, gModel, Texts);
    default:
        return Text(row, col);
    }
}

// There are two ways to fail: an early return leaves the row's texts untouched, while a refusal
// recorded in `stored` still redraws the row, so the typed text gives way to the stored one.
bool ChannelGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.model() != this) return false;
    using namespace ModFreDataFun;
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    const auto no = static_cast<int16_t>(row);
    bool stored = true;
    if (role == Qt::EditRole) {
        switch (col) {
        case kColRxFre: {
            const GridRules::RxCommit r = GridRules::CommitRxText(no, value.toString().toStdString());
            // Any other outcome counts as not stored, and the redraw below brings back the
            // channel's own text.
            stored = r == GridRules::RxCommit::Changed || r == GridRules::RxCommit::Created ||
                     r == GridRules::RxCommit::Deleted;
            break;
        }
        case kColTxFre:
            GridRules::CommitTxText(no, value.toString().toStdString());
            break;
        case kColName:
            // A name the code page cannot hold is refused: the row keeps its name.
            if (const auto bytes = BoxText::ToBytes(value.toString()))
                GridRules::CommitNameText(no, *bytes);
            else
                stored = false;
            break;
        case kColDecode:
        case kColEncode:
            // Under EditRole a tone column's value is the tone type; the tone or code itself comes
            // through CtcssRole or DcsRole below.
            GridRules::CommitTonePart(no, col, GridRules::TonePart::Type, value.toInt());
            break;
        default:
            // The step, bandwidth, power and signalling lists; no other column is edited.
            if (!GridRules::CommitListItem(no, col, value.toInt())) return false;
            break;
        }
    } else if ((role == CtcssRole || role == DcsRole) && IsToneColumn(col)) {
        GridRules::CommitTonePart(no, col,
                                  role == CtcssRole ? GridRules::TonePart::Ctcss : GridRules::TonePart::Dcs,
                                  value.toInt());
    } else if ((role == BankInRole || role == BankOutRole) && col == kColBank) {
        // A full bank takes no channel: the row stays as it is.
        if (!GridRules::CommitBankTick(no, static_cast<int16_t>(value.toInt()), role == BankInRole))
            return false;
    } else {
        return false;
    }
    // The edited row shows what was stored (or, refused, what it held).
    ShowRow(row);
    return stored;
}

void ChannelGridModel::WriteRow(int row, const TChannel* c, bool quiet) {
    auto write = [&](int col, const QString& text) {
        if (quiet)
            Put(row, col, text);
        else
            SetText(row, col, text);
    };
    if (!c) {
        for (int col = 1; col <= 10; ++col)
            write(col, QString());
        return;
    }
    const GridRules::RowTexts texts = GridRules::ChannelRowTexts(*c, gRadioData.GroupData, gModel, Texts);
    for (int col = 1; col <= 10; ++col) {
        // The texts are indexed by grid column, so entry 0 is not used here.
        const auto& t = texts[static_cast<std::size_t>(col)];
        if (!t) continue; // the rules leave this cell as it is
        // The name is held as code page bytes and needs BoxText to become Unicode; the other texts
        // are read as UTF-8.
        write(col, col == ModFreDataFun::kColName ? BoxText::FromBytes(*t) : QString::fromStdString(*t));
    }
}

void ChannelGridModel::ShowAll() {
    // The channel of every row is looked up once for the whole redraw; a negative index marks a
    // row without a channel, which WriteRow empties.
    const auto rows = GridRules::RowRecords(gChannel, gRadioData.ChannelCount);
    for (int row = 1; row <= GridRules::kChannelRows; ++row) {
        const int index = rows[static_cast<std::size_t>(row)];
        // Written quietly, so the views get one notice for the whole grid afterwards instead of
        // one per cell.
        WriteRow(row, index >= 0 ? &gChannel[static_cast<std::size_t>(index)] : nullptr, true);
    }
    // A full redraw draws the whole grid again.
    CellsChanged(1, GridRules::kChannelRows);
}

void ChannelGridModel::ShowRow(int row) {
    if (row < 1 || row > GridRules::kChannelRows) return;
    WriteRow(row, GridRules::FindRowChannel(row), false);
}
