#pragma once
// The events the program sends to assistive technology while an object of this
// class lives, as a screen reader would receive them. Qt sends no event while
// no assistive technology is active, and the offscreen platform has none, so
// accessibility is switched on for that time; a handler installed before still
// gets every event.

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <initializer_list>

class AccessibleEvents {
public:
    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString removed;  // a text change: the text taken out
        QString inserted; // and the text put in
    };

    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    QList<Event> events;

    // The events of the object, of these types (of any type when none are given).
    QList<Event> Of(const QObject* object, std::initializer_list<QAccessible::Event> types = {}) const;
    // The object's changes of text (updates, insertions and removals), each "removed -> inserted".
    QStringList TextChanges(const QObject* object) const;

private:
    static void Handle(QAccessibleEvent* event);

    bool wasActive_;
    QAccessible::UpdateHandler previous_ = nullptr;
};
