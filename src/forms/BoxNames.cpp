#include "forms/BoxNames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// Dynamic property of a list: the text assistive technology last read or was told.
constexpr const char* kToldText = "listToldText";

// A list's chosen item as it shows it.
QString Shown(const QComboBox* list) {
    return list->isEditable() ? list->lineEdit()->text() : list->currentText();
}

// The list's chosen item, read by assistive technology: what it knows from now on.
QString Read(QComboBox* list) {
    const QString shown = Shown(list);
    if (list->property(kToldText).toString() != shown) list->setProperty(kToldText, shown);
    return shown;
}

// The face of every list. A screen reader says a list's caption from the label it
// is labelled by, or from a name of its own, and its value from its text: the
// chosen item, offered as read-only text. Without a name of its own a list is
// named by its chosen item, as Qt names lists on Linux. Its drop-down part is
// its child and opens on request.
class ListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        QString s;
        if (t == QAccessible::Value || (t == QAccessible::Name && widget()->accessibleName().isEmpty()))
            s = Read(list());
        else if (t == QAccessible::Accelerator)
            s = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }
    // A list with a name of its own is not labelled by the frame it stands in:
    // a screen reader takes a label before the name and would say the frame's
    // title alone, the same for every field of the frame.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        if (widget()->accessibleName().isEmpty()) return rels;
        rels.removeIf([](const QPair<QAccessibleInterface*, QAccessible::Relation>& r) {
            return (r.second & QAccessible::Label) && r.first && qobject_cast<QGroupBox*>(r.first->object());
        });
        return rels;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* face) const override {
        return face && face->object() == list()->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // (A list makes its drop-down part when it first opens; the state does not make it.)
        const auto* dropDown = list()->findChild<QAbstractItemView*>();
        s.expandable = true;
        s.expanded = dropDown && dropDown->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    // Its drop-down part opens, or closes, on request.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return QAccessibleWidget::doAction(action);
        if (list()->view()->isVisible())
            list()->hidePopup();
        else
            list()->showPopup();
    }

    // The chosen item as read-only text, selected whole (it is the list's
    // selection: a screen reader says a selected text that comes in), the cursor
    // at its start.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = index == 0 ? int(Shown(list()).size()) : 0;
    }
    int selectionCount() const override { return Shown(list()).isEmpty() ? 0 : 1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Read(list());
        startOffset = std::clamp(startOffset, 0, int(shown.size()));
        endOffset = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, startOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Read(list()).size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint& point) const override { return rect().contains(point) ? 0 : -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }
};

// Qt tells of a list's new choice as a change of its value; a screen reader
// reads a list's value from its text, so each such change is told as a change
// of the text as well, whatever made it (a person, or the program with the
// list's signals blocked): the new item put in, selected, and nothing told as
// taken out (a screen reader that hears the selected old item go says
// "selection deleted" before the new one). The handler sees every event first
// and passes it on unchanged; the handler it replaced, or Qt's own delivery,
// gets them all.
QAccessible::UpdateHandler gPassOnTo = nullptr;

void PassOn(QAccessibleEvent* event) {
    // (Installed for the call: the handler it replaced, or none for Qt's own delivery.)
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(gPassOnTo);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(installed);
}

void TellTextChanges(QAccessibleEvent* event) {
    auto* list = event->type() == QAccessible::ValueChanged ? qobject_cast<QComboBox*>(event->object()) : nullptr;
    // (What was told before the event: whoever gets the event may read the new text.)
    const QString before = list ? list->property(kToldText).toString() : QString();
    PassOn(event);
    if (!list) return;
    const QString now = Shown(list);
    if (now == before) return;
    list->setProperty(kToldText, now);
    QAccessibleTextUpdateEvent text(list, 0, QString(), now);
    QAccessible::updateAccessibility(&text);
}

QAccessibleInterface* Faces(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox")) return nullptr;
    auto* list = static_cast<QComboBox*>(object);
    Read(list);
    return new ListAccessible(list);
}

} // namespace

namespace BoxNames {

QString Plain(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            out += caption[++i]; // "&x" reads "x", "&&" reads "&"
            continue;
        }
        out += caption[i];
    }
    return out;
}

void Name(QWidget* box, std::initializer_list<QString> captions) {
    if (!box) return;
    QStringList parts;
    for (const QString& caption : captions) {
        const QString plain = Plain(caption).trimmed();
        if (!plain.isEmpty()) parts << plain;
    }
    box->setAccessibleName(parts.join(QLatin1Char(' ')));
}

void InstallListFace() {
    // The application installs Qt's own faces when it is made; a face installed
    // later is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(Faces);
        gPassOnTo = QAccessible::installUpdateHandler(TellTextChanges);
        return true;
    }();
    (void)installed;
}

QString FirstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

} // namespace BoxNames
