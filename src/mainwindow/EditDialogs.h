#pragma once
// The dialogs the main window opens, as one table: a row per dialog names the
// dialog, its menu item and tree node, when the program offers it and how it
// opens. The program hands its table to the main window when it builds it
// (apps/common: ProgramDialogs); the window makes the dialog menu items and tree
// nodes from the rows, and the ">>" column of the channel grid opens the row
// that opens a channel. A new dialog is its folder's files and one row.
//
// The rows stand in the order of their tree nodes, which come after the
// window's own grid nodes and before its radio-information node. A menu item
// goes before the window's own item its row names (at its menu's end when it
// names none).
//
// A dialog that is not offered has its menu item greyed out and no tree node, and
// a click on its item or on a node with its key opens nothing. A dialog that is
// not shown has its menu item hidden and no tree node. Every dialog opens modally
// over `parent` (the main window) and returns when it has closed.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class QWidget;

struct TEditDialog {
    // A menu item: object name and language id, the menu that holds it and the
    // window's own item it stands before (empty: the menu's end).
    struct TMenuItem {
        std::string_view Name;
        int LangId;
        std::string_view Menu;
        std::string_view Before;
    };
    // A tree node: key and caption's language id.
    struct TNode {
        std::string_view Key;
        int LangId;
    };

    // The dialog: the class name of its form.
    std::string_view Form;
    // Its menu item (none when not given) and its tree node (none when not given).
    TMenuItem Item{};
    TNode Node{};
    // The capability that offers it: its item enabled, its node there, a click
    // opening it. Asked when the window is built and at each click.
    std::function<bool()> Offered;
    // Whether its item and node are shown for the model shown (asked again when
    // the model changes).
    std::function<bool()> Shown;
    // How it opens: over `parent`; the single-channel editor, for a grid row
    // 1..206, by OpenChannel instead. The dialog, the capability and whether it
    // is shown are said by every row; the rest only by the rows that have it.
    std::function<void(QWidget* parent)> Open{};
    std::function<void(QWidget* parent, int16_t row)> OpenChannel{};
};

class EditDialogs {
public:
    explicit EditDialogs(std::vector<TEditDialog> rows) : rows_(std::move(rows)) {}

    const std::vector<TEditDialog>& Rows() const { return rows_; }
    // The row of a form (by its class name), of a tree key; null when none.
    const TEditDialog* Find(std::string_view form) const;
    const TEditDialog* ByTreeKey(std::string_view key) const;
    // The row the ">>" column of the channel grid opens (the one with OpenChannel).
    const TEditDialog* ChannelEditor() const;

private:
    std::vector<TEditDialog> rows_;
};
