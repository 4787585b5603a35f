#pragma once
// Changes of the program's data that the windows show. A data operation that
// changes what a window shows says so here once it is done; the windows
// subscribe and redraw what the change touches (the main window maps each
// change to its redraw). Nothing here knows a window: an operation notifies
// whether or not anyone listens.

#include <cstdint>

namespace DataEvents {

// What changed.
enum class TDataChange : uint8_t {
    Channels,    // the channel list (the channel grid and the caption that names the file)
    ChannelRow,  // one channel of the list (TDataEvent::Row: its number, 1..206)
    FmMemories,  // the FM receiver memories
    AmMemories,  // the AM receiver memories
    Model,       // the model: its lists, its menu items and the tree
    OptionsTree, // the options the tree and the file filter show
};

struct TDataEvent {
    TDataChange What = TDataChange::Channels;
    int16_t Row = 0; // ChannelRow only
};

// Told of every change while subscribed.
class DataObserver {
public:
    virtual ~DataObserver() = default;

    virtual void DataChanged(const TDataEvent& event) = 0;
};

// Adds an observer (once; a second subscription of the same one does nothing).
// Observers are told in the order they subscribed.
void Subscribe(DataObserver& observer);
// Removes an observer. Removed during a notification, it is not told of that
// change any more if its turn has not come yet.
void Unsubscribe(DataObserver& observer);

// Tells every observer subscribed when the notification starts (one that
// subscribes during it hears of the next change).
void Notify(TDataChange what, int16_t row = 0);
// The channel list, the FM memories and the AM memories, in that order.
void NotifyAllLists();

} // namespace DataEvents
