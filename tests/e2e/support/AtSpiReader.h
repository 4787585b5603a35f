#pragma once
// Reads a program's accessible objects from the accessibility bus (AT-SPI over
// D-Bus) as a screen reader does: the applications the registry knows, each
// object's name, role, states, parent and children, its labels, the table
// interface of a table, the text of a text and the value of a progress bar, and
// the focus and text-change events the programs send. The reader registers for
// those events with the registry first, as a screen reader does; programs only
// send the events someone listens to.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace AtSpi {

// An accessible object: the bus name of its program and its path there.
struct Node {
    QString service;
    QString path;
    bool IsNull() const { return service.isEmpty() || path.isEmpty() || path == QLatin1String(kNullPath); }
    bool operator==(const Node& o) const { return service == o.service && path == o.path; }
    static constexpr const char* kNullPath = "/org/a11y/atspi/null";
};

// States of the AT-SPI state set used here (bit numbers).
enum State : int {
    Enabled = 8,
    Focusable = 11,
    Focused = 12,
    Sensitive = 24,
    Showing = 25,
    Visible = 30,
};

// A focus event: the object that took the focus.
struct FocusEvent {
    Node source;
};

// A change of an object's text: "insert" or "delete", and the text inserted or deleted.
struct TextEvent {
    Node source;
    QString kind;
    QString text;
};

class Reader : public QObject {
    Q_OBJECT

public:
    // Connects to the accessibility bus that the session bus at `sessionBus`
    // serves (starting it when it does not run yet), and registers for focus
    // events. False, with the reason, when there is no such bus.
    bool Connect(const QString& sessionBus, QString* error);

    // The programs on the bus (the registry's children).
    QList<Node> Applications();

    QString Name(const Node& n);
    QString Description(const Node& n);
    QString Role(const Node& n); // the role's name: "table", "push button", "text" ...
    quint64 States(const Node& n);
    bool Has(const Node& n, State s) { return (States(n) >> s) & 1u; }
    Node Parent(const Node& n);
    int ChildCount(const Node& n);
    QList<Node> Children(const Node& n);
    Node ChildAt(const Node& n, int index);
    int IndexInParent(const Node& n);
    QStringList Interfaces(const Node& n);
    // The objects `n` is labelled by (its "labelled by" relation): where a screen
    // reader takes a field's caption from.
    QList<Node> LabelledBy(const Node& n);

    // An object's text (its Text interface), whole.
    QString Text(const Node& n);
    // An object's value (its Value interface): current, least and greatest.
    double Value(const Node& n);
    double MinimumValue(const Node& n);
    double MaximumValue(const Node& n);

    // A table's interface.
    int TableRows(const Node& table);
    int TableColumns(const Node& table);
    Node ColumnHeader(const Node& table, int column);
    Node CellAt(const Node& table, int row, int column);

    // The first object below `root` (depth first, itself included) for which
    // `match` holds; the children of tables and lists are not looked into.
    Node Find(const Node& root, const std::function<bool(const Node&)>& match);
    // Every object below `root` of this role, in order (tables and lists not looked into).
    QList<Node> FindAll(const Node& root, const QString& role);

    // The focus events received so far (events arrive while the event loop runs).
    QList<FocusEvent> focusEvents;
    // The object of the last focus event, null when none came.
    Node LastFocus() const { return focusEvents.isEmpty() ? Node{} : focusEvents.back().source; }
    // The changes of texts received so far.
    QList<TextEvent> textEvents;

private slots:
    void OnFocus(const QDBusMessage& message);
    void OnTextChanged(const QDBusMessage& message);

private:
    QDBusMessage Call(const Node& n, const QString& interface, const QString& method,
                      const QVariantList& args = {});
    QVariant Property(const Node& n, const QString& interface, const QString& name);

    QDBusConnection bus_{QString()};
};

} // namespace AtSpi
