/*
 * Reads another program's accessibility tree over D-Bus, as an AT-SPI client. Connect must succeed
 * first: it asks the session bus for the address of the accessibility bus, opens bus_, registers
 * for events and hooks up the two slots. Queries then go through Call, which blocks for the reply,
 * with Property layered on top for property reads. Object references in replies are decoded into
 * Node values (service plus path), which can be passed straight back into further queries. Focus
 * and text signals arrive separately and pile up in focusEvents and textEvents.
 */
#include "e2e/support/AtSpiReader.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace AtSpi {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kTable = QStringLiteral("org.a11y.atspi.Table");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Serves as both the service name and the interface name when events are registered, and as the
// service of the root node in Applications.
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
// Time a program has to answer one question (ms).
constexpr int kCallMs = 10000;

// Decodes one (service, path) structure and moves the read position of arg past it, so the array
// loops below reach atEnd() by calling this repeatedly. An empty service name is replaced by
// fallbackService, the service that gave the answer.
Node ReadNode(const QDBusArgument& arg, const QString& fallbackService) {
    Node n;
    QDBusObjectPath path;
    arg.beginStructure();
    arg >> n.service >> path;
    arg.endStructure();
    n.path = path.path();
    if (n.service.isEmpty()) n.service = fallbackService;
    return n;
}

// For a reference that stands alone in a reply or property. A variant that holds no D-Bus
// structure, such as the invalid one Property returns on failure, gives a default Node.
Node NodeOf(const QVariant& v, const QString& fallbackService) {
    if (!v.canConvert<QDBusArgument>()) return {};
    return ReadNode(v.value<QDBusArgument>(), fallbackService);
}

} // namespace

// On failure returns false with the reason in *error, so error must not be null; on success *error
// is left untouched.
bool Reader::Connect(const QString& sessionBus, QString* error) {
    QDBusConnection session =
        QDBusConnection::connectToBus(sessionBus, QStringLiteral("atspi-reader-session"));
    if (!session.isConnected()) {
        *error = "no session bus at " + sessionBus + ": " + session.lastError().message();
        return false;
    }
    // Asking the session bus for the accessibility bus starts it.
    const QDBusMessage reply = session.call(
        QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
        QDBus::Block, 20000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        *error = "no accessibility bus: " + reply.errorMessage();
        return false;
    }
    const QString address = reply.arguments().at(0).toString();
    // Qt keeps connections by name, so this one needs a different name from the session connection
    // above.
    bus_ = QDBusConnection::connectToBus(address, QStringLiteral("atspi-reader"));
    if (!bus_.isConnected()) {
        *error = "cannot connect to the accessibility bus " + address + ": " + bus_.lastError().message();
        return false;
    }
    // As a screen reader: focus and text events wanted (this also starts the registry).
    for (const char* event : {"focus:", "object:state-changed:focused", "object:text-changed"}) {
        const QDBusMessage r = bus_.call(
            QDBusMessage::createMethodCall(kRegistry, "/org/a11y/atspi/registry", kRegistry, "RegisterEvent")
                << QString::fromLatin1(event) << QStringList() << QString(),
            QDBus::Block, 20000);
        if (r.type() != QDBusMessage::ReplyMessage) {
            *error = "the registry refuses the event " + QString::fromLatin1(event) + ": " + r.errorMessage();
            return false;
        }
    }
    // The empty service and path match every sender and object, so focus changes in all programs
    // on this bus are recorded. Delivery needs a running event loop; a blocking Call does not
    // dispatch these signals.
    if (!bus_.connect(QString(), QString(), "org.a11y.atspi.Event.Focus", "Focus", this,
                      SLOT(OnFocus(QDBusMessage)))) {
        *error = "cannot listen to focus events: " + bus_.lastError().message();
        return false;
    }
    if (!bus_.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "TextChanged", this,
                      SLOT(OnTextChanged(QDBusMessage)))) {
        *error = "cannot listen to text events: " + bus_.lastError().message();
        return false;
    }
    return true;
}

// The sender's bus name and the object path form a Node that can be queried like one found by
// walking the tree.
void Reader::OnFocus(const QDBusMessage& message) {
    focusEvents.append({Node{message.service(), message.path()}});
}

void Reader::OnTextChanged(const QDBusMessage& message) {
    // (kind, start, length, the text, ...)
    const QVariantList args = message.arguments();
    // Indexes 0 and 3 are read below, so a shorter signal is dropped.
    if (args.size() < 4) return;
    textEvents.append({Node{message.service(), message.path()}, args.at(0).toString(),
                       args.at(3).value<QDBusVariant>().variant().toString()});
}

// Waits at most kCallMs. A failure or timeout comes back as an error message, not an exception, so
// the type of the reply tells whether it is an answer.
QDBusMessage Reader::Call(const Node& n, const QString& interface, const QString& method,
                          const QVariantList& args) {
    QDBusMessage m = QDBusMessage::createMethodCall(n.service, n.path, interface, method);
    m.setArguments(args);
    return bus_.call(m, QDBus::Block, kCallMs);
}

// Get wraps its result in a D-Bus variant, which is removed here. A failed read gives an invalid
// QVariant, which the callers turn into an empty string, 0 or 0.0; a zero count or value can
// therefore also mean that the read failed.
QVariant Reader::Property(const Node& n, const QString& interface, const QString& name) {
    const QDBusMessage r = Call(n, kProperties, "Get", {interface, name});
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return {};
    return r.arguments().at(0).value<QDBusVariant>().variant();
}

QList<Node> Reader::Applications() {
    return Children(Node{kRegistry, "/org/a11y/atspi/accessible/root"});
}

QString Reader::Name(const Node& n) {
    return Property(n, kAccessible, "Name").toString();
}

QString Reader::Description(const Node& n) {
    return Property(n, kAccessible, "Description").toString();
}

QString Reader::Role(const Node& n) {
    const QDBusMessage r = Call(n, kAccessible, "GetRoleName");
    return r.arguments().isEmpty() ? QString() : r.arguments().at(0).toString();
}

// Joins the 32-bit words of the state set into one mask, low word first: words {0x100, 0x1} give
// 0x100000100, so state number s is bit s. Words after the second are ignored. Widening to quint64
// must come before the shift, as shifting a 32-bit value by 32 is undefined.
quint64 Reader::States(const Node& n) {
    const QDBusMessage r = Call(n, kAccessible, "GetState");
    if (r.arguments().isEmpty()) return 0;
    const QList<uint> words = qdbus_cast<QList<uint>>(r.arguments().at(0));
    quint64 states = 0;
    for (int i = 0; i < words.size() && i < 2; ++i)
        states |= quint64(words[i]) << (32 * i);
    return states;
}

Node Reader::Parent(const Node& n) {
    return NodeOf(Property(n, kAccessible, "Parent"), n.service);
}

int Reader::ChildCount(const Node& n) {
    return Property(n, kAccessible, "ChildCount").toInt();
}

// The reply is an array of references; a failed call looks the same as a node without children.
QList<Node> Reader::Children(const Node& n) {
    QList<Node> out;
    const QDBusMessage r = Call(n, kAccessible, "GetChildren");
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return out;
    const QDBusArgument arg = r.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd())
        out << ReadNode(arg, n.service);
    arg.endArray();
    return out;
}

Node Reader::ChildAt(const Node& n, int index) {
    const QDBusMessage r = Call(n, kAccessible, "GetChildAtIndex", {index});
    return r.arguments().isEmpty() ? Node{} : NodeOf(r.arguments().at(0), n.service);
}

int Reader::IndexInParent(const Node& n) {
    const QDBusMessage r = Call(n, kAccessible, "GetIndexInParent");
    // -2 marks a reply without arguments, apart from any index the program itself reports.
    return r.arguments().isEmpty() ? -2 : r.arguments().at(0).toInt();
}

QStringList Reader::Interfaces(const Node& n) {
    const QDBusMessage r = Call(n, kAccessible, "GetInterfaces");
    return r.arguments().isEmpty() ? QStringList() : r.arguments().at(0).toStringList();
}

QList<Node> Reader::LabelledBy(const Node& n) {
    constexpr uint kLabelledBy = 2; // ATSPI_RELATION_LABELLED_BY
    QList<Node> out;
    const QDBusMessage r = Call(n, kAccessible, "GetRelationSet");
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().isEmpty()) return out;
    // a(ua(so)): each relation's type and its targets.
    const QDBusArgument arg = r.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
        uint type = 0;
        QList<Node> targets;
        arg.beginStructure();
        arg >> type;
        arg.beginArray();
        // Targets are read for every relation, wanted or not, because the read position has to
        // pass them before the next relation can be decoded. With (2, [A, B]) and (3, [C]) the
        // result is A, B.
        while (!arg.atEnd())
            targets << ReadNode(arg, n.service);
        arg.endArray();
        arg.endStructure();
        if (type == kLabelledBy) out << targets;
    }
    arg.endArray();
    return out;
}

QString Reader::Text(const Node& n) {
    // An end offset of -1 stands for the end of the text.
    const QDBusMessage r = Call(n, kText, "GetText", {0, -1});
    return r.arguments().isEmpty() ? QString() : r.arguments().at(0).toString();
}

double Reader::Value(const Node& n) {
    return Property(n, kValue, "CurrentValue").toDouble();
}

double Reader::MinimumValue(const Node& n) {
    return Property(n, kValue, "MinimumValue").toDouble();
}

double Reader::MaximumValue(const Node& n) {
    return Property(n, kValue, "MaximumValue").toDouble();
}

int Reader::TableRows(const Node& table) {
    return Property(table, kTable, "NRows").toInt();
}

int Reader::TableColumns(const Node& table) {
    return Property(table, kTable, "NColumns").toInt();
}

Node Reader::ColumnHeader(const Node& table, int column) {
    const QDBusMessage r = Call(table, kTable, "GetColumnHeader", {column});
    return r.arguments().isEmpty() ? Node{} : NodeOf(r.arguments().at(0), table.service);
}

Node Reader::CellAt(const Node& table, int row, int column) {
    const QDBusMessage r = Call(table, kTable, "GetAccessibleAt", {row, column});
    return r.arguments().isEmpty() ? Node{} : NodeOf(r.arguments().at(0), table.service);
}

// Depth first, parent before children, stopping at the first match; a default Node means nothing
// matched. Each node visited costs blocking calls, so match should be cheap.
Node Reader::Find(const Node& root, const std::function<bool(const Node&)>& match) {
    if (root.IsNull()) return {};
    if (match(root)) return root;
    const QString role = Role(root);
    // A container with one of these roles can match itself, but its contents are not searched.
    // Reach cells through CellAt or ChildAt instead.
    if (role == "table" || role == "tree" || role == "list" || role == "tree table") return {};
    for (const Node& child : Children(root)) {
        const Node found = Find(child, match);
        if (!found.IsNull()) return found;
    }
    return {};
}

// Same walk as Find, but it collects every match in tree order, root included. A match does not
// stop the descent, except at the container roles: asking for "table" returns the outer table, not
// one nested in its cells.
QList<Node> Reader::FindAll(const Node& root, const QString& role) {
    QList<Node> out;
    if (root.IsNull()) return out;
    const QString own = Role(root);
    if (own == role) out << root;
    if (own == "table" || own == "tree" || own == "list" || own == "tree table") return out;
    for (const Node& child : Children(root))
        out << FindAll(child, role);
    return out;
}

} // namespace AtSpi
