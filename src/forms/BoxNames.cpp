#include "forms/BoxNames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QStringList>
#include <QWidget>

namespace {

// Dynamic property: a list read by its accessible name.
constexpr const char* kReadByName = "listReadByName";

// A list read by its name, its chosen item its value; its drop-down list is its
// child, as for any list.
class NamedListAccessible : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return list()->currentText();
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? list()->currentText() : own;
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
    // Its drop-down part opens on request, as a list's does.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* Faces(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox") || !object->property(kReadByName).toBool()) return nullptr;
    return new NamedListAccessible(static_cast<QComboBox*>(object));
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
    if (auto* list = qobject_cast<QComboBox*>(box)) ReadByName(list);
}

void ReadByName(QComboBox* list) {
    static const bool installed = [] {
        QAccessible::installFactory(Faces);
        return true;
    }();
    (void)installed;
    if (list->property(kReadByName).toBool()) return;
    list->setProperty(kReadByName, true);
    // A face made before the list was marked is dropped: the next one is made by Faces.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        face && !dynamic_cast<NamedListAccessible*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

QString FirstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

} // namespace BoxNames
