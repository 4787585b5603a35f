#include "core/DataEvents.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace DataEvents {

namespace {

struct Registry {
    // In subscription order. While a notification runs, a removed observer
    // leaves an empty place, so that the places of the others stay put; the
    // places are closed up when the outermost notification ends.
    std::vector<DataObserver*> observers;
    int notifying = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void CloseUp(Registry& r) {
    r.observers.erase(std::remove(r.observers.begin(), r.observers.end(), nullptr), r.observers.end());
}

} // namespace

void Subscribe(DataObserver& observer) {
    Registry& r = TheRegistry();
    if (std::find(r.observers.begin(), r.observers.end(), &observer) == r.observers.end())
        r.observers.push_back(&observer);
}

void Unsubscribe(DataObserver& observer) {
    Registry& r = TheRegistry();
    const auto it = std::find(r.observers.begin(), r.observers.end(), &observer);
    if (it == r.observers.end()) return;
    if (r.notifying > 0)
        *it = nullptr;
    else
        r.observers.erase(it);
}

void Notify(TDataChange what, int16_t row) {
    Registry& r = TheRegistry();
    const TDataEvent event{what, row};
    struct Depth {
        Registry& r;
        explicit Depth(Registry& reg) : r(reg) { ++r.notifying; }
        ~Depth() {
            if (--r.notifying == 0) CloseUp(r);
        }
    } depth(r);
    // Only the observers there at the start; each place is read afresh, as an
    // observer may remove another one (or itself) while it is told.
    const std::size_t count = r.observers.size();
    for (std::size_t i = 0; i < count; ++i)
        if (DataObserver* o = r.observers[i]) o->DataChanged(event);
}

void NotifyAllLists() {
    Notify(TDataChange::Channels);
    Notify(TDataChange::FmMemories);
    Notify(TDataChange::AmMemories);
}

} // namespace DataEvents
