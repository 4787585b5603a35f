#pragma once
// Records the data changes told while it lives (core/DataEvents.h), in order:
// what the main window would have redrawn.

#include "core/DataEvents.h"

#include <algorithm>
#include <vector>

class DataChangeLog : public DataEvents::DataObserver {
public:
    DataChangeLog() { DataEvents::Subscribe(*this); }
    ~DataChangeLog() override { DataEvents::Unsubscribe(*this); }
    DataChangeLog(const DataChangeLog&) = delete;
    DataChangeLog& operator=(const DataChangeLog&) = delete;

    void DataChanged(const DataEvents::TDataEvent& event) override { events.push_back(event); }

    // How often the change was told.
    int Count(DataEvents::TDataChange what) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(),
                          [what](const DataEvents::TDataEvent& e) { return e.What == what; }));
    }
    // The changes told, in order.
    std::vector<DataEvents::TDataChange> Changes() const {
        std::vector<DataEvents::TDataChange> out;
        for (const DataEvents::TDataEvent& e : events)
            out.push_back(e.What);
        return out;
    }

    std::vector<DataEvents::TDataEvent> events;
};
