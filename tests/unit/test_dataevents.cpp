// The observer of data changes: who is told, in which order, and what happens
// when observers come and go while a change is being told.
#include "core/DataEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using DataEvents::TDataChange;
using DataEvents::TDataEvent;

// Notes "name:change[row]" into a shared journal, then runs its action (if any).
struct Observer : DataEvents::DataObserver {
    Observer(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(j) {}
    ~Observer() override { DataEvents::Unsubscribe(*this); }
    void DataChanged(const TDataEvent& e) override {
        journal.push_back(name + ":" + std::to_string(static_cast<int>(e.What)) +
                          (e.What == TDataChange::ChannelRow ? "[" + std::to_string(e.Row) + "]" : ""));
        if (action) action();
    }
    std::string name;
    std::vector<std::string>& journal;
    std::function<void()> action;
};

std::string Note(const char* name, TDataChange what) {
    return std::string(name) + ":" + std::to_string(static_cast<int>(what));
}

TEST(DataEvents, SubscribersAreToldInTheirOrderUntilTheyUnsubscribe) {
    std::vector<std::string> journal;
    DataEvents::Notify(TDataChange::Channels); // nobody listens: nothing happens
    Observer a("a", journal), b("b", journal);
    DataEvents::Subscribe(b);
    DataEvents::Subscribe(a);
    DataEvents::Subscribe(b); // a second subscription changes nothing
    DataEvents::Notify(TDataChange::Model);
    DataEvents::Notify(TDataChange::ChannelRow, 17);
    EXPECT_EQ(journal, (std::vector<std::string>{Note("b", TDataChange::Model), Note("a", TDataChange::Model),
                                                 "b:1[17]", "a:1[17]"}));

    journal.clear();
    DataEvents::Unsubscribe(b);
    DataEvents::Unsubscribe(b); // not subscribed any more: nothing happens
    DataEvents::NotifyAllLists();
    EXPECT_EQ(journal,
              (std::vector<std::string>{Note("a", TDataChange::Channels), Note("a", TDataChange::FmMemories),
                                        Note("a", TDataChange::AmMemories)}));

    journal.clear();
    DataEvents::Unsubscribe(a);
    DataEvents::Notify(TDataChange::OptionsTree);
    EXPECT_TRUE(journal.empty());
}

TEST(DataEvents, AnObserverRemovedDuringANotificationIsNotToldAnyMore) {
    std::vector<std::string> journal;
    Observer a("a", journal), b("b", journal), c("c", journal);
    for (Observer* o : {&a, &b, &c})
        DataEvents::Subscribe(*o);
    // a removes b before b's turn, and itself.
    a.action = [&] {
        DataEvents::Unsubscribe(b);
        DataEvents::Unsubscribe(a);
    };
    DataEvents::Notify(TDataChange::Channels);
    EXPECT_EQ(journal,
              (std::vector<std::string>{Note("a", TDataChange::Channels), Note("c", TDataChange::Channels)}));

    // The places are closed up afterwards: c alone is told, and b can come back (last).
    journal.clear();
    DataEvents::Subscribe(b);
    DataEvents::Notify(TDataChange::FmMemories);
    EXPECT_EQ(journal, (std::vector<std::string>{Note("c", TDataChange::FmMemories),
                                                 Note("b", TDataChange::FmMemories)}));
}

TEST(DataEvents, AnObserverRemovedAfterItsTurnLeavesTheOthersTold) {
    std::vector<std::string> journal;
    Observer a("a", journal), b("b", journal), c("c", journal);
    for (Observer* o : {&a, &b, &c})
        DataEvents::Subscribe(*o);
    b.action = [&] { DataEvents::Unsubscribe(a); }; // a has been told already
    DataEvents::Notify(TDataChange::AmMemories);
    EXPECT_EQ(journal, (std::vector<std::string>{Note("a", TDataChange::AmMemories),
                                                 Note("b", TDataChange::AmMemories),
                                                 Note("c", TDataChange::AmMemories)}));
    journal.clear();
    b.action = nullptr;
    DataEvents::Notify(TDataChange::AmMemories);
    EXPECT_EQ(journal, (std::vector<std::string>{Note("b", TDataChange::AmMemories),
                                                 Note("c", TDataChange::AmMemories)}));
}

TEST(DataEvents, AnObserverAddedDuringANotificationHearsTheNextChange) {
    std::vector<std::string> journal;
    Observer a("a", journal), late("late", journal);
    DataEvents::Subscribe(a);
    a.action = [&] { DataEvents::Subscribe(late); };
    DataEvents::Notify(TDataChange::Channels);
    EXPECT_EQ(journal, (std::vector<std::string>{Note("a", TDataChange::Channels)}));
    journal.clear();
    a.action = nullptr;
    DataEvents::Notify(TDataChange::Model);
    EXPECT_EQ(journal,
              (std::vector<std::string>{Note("a", TDataChange::Model), Note("late", TDataChange::Model)}));
}

TEST(DataEvents, AChangeToldWhileAnotherIsBeingToldReachesEveryone) {
    // A redraw that changes data again (the outer change goes on afterwards);
    // an observer removed inside the inner change is not told of the outer one.
    std::vector<std::string> journal;
    Observer a("a", journal), b("b", journal), c("c", journal);
    for (Observer* o : {&a, &b, &c})
        DataEvents::Subscribe(*o);
    bool inner = false;
    a.action = [&] {
        if (inner) return;
        inner = true;
        b.action = [&] { DataEvents::Unsubscribe(c); };
        DataEvents::Notify(TDataChange::ChannelRow, 3);
    };
    DataEvents::Notify(TDataChange::Model);
    EXPECT_EQ(journal, (std::vector<std::string>{Note("a", TDataChange::Model), "a:1[3]", "b:1[3]",
                                                 Note("b", TDataChange::Model)}));
    journal.clear();
    b.action = nullptr;
    DataEvents::Notify(TDataChange::Channels);
    EXPECT_EQ(journal,
              (std::vector<std::string>{Note("a", TDataChange::Channels), Note("b", TDataChange::Channels)}));
}

} // namespace
