/*
 * Records accessibility events through a static handler put into Qt's update hook, which adds each
 * one to the list of the living object and then passes it to the handler installed before. The
 * constructor and destructor bracket the recording, and the queries filter the list afterwards,
 * the text changes being built on the general filter.
 */
#include "support/AccessibleEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

namespace {

// Qt's hook is a plain function pointer that carries no object, so Handle finds its target here.
AccessibleEvents* gRecording = nullptr;

QPlatformAccessibility* Platform() {
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

} // namespace

// The active state is read before it is switched on, so that the destructor can put it back.
AccessibleEvents::AccessibleEvents() : wasActive_(QAccessible::isActive()) {
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(true);
    previous_ = QAccessible::installUpdateHandler(&AccessibleEvents::Handle);
    gRecording = this;
}

AccessibleEvents::~AccessibleEvents() {
    QAccessible::installUpdateHandler(previous_);
    if (QPlatformAccessibility* platform = Platform()) platform->setActive(wasActive_);
    gRecording = nullptr;
}

void AccessibleEvents::Handle(QAccessibleEvent* event) {
    if (AccessibleEvents* log = gRecording) {
        Event e{event->type(), event->object(), {}, {}};
        switch (event->type()) {
        case QAccessible::TextUpdated: {
            // The event's type tells its class, which makes the static casts here valid.
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            e.removed = update->textRemoved();
            e.inserted = update->textInserted();
            break;
        }
        case QAccessible::TextInserted:
            e.inserted = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
            break;
        case QAccessible::TextRemoved:
            e.removed = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
            break;
        default:
            break;
        }
        log->events.append(e);
        if (log->previous_) log->previous_(event);
    }
}

QList<AccessibleEvents::Event> AccessibleEvents::Of(const QObject* object,
                                                    std::initializer_list<QAccessible::Event> types) const {
    QList<Event> out;
    // An event whose object has since been destroyed holds null and no longer matches that
    // object's address.
    for (const Event& e : events)
        if (e.object == object &&
            (types.size() == 0 || std::find(types.begin(), types.end(), e.type) != types.end()))
            out << e;
    return out;
}

QStringList AccessibleEvents::TextChanges(const QObject* object) const {
    QStringList out;
    // An insertion of "abc" has no removed text and gives " -> abc".
    for (const Event& e :
         Of(object, {QAccessible::TextUpdated, QAccessible::TextInserted, QAccessible::TextRemoved}))
        out << e.removed + QStringLiteral(" -> ") + e.inserted;
    return out;
}
