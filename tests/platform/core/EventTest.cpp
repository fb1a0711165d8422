/*
 * Changes an event's subscriber list while it is being raised, and removes handlers by token or by
 * owner address.
 */
#include <gtest/gtest.h>

#include "platform/core/Event.h"

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    EventToken self, later;
    // The lambda captures the token by reference, because Subscribe returns it after the handler
    // has been built.
    self = event.Subscribe([&](int v) {
        calls.push_back("self " + std::to_string(v));
        event.Unsubscribe(self);
        event.Unsubscribe(later);
    });
    event.Subscribe([&](int v) {
        calls.push_back("second " + std::to_string(v));
        // A handler added during a raise waits for the next one: raise 1 adds one that first runs
        // in raise 2, and the one added in raise 2 does not run there.
        event.Subscribe([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    later = event.Subscribe([&](int v) { calls.push_back("later " + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self 1", "second 1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second 2", "added 2"}));
}

TEST(EventTest, UnknownHandlersAndOwnersAreIgnored) {
    Event<> event;
    int count = 0;
    int owner = 0;
    event.Subscribe(&owner, [&] { ++count; });
    event.Subscribe(&owner, [&] { ++count; });
    event.Unsubscribe(EventToken{999});
    int stranger = 0;
    event.Unsubscribe(&stranger);
    event.Raise();
    EXPECT_EQ(count, 2);
    // One call removes both handlers of this owner.
    event.Unsubscribe(&owner);
    event.Raise();
    EXPECT_EQ(count, 2);
    EXPECT_EQ(event.subscriberCount(), 0u);
}
