#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Names one subscription of an Event.
struct EventToken {
    uint64_t id = 0;
    // Whether the token names a subscription that was made.
    explicit operator bool() const { return id != 0; }
};

// A multicast callback list. Subscribing or unsubscribing while the event is being raised is safe:
// handlers added during a raise are first called by the next raise, handlers removed are not called again.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the token removes it again.
    EventToken Subscribe(Handler handler) { return Add(nullptr, std::move(handler)); }
    // Adds a handler that belongs to owner; Unsubscribe(owner) removes all of owner's handlers.
    EventToken Subscribe(const void* owner, Handler handler) { return Add(owner, std::move(handler)); }
    // Removes one handler; an unknown or already removed token does nothing.
    void Unsubscribe(EventToken token) {
        for (auto& e : entries_)
            if (e.id == token.id) e.alive = false;
        Compact();
    }
    // Removes every handler of owner; an unknown owner does nothing.
    void Unsubscribe(const void* owner) {
        if (!owner) return;
        for (auto& e : entries_)
            if (e.owner == owner) e.alive = false;
        Compact();
    }
    // Calls every handler, in subscription order.
    void Raise(Args... args) {
        ++raising_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (!entries_[i].alive) continue;
            std::shared_ptr<Handler> handler = entries_[i].handler; // survives a resize during the call
            (*handler)(args...);
        }
        --raising_;
        Compact();
    }
    // Removes every handler.
    void Clear() {
        for (auto& e : entries_)
            e.alive = false;
        Compact();
    }
    // Number of handlers subscribed.
    size_t subscriberCount() const {
        return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; });
    }

private:
    struct Entry {
        uint64_t id;
        const void* owner;
        std::shared_ptr<Handler> handler;
        bool alive;
    };
    EventToken Add(const void* owner, Handler handler) {
        uint64_t id = ++nextId_;
        entries_.push_back({id, owner, std::make_shared<Handler>(std::move(handler)), true});
        return EventToken{id};
    }
    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int raising_ = 0;
};
