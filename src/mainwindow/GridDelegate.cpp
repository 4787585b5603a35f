#include "mainwindow/GridDelegate.h"

#include "core/ModDataDefine.h"
#include "forms/ComboHelpers.h"
#include "forms/Twips.h"
#include "mainwindow/ChannelGridModel.h"
#include "mainwindow/GridAccessible.h"
#include "mainwindow/logic/GridRules.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTableView>

namespace {

// The item a list opens on: the index, or the first item outside the list.
int ItemIndexOr0(const QComboBox* combo, int index) {
    return index >= 0 && index < combo->count() ? index : 0;
}

} // namespace

GridDelegate::GridDelegate(QTableView* view) : QStyledItemDelegate(view), view_(view) {}

void GridDelegate::AddEditor(QWidget* editor, Kind kind) {
    kinds_.insert(editor, kind);
}

void GridDelegate::Open(QWidget* editor, const QModelIndex& cell) {
    if (!cell.isValid() || !kinds_.contains(editor)) return;
    for (auto it = open_.cbegin(); it != open_.cend(); ++it)
        if (it.value() == cell && it.key() != editor) {
            Close(const_cast<QWidget*>(it.key()));
            break;
        }
    if (open_.contains(editor)) Close(editor);
    handing_ = editor;
    view_->openPersistentEditor(cell);
    handing_ = nullptr;
}

void GridDelegate::Close(QWidget* editor) {
    const auto it = open_.constFind(editor);
    if (it == open_.cend()) {
        editor->hide();
        return;
    }
    const QPersistentModelIndex cell = it.value();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->hidePopup();
    // An editor that had the focus gives it back to its grid.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == editor || editor->isAncestorOf(focus))) view_->setFocus();
    view_->closePersistentEditor(cell);
    // An editor the view no longer knows (its cell gone) is closed all the same.
    if (open_.remove(editor) > 0) editor->hide();
}

void GridDelegate::Commit(QWidget* editor, const QModelIndex& cell) const {
    if (cell.isValid()) setModelData(editor, const_cast<QAbstractItemModel*>(cell.model()), cell);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    QWidget* editor = handing_;
    if (!editor) return nullptr;
    if (editor->parentWidget() != parent) editor->setParent(parent);
    // Named after its column, described by its cell: the column and the row's label.
    const QString column = GridAccess::HeaderName(index.model()->headerData(index.column(), Qt::Horizontal));
    const QString row = index.model()->headerData(index.row(), Qt::Vertical).toString();
    editor->setAccessibleName(column);
    editor->setAccessibleDescription(row.isEmpty() ? column : column + QLatin1Char(' ') + row);
    open_.insert(editor, QPersistentModelIndex(index));
    return editor;
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex&) const {
    // The window's editor is kept for the next cell.
    if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->hidePopup();
    editor->hide();
    open_.remove(editor);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const Kind kind = kinds_.value(editor, Kind::Text);
    // Filling an editor stores nothing: its change handlers do not run.
    const QSignalBlocker quiet(editor);
    switch (kind) {
    case Kind::Text:
        if (auto* box = qobject_cast<QLineEdit*>(editor)) box->setText(index.data(Qt::EditRole).toString());
        return;
    case Kind::Banks: {
        auto* list = qobject_cast<QListWidget*>(editor);
        const QVariant ticks = index.data(Qt::EditRole);
        if (!list || !ticks.isValid()) return; // nothing to show: the ticks stay
        const QVariantList each = ticks.toList();
        for (int b = 0; b < list->count() && b < each.size(); ++b)
            list->item(b)->setCheckState(each[b].toBool() ? Qt::Checked : Qt::Unchecked);
        return;
    }
    default:
        break;
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return;
    if (kind == Kind::ListText) {
        combo->setCurrentIndex(
            combo->findText(ModPubFun::FindComboItem(combo, index.data(Qt::EditRole).toString())));
        return;
    }
    int role = Qt::EditRole;
    if (kind == Kind::Ctcss) role = ChannelGridModel::CtcssRole;
    if (kind == Kind::Dcs) role = ChannelGridModel::DcsRole;
    combo->setCurrentIndex(ItemIndexOr0(combo, index.data(role).toInt()));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const Kind kind = kinds_.value(editor, Kind::Text);
    if (kind == Kind::Text) {
        if (auto* box = qobject_cast<QLineEdit*>(editor)) model->setData(index, box->text(), Qt::EditRole);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) return; // the bank list stores each tick as it changes
    switch (kind) {
    case Kind::Signal:
        model->setData(index, ModDataDefine::GetSignalType(combo->currentText().toStdString()), Qt::EditRole);
        break;
    case Kind::Ctcss:
        model->setData(index, combo->currentIndex(), ChannelGridModel::CtcssRole);
        break;
    case Kind::Dcs:
        model->setData(index, combo->currentIndex(), ChannelGridModel::DcsRole);
        break;
    default:
        model->setData(index, combo->currentIndex(), Qt::EditRole);
        break;
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    const QRect r = option.rect;
    switch (kinds_.value(editor, Kind::Text)) {
    case Kind::Text:
        editor->setGeometry(r);
        return;
    case Kind::Banks: {
        // Taller than a cell: it stands on the cell, or as far up as the grid's
        // bottom edge needs.
        const int h = Platform::TwipsToPixels(GridRules::kBankEditorHeight);
        const int bottom = editor->parentWidget() ? editor->parentWidget()->height() : r.bottom();
        const int top = bottom < r.y() + h ? bottom - h : r.y();
        editor->setGeometry(r.x(), top, r.width(), h);
        return;
    }
    default:
        // A list keeps its own height.
        editor->setGeometry(r.x(), r.y(), r.width(), editor->sizeHint().height());
        return;
    }
}

bool GridDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    return editor && EditorEvent && EditorEvent(editor, event);
}
