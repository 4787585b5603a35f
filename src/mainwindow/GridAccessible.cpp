/*
 * Gives grids an accessible face that Qt asks for through a factory, so a screen reader meets
 * cells, headers and open editors as a tree of children. Everything rests on one numbering: a
 * layout counted afresh from the view turns a model cell into a child number and back, and the
 * view's focus and selection events use the same numbers. Cell faces are made on demand, kept in a
 * store owned by the view, and read the model when asked. The factory must be installed, and a
 * widget marked, before the faces concerned are made; a face made too early is dropped and made
 * again.
 */
#include "mainwindow/GridAccessible.h"

#include "forms/BoxNames.h"
#include "mainwindow/GridTextModel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// Dynamic properties: a widget kept off the bus; a parent that lists its
// children without those.
constexpr const char* kOffBus = "offAccessibilityBus";
// Set on the parent by KeepOff and read by Faces, which then picks ShownChildrenAccessible for it.
// The mark on the child alone would not change a face of Qt's own.
constexpr const char* kListsShownOnly = "listsShownChildrenOnly";
// The object that keeps a grid's cell faces.
constexpr const char* kCellStore = "accessibleCells";

bool IsGrid(const QObject* o) {
    return qobject_cast<const GridView*>(o) != nullptr;
}

// The grid whose viewport `w` is (null when it is none).
GridView* GridOfViewport(const QObject* w) {
    // Being a child of the grid is not enough: its headers are children too, so the widget is also
    // compared with the viewport itself.
    auto* grid = w ? qobject_cast<GridView*>(w->parent()) : nullptr;
    return grid && grid->viewport() == w ? grid : nullptr;
}

// The children a face lists, as Qt's widget faces do (no windows, no menus),
// without those kept off the bus.
QList<QWidget*> ListedChildren(const QWidget* w) {
    QList<QWidget*> out;
    for (QObject* o : w->children()) {
        auto* child = qobject_cast<QWidget*>(o);
        // A widget that was never marked has no such property; the invalid variant reads as false,
        // so it stays listed.
        if (!child || child->isWindow() || qobject_cast<QMenu*>(child) || child->property(kOffBus).toBool())
            continue;
        out << child;
    }
    return out;
}

// The editors open over a grid's cells: the shown children of its viewport.
QList<QWidget*> OpenEditors(const QTableView* view) {
    // Tested with isHidden, not isVisible: an editor counts as open even while the window around
    // it is not on screen.
    QList<QWidget*> out;
    for (QWidget* w : ListedChildren(view->viewport()))
        if (!w->isHidden()) out << w;
    return out;
}

// ---------------------------------------------------------------- layout

// The faces of a grid's children, row by row: row 0 the corner (the heading of
// the label column) and the headers of the shown columns, then for each model
// row its label and its cells in the shown columns. Column -1 is the label
// column, row -1 the header row.
struct Layout {
    // A position in this list is a column number as the accessible table counts it; the value
    // there is the model column. The order is the model's, whatever order the header displays.
    QList<int> shown; // model columns shown, in order
    int rows = 0;     // model rows
    int Width() const { return static_cast<int>(shown.size()) + 1; }
    // With 2 shown columns and 4 rows: width 3, times 5 rows with the header row, gives 15. With
    // no model it is 1, the corner alone, which the grid's face treats as having no children.
    int Count() const { return Width() * (rows + 1); }
};

// Counted anew at each call, so hiding a column or changing the model leaves no stale numbers. The
// price is a pass over the columns for each question asked.
Layout LayoutOf(const QTableView* view) {
    Layout l;
    const QAbstractItemModel* model = view->model();
    if (!model) return l;
    l.rows = model->rowCount(view->rootIndex());
    const int columns = model->columnCount(view->rootIndex());
    for (int c = 0; c < columns; ++c)
        if (!view->isColumnHidden(c)) l.shown << c;
    return l;
}

// The child number of a model cell; -1 for a cell of a hidden column.
int ChildNumber(const QTableView* view, const QModelIndex& index) {
    // An invalid index, such as the current index of a grid with no current cell, also gives -1;
    // callers take that as nothing to tell or return.
    if (!index.isValid()) return -1;
    const Layout l = LayoutOf(view);
    const int c = static_cast<int>(l.shown.indexOf(index.column()));
    // Both additions of one make room for the header row and the label column. With model columns
    // 0 and 2 shown and column 1 hidden, cell (0, 2) is at position 1: (0 + 1) * 3 + 1 + 1 = 5.
    // GridAccessible::child undoes this and must change along with it.
    return c < 0 ? -1 : (index.row() + 1) * l.Width() + c + 1;
}

// Sends the event on the view with a child number, since a cell has no object to send it on. Cells
// of hidden columns are passed over in silence, as the face has no child for them.
void TellOfChild(QTableView* view, QAccessible::Event type, const QModelIndex& index) {
    const int child = ChildNumber(view, index);
    if (child < 0) return;
    QAccessibleEvent event(view, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

// ---------------------------------------------------------------- cells

enum class CellKind { Cell, ColumnHeader, RowHeader, Corner };

// Declared ahead because a cell's face asks for the faces of its headers, while the store that
// makes them needs the finished CellAccessible class.
QAccessibleInterface* CellFace(QTableView* view, CellKind kind, int row, int col);

// A cell, a header or the corner of a grid. Faces without an object of their
// own: the grid's cell store keeps them registered while the grid lives.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Row and column are model numbers, with -1 for the part a header or the corner does not have.
    // They are fixed for the life of the face; it speaks for a place in the grid, not for a record
    // that may move.
    CellAccessible(QTableView* view, CellKind kind, int row, int col)
        : view_(view), kind_(kind), row_(row), col_(col) {}

    // A face may outlast its cell: the row can be removed, the column hidden or the model taken
    // away. It then reports itself invalid, and valid again should that place come back. The
    // readers of text, rectangle and state check this first.
    bool isValid() const override {
        if (!view_ || !view_->model()) return false;
        const QAbstractItemModel* m = view_->model();
        const bool rowOk = row_ >= 0 && row_ < m->rowCount(view_->rootIndex());
        const bool colOk =
            col_ >= 0 && col_ < m->columnCount(view_->rootIndex()) && !view_->isColumnHidden(col_);
        switch (kind_) {
        case CellKind::Cell:
            return rowOk && colOk;
        case CellKind::ColumnHeader:
            return colOk;
        case CellKind::RowHeader:
            return rowOk;
        case CellKind::Corner:
            return true;
        }
        return false;
    }
    // With no object, Qt cannot find this face from a QObject; it is reached through the id under
    // which CellStore registers it. GridAccessible::indexOfChild also uses the null object to tell
    // headers and the corner from widgets.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return view_ && view_->window() ? view_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        // Only the name is answered. Descriptions, values and other kinds of text come back empty.
        if (!isValid() || t != QAccessible::Name) return {};
        const QAbstractItemModel* m = view_->model();
        switch (kind_) {
        case CellKind::Cell:
            return m->index(row_, col_, view_->rootIndex()).data(Qt::DisplayRole).toString();
        case CellKind::ColumnHeader:
            return GridAccess::HeaderName(m->headerData(col_, Qt::Horizontal));
        case CellKind::RowHeader:
            return m->headerData(row_, Qt::Vertical).toString();
        case CellKind::Corner:
            // The corner has no header section to ask, so its text comes from the text model; a
            // grid with another kind of model has an unnamed corner.
            if (const auto* texts = qobject_cast<const GridTextModel*>(m)) return texts->Text(0, 0);
            return {};
        }
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        QRect r;
        // The rectangles below are in the coordinates of different widgets. `on` names the one
        // that applies, so that the last line maps from the right origin; a new kind must set both
        // together.
        QWidget* on = view_->viewport();
        switch (kind_) {
        case CellKind::Cell:
            r = view_->visualRect(view_->model()->index(row_, col_, view_->rootIndex()));
            break;
        case CellKind::ColumnHeader: {
            QHeaderView* h = view_->horizontalHeader();
            on = h;
            // The section position already allows for scrolling, so it can be negative for a
            // column scrolled off to the left.
            r = QRect(h->sectionViewportPosition(col_), 0, h->sectionSize(col_), h->height());
            break;
        }
        case CellKind::RowHeader: {
            QHeaderView* h = view_->verticalHeader();
            on = h;
            r = QRect(0, h->sectionViewportPosition(row_), h->width(), h->sectionSize(row_));
            break;
        }
        case CellKind::Corner:
            on = view_;
            // Measured from the view itself: the corner lies inside the frame, as wide as the row
            // labels and as high as the header row.
            r = QRect(view_->frameWidth(), view_->frameWidth(), view_->verticalHeader()->width(),
                      view_->horizontalHeader()->height());
            break;
        }
        return QRect(on->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override {
        switch (kind_) {
        case CellKind::Cell:
            return QAccessible::Cell;
        case CellKind::RowHeader:
            return QAccessible::RowHeader;
        default:
            return QAccessible::ColumnHeader;
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        QRect shownArea = view_->rect();
        shownArea.moveTopLeft(view_->mapToGlobal(QPoint(0, 0)));
        // A cell scrolled out of sight stays a child and is only marked invisible. The area
        // compared is the whole view rather than its viewport, because headers and the corner lie
        // outside the viewport.
        if (!view_->isVisible() || !shownArea.intersects(rect())) s.invisible = true;
        // Headers and the corner stop here: they can be neither selected nor focused.
        if (kind_ != CellKind::Cell) return s;
        const QModelIndex index = view_->model()->index(row_, col_, view_->rootIndex());
        s.selectable = true;
        s.focusable = true;
        s.selected = view_->selectionModel() && view_->selectionModel()->isSelected(index);
        // While an editor over the cell has the focus, the view itself has not, so the cell does
        // not claim it as well; the grid's focusChild then names the editor.
        s.focused = view_->hasFocus() && view_->currentIndex() == index;
        if (!(index.flags() & Qt::ItemIsEnabled)) s.disabled = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // Only real cells offer the table cell interface; indexOfChild relies on that to send
        // headers to its slower search. The cast is needed because the class has two bases and the
        // void pointer must point at the one asked for.
        if (t == QAccessible::TableCellInterface && kind_ == CellKind::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // ---- the cell's place in its table
    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // Passes the model column, as CellFace expects, not the position that columnIndex returns.
        QAccessibleInterface* h = view_ ? CellFace(view_, CellKind::ColumnHeader, -1, col_) : nullptr;
        return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        QAccessibleInterface* h = view_ ? CellFace(view_, CellKind::RowHeader, row_, -1) : nullptr;
        return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override {
        // The position among the shown columns: with column 1 hidden, model column 2 answers 1. A
        // hidden column answers -1.
        return view_ ? static_cast<int>(LayoutOf(view_).shown.indexOf(col_)) : -1;
    }
    // Rows are not filtered, so the model row serves as it is; the header row is not counted.
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<QTableView> view_;
    CellKind kind_;
    int row_;
    int col_;
};

// Keeps the cell faces of one grid registered while the grid lives.
class CellStore : public QObject {
public:
    // The view as parent gives the store its lifetime, and the object name is how CellFace finds
    // it again.
    explicit CellStore(QTableView* view) : QObject(view), view_(view) { setObjectName(kCellStore); }
    ~CellStore() override {
        // Registering handed the faces to Qt's cache, so they are removed through it by id and
        // never deleted directly.
        for (const QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
    }
    QAccessibleInterface* Face(CellKind kind, int row, int col) {
        // Packs the three values into one number, column in the low 24 bits, row above it, kind
        // from bit 48. Adding one turns the -1 of headers into 0. Cell (2, 3) gives 3 << 24 | 4;
        // the header of column 3 gives 1 << 48 | 4. A row number plus one must stay below 2^24 to
        // keep clear of the kind.
        const quint64 key =
            (quint64(kind) << 48) | (quint64(quint32(row + 1)) << 24) | quint64(quint32(col + 1) & 0xFFFFFFu);
        const auto it = ids_.constFind(key);
        // The id may no longer lead to a face if Qt's cache has dropped it; a new one is then made
        // and its id replaces the old under the same key.
        if (it != ids_.cend())
            if (QAccessibleInterface* face = QAccessible::accessibleInterface(it.value())) return face;
        auto* face = new CellAccessible(view_, kind, row, col);
        ids_.insert(key, QAccessible::registerAccessibleInterface(face));
        return face;
    }

private:
    QTableView* view_;
    QHash<quint64, QAccessible::Id> ids_;
};

QAccessibleInterface* CellFace(QTableView* view, CellKind kind, int row, int col) {
    // CellStore has no Q_OBJECT macro, so findChild cannot look for its type; it is found by name
    // and cast. No other direct child of a view may carry that name, or the cast would be wrong.
    // Looking at direct children only keeps it from taking the store of a grid nested deeper.
    auto* store = static_cast<CellStore*>(view->findChild<QObject*>(kCellStore, Qt::FindDirectChildrenOnly));
    if (!store) store = new CellStore(view);
    return store->Face(kind, row, col);
}

// ---------------------------------------------------------------- the grid

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    // The cast holds because Faces makes this face only for a GridView.
    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    int childCount() const override {
        const int cells = LayoutOf(view()).Count();
        // The cell area counts as one more child after the cells, and only while an editor is open
        // in it; opening or closing an editor thus leaves the cells' numbers alone.
        return cells > 1 ? cells + (OpenEditors(view()).isEmpty() ? 0 : 1) : 0;
    }

    QAccessibleInterface* child(int index) const override {
        const Layout l = LayoutOf(view());
        if (index < 0 || l.Count() <= 1) return nullptr;
        if (index >= l.Count()) {
            // After the cells: the cells' own area, holding the open editor.
            return index == l.Count() && !OpenEditors(view()).isEmpty()
                       ? QAccessible::queryAccessibleInterface(view()->viewport())
                       : nullptr;
        }
        // The reverse of ChildNumber. With columns 0 and 2 shown the width is 3, so index 5 gives
        // row 5 / 3 - 1 = 0 and position 5 % 3 - 1 = 1, model column 2. Index 3 gives row 0 and
        // position -1, the label of that row.
        const int row = index / l.Width() - 1;
        const int c = index % l.Width() - 1;
        const int col = c < 0 ? -1 : l.shown[c];
        if (row < 0) return CellFace(view(), col < 0 ? CellKind::Corner : CellKind::ColumnHeader, -1, col);
        if (col < 0) return CellFace(view(), CellKind::RowHeader, row, -1);
        return CellFace(view(), CellKind::Cell, row, col);
    }

    int indexOfChild(const QAccessibleInterface* face) const override {
        if (!face) return -1;
        if (face->object() == view()->viewport())
            return OpenEditors(view()).isEmpty() ? -1 : LayoutOf(view()).Count();
        auto* cell = const_cast<QAccessibleInterface*>(face)->tableCellInterface();
        // The table is compared too, so that a cell of another grid is not given a number in this
        // one.
        if (cell && cell->table() && cell->table()->object() == view()) {
            const Layout l = LayoutOf(view());
            return (cell->rowIndex() + 1) * l.Width() + cell->columnIndex() + 1;
        }
        // A header or the corner: look it up.
        if (!face->object() && face->parent() && face->parent()->object() == view()) {
            const Layout l = LayoutOf(view());
            // Comparing pointers works because the store returns the same face for the same place.
            // Only places that can hold headers are tried: at width 3 these are 0 to 2, then 3, 6,
            // 9 and so on.
            for (int i = 0; i < l.Width(); ++i)
                if (child(i) == face) return i;
            for (int r = 1; r <= l.rows; ++r)
                if (child(r * l.Width()) == face) return r * l.Width();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint global(x, y);
        // Editors come first because they lie over the cells; asked later, the point would be
        // answered by the cell underneath. The answer is the editor itself, skipping the cell area
        // between.
        for (QWidget* editor : OpenEditors(view()))
            if (QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()).contains(global))
                return QAccessible::queryAccessibleInterface(editor);
        QWidget* cells = view()->viewport();
        const QPoint p = cells->mapFromGlobal(global);
        if (cells->rect().contains(p)) {
            const QModelIndex index = view()->indexAt(p);
            const int n = ChildNumber(view(), index);
            // A point in the viewport beyond the last row or column has no index, hence no child.
            return n < 0 ? nullptr : child(n);
        }
        QHeaderView* top = view()->horizontalHeader();
        const QPoint t = top->mapFromGlobal(global);
        if (top->isVisible() && top->rect().contains(t)) {
            const int col = top->logicalIndexAt(t);
            // Goes to CellFace with the header's logical index, which is the model column, so no
            // position needs working out.
            return col < 0 || view()->isColumnHidden(col) ? nullptr
                                                          : CellFace(view(), CellKind::ColumnHeader, -1, col);
        }
        QHeaderView* left = view()->verticalHeader();
        const QPoint s = left->mapFromGlobal(global);
        if (left->isVisible() && left->rect().contains(s)) {
            const int row = left->logicalIndexAt(s);
            return row < 0 ? nullptr : CellFace(view(), CellKind::RowHeader, row, -1);
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // The editor that has the focus, else the current cell of a grid that has it.
        const QWidget* focus = QApplication::focusWidget();
        // isAncestorOf also covers a widget inside an editor, such as the text field of a list;
        // that inner widget is what gets returned.
        if (focus && view()->viewport()->isAncestorOf(focus))
            return QAccessible::queryAccessibleInterface(const_cast<QWidget*>(focus));
        if (!view()->hasFocus()) return nullptr;
        const int n = ChildNumber(view(), view()->currentIndex());
        return n < 0 ? nullptr : child(n);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // ---- the table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const Layout l = LayoutOf(view());
        // `column` is a position among the shown columns, so it is checked against that list and
        // then translated. With column 1 hidden, cellAt(0, 1) is the cell of model column 2.
        if (row < 0 || row >= l.rows || column < 0 || column >= l.shown.size()) return nullptr;
        return CellFace(view(), CellKind::Cell, row, l.shown[column]);
    }
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> out;
        if (!view()->selectionModel()) return out;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
            // The selection can include cells of hidden columns; they have no child number and are
            // left out, so the count leaves them out too.
            const int n = ChildNumber(view(), index);
            if (n >= 0) out << child(n);
        }
        return out;
    }
    QString columnDescription(int column) const override {
        const Layout l = LayoutOf(view());
        if (column < 0 || column >= l.shown.size()) return {};
        return GridAccess::HeaderName(view()->model()->headerData(l.shown[column], Qt::Horizontal));
    }
    QString rowDescription(int row) const override {
        return view()->model() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    // The label column is not counted here, though it is in the child numbering: 2 shown columns
    // mean 2 table columns but rows of 3 children.
    int columnCount() const override { return static_cast<int>(LayoutOf(view()).shown.size()); }
    int rowCount() const override { return LayoutOf(view()).rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The grids choose one cell at a time: no whole rows or columns.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The faces read the model as it is when asked: nothing to follow here.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
};

// A grid's cell area: the parent of the editor open over a cell, between it
// and the grid.
class CellAreaAccessible : public QAccessibleWidget {
public:
    explicit CellAreaAccessible(QWidget* viewport) : QAccessibleWidget(viewport, QAccessible::Client) {}

    // Answers with the grid, which lists this face as its last child, so that walking up and
    // walking down agree.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->parentWidget());
    }
    int childCount() const override { return static_cast<int>(Editors().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> editors = Editors();
        return index >= 0 && index < editors.size() ? QAccessible::queryAccessibleInterface(editors[index])
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* face) const override {
        // A face without a widget casts to null, which is not in the list, so the answer is -1.
        return face ? static_cast<int>(Editors().indexOf(qobject_cast<QWidget*>(face->object()))) : -1;
    }
    QAccessibleInterface* focusChild() const override {
        const QWidget* focus = QApplication::focusWidget();
        return focus && widget()->isAncestorOf(focus)
                   ? QAccessible::queryAccessibleInterface(const_cast<QWidget*>(focus))
                   : nullptr;
    }

private:
    // Uses the same list as the grid's face, so the grid shows a cell area exactly when this one
    // has children.
    QList<QWidget*> Editors() const {
        const QTableView* view = qobject_cast<const QTableView*>(widget()->parentWidget());
        return view ? OpenEditors(view) : QList<QWidget*>{};
    }
};

// ---------------------------------------------------------------- kept off

// A widget whose never-shown children are kept off the bus.
class ShownChildrenAccessible : public QAccessibleWidget {
public:
    explicit ShownChildrenAccessible(QWidget* w) : QAccessibleWidget(w) {}

    // Count, child and index are all taken from ListedChildren, so the numbers close up over a
    // left-out widget. Changing the filter for one alone would break the walk.
    int childCount() const override { return static_cast<int>(ListedChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = ListedChildren(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index])
                                                     : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* face) const override {
        return face ? static_cast<int>(
                          ListedChildren(widget()).indexOf(qobject_cast<QWidget*>(face->object())))
                    : -1;
    }
};

// ---------------------------------------------------------------- the factory

QAccessibleInterface* Faces(const QString& className, QObject* object) {
    // Qt calls a factory with the object's class name and then with those of its base classes,
    // until one returns a face. Null means "not mine" and leaves the object to the other
    // factories.
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    // Answers at the name GridView, before Qt gets to QTableView and its own table face.
    if (className == QLatin1String(GridView::staticMetaObject.className()) && IsGrid(w))
        return new GridAccessible(static_cast<QTableView*>(w));
    // The marked-parent face is reached only at the name QWidget; a parent whose own class already
    // has a face from Qt keeps that one.
    if (className == QLatin1String("QWidget")) {
        if (GridOfViewport(w)) return new CellAreaAccessible(w);
        if (w->property(kListsShownOnly).toBool()) return new ShownChildrenAccessible(w);
    }
    return nullptr;
}

// Drops a face made before the widget was marked (the next one is made by Faces).
void Renew(QObject* object) {
    // This call makes a face if there was none. As the mark is already set by then, Faces makes
    // the right kind and nothing is dropped.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (!face) return;
    const bool ours = dynamic_cast<GridAccessible*>(face) || dynamic_cast<ShownChildrenAccessible*>(face) ||
                      dynamic_cast<CellAreaAccessible*>(face);
    // A face of our own reads its children when asked and needs no renewal. Any other is removed
    // from the cache, so the next query goes through Faces again.
    if (!ours) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

} // namespace

// ---------------------------------------------------------------- GridView

GridView::GridView(QWidget* parent) : QTableView(parent) {
    // Done before anyone can ask for this grid's face, since a face once made stays in Qt's cache.
    GridAccess::Install();
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Calls the base of QTableView directly: going through QTableView would tell of the change a
    // second time, under the other numbering.
    QAbstractItemView::currentChanged(current, previous);
    // A cell chosen while an editor (or another control) has the focus does not
    // take it from there.
    if (QAccessible::isActive() && hasFocus()) TellOfChild(this, QAccessible::Focus, current);
}

void GridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive()) return;
    // One event for the first cell of the change suffices where one cell is chosen at a time. An
    // empty index list yields an invalid index, which TellOfChild ignores.
    if (!selected.isEmpty()) TellOfChild(this, QAccessible::SelectionAdd, selected.indexes().value(0));
    if (!deselected.isEmpty()) TellOfChild(this, QAccessible::SelectionRemove, deselected.indexes().value(0));
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (!QAccessible::isActive()) return;
    // After the grid itself has been told of as focused: its current cell.
    QTimer::singleShot(0, this, [this] {
        if (QAccessible::isActive() && hasFocus()) TellOfChild(this, QAccessible::Focus, currentIndex());
    });
}

// ---------------------------------------------------------------- GridAccess

namespace GridAccess {

void Install() {
    // Grids and KeepOff both call this, in either order; the flag keeps the factory from being
    // registered again.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Faces);
}

// Needs the widget under its final parent: only the parent it has now is marked. The steps must
// keep this order, with the factory in place and both marks set before Renew asks for a face.
void KeepOff(QWidget* widget) {
    Install();
    widget->setProperty(kOffBus, true);
    if (QWidget* parent = widget->parentWidget()) {
        parent->setProperty(kListsShownOnly, true);
        Renew(parent);
    }
}

void Refocused(QWidget* editor) {
    // Taking the focus makes Qt tell of it. Setting the focus on a widget that already has it does
    // nothing, so that case is told by hand below.
    if (!editor->hasFocus()) {
        editor->setFocus();
        return;
    }
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(editor, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

QString HeaderName(const QVariant& header) {
    QStringList lines;
    // Blank lines are dropped before joining, so they leave no double blanks: "Tone", an empty
    // line and "Mode" become "Tone Mode". An invalid header gives an empty text.
    for (const QString& line : header.toString().split('\n'))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return BoxNames::Plain(lines.join(QLatin1Char(' ')));
}

} // namespace GridAccess
