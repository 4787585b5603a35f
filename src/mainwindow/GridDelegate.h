#pragma once
// The in-place editors of one of the main window's grids. The window keeps one
// editor widget per column (TextFreRx, ComboStep, ListBank, Text2 ...; a tone
// column has its type list and the two lists it leads to); the delegate hands
// the one the window opens to the view as the cell's editor, a child of the
// view's viewport named for assistive technology after its column's header and
// described by its cell (column and row label), and takes it back hidden, never
// deleted, when the cell's editor closes. It fills
// the editor from the model and stores the editor's value into the model, whose
// setData applies the grid rules.
//
// The editors are persistent editors of the view, so the view keeps them over
// their cells while it scrolls or its columns change width, and closes none of
// them by itself: the window opens and closes them (Open, Close) where its rules
// say. Their keys and focus are the window's too (EditorEvent): none of the
// delegate's default keys (Tab, Enter, Escape) and no commit when the focus
// leaves an editor.

#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

class QTableView;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // How an editor takes a cell's value from the model and gives it back.
    enum class Kind {
        Text,     // a text box: the cell's text; the text typed is stored
        ListText, // a list: the item of the cell's text (the first when none); the item's index is stored
        ListItem, // a list: the item the model gives (the first outside the list); the index is stored
        Signal,   // as ListItem; the signalling type the chosen item names is stored
        Ctcss,    // as ListItem, with ChannelGridModel::CtcssRole: a tone column's tone list
        Dcs,      // as ListItem, with ChannelGridModel::DcsRole: a tone column's code list
        Banks,    // the bank list: one tick per bank, taller than a cell; the window stores each tick
    };

    explicit GridDelegate(QTableView* view);

    // Makes `editor` (a widget of the window) one of the view's editors.
    void AddEditor(QWidget* editor, Kind kind);
    // Opens `editor` over the cell, filled from the model (an editor open there
    // is closed first), and closes it again: hidden, kept for the next cell.
    void Open(QWidget* editor, const QModelIndex& cell);
    void Close(QWidget* editor);
    // Stores the editor's value into the cell (the model applies the grid rules).
    void Commit(QWidget* editor, const QModelIndex& cell) const;

    // The keys and focus changes of the open editors; true when taken.
    std::function<bool(QWidget* editor, QEvent* event)> EditorEvent;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* view_;
    QHash<const QWidget*, Kind> kinds_;
    // The editor Open hands to the view, while the view asks for one.
    QWidget* handing_ = nullptr;
    // The open editors and their cells.
    mutable QHash<const QWidget*, QPersistentModelIndex> open_;
};
