#pragma once

// A typed multicast event: an ordered list of subscribers taking Args and returning nothing.
// Events are static fields of the class that raises them, e.g.
//   static inline EventDelegate<int, int> PassedEvent;
// and are raised with EventExtensions::EventExtensions::Fire.
//
// The list is copy-on-write: a dispatch holds the list as it was when the dispatch began, so a
// subscriber added or removed from inside a callback takes effect from the next dispatch, and
// every callable of the running dispatch stays alive until it ends. Adding and removing copy
// the list (rare); raising copies nothing.
//
// Main-thread only, like everything that raises events.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace EventExtensions {
class EventExtensions;
}

// Names one subscription. Unique across all events of the process, so removing an id from the
// wrong event removes nothing.
using SubscriptionId = std::uint64_t;
// Never names a subscription; a handy initial value for a stored id.
inline constexpr SubscriptionId kNoSubscription = 0;

namespace detail {
inline std::atomic<SubscriptionId> nextSubscriptionId{1};
}

template <class... Args>
class EventDelegate {
public:
    using Callback = std::function<void(Args...)>;

    // Constant-initialised, so static events exist before any other static code runs.
    constexpr EventDelegate() noexcept = default;
    EventDelegate(const EventDelegate&) = delete;
    EventDelegate& operator=(const EventDelegate&) = delete;

    // Appends fn; subscribers are called in the order they were added. owner (optional) lets
    // RemoveOwner drop all of an object's subscriptions at once. An empty fn is not added and
    // gives kNoSubscription.
    SubscriptionId Add(Callback fn, const void* owner = nullptr) {
        if (!fn) {
            return kNoSubscription;
        }
        const SubscriptionId id = detail::nextSubscriptionId.fetch_add(1);
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back(Entry{id, owner, std::move(fn)});
        list_ = std::move(next);
        return id;
    }

    // False when id is not subscribed here.
    bool Remove(SubscriptionId id) {
        return RemoveIf([id](const Entry& e) { return e.id == id; }) > 0;
    }

    // Removes every subscription added with owner; returns how many. Nothing for a null owner.
    int RemoveOwner(const void* owner) {
        if (owner == nullptr) {
            return 0;
        }
        return RemoveIf([owner](const Entry& e) { return e.owner == owner; });
    }

    int Count() const { return list_ ? static_cast<int>(list_->size()) : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { list_.reset(); }

private:
    friend class EventExtensions::EventExtensions;

    struct Entry {
        SubscriptionId id;
        const void* owner;
        Callback fn;
    };
    using List = std::vector<Entry>;

    template <class Pred>
    int RemoveIf(Pred pred) {
        if (!list_) {
            return 0;
        }
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        for (const Entry& e : *list_) {
            if (!pred(e)) {
                next->push_back(e);
            }
        }
        const int removed = static_cast<int>(list_->size() - next->size());
        if (removed > 0) {
            list_ = next->empty() ? nullptr : std::move(next);
        }
        return removed;
    }

    // Calls every subscriber of the list as it is now, in order.
    void Dispatch(Args... args) const {
        const std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) {
            return;
        }
        for (const Entry& e : *snapshot) {
            e.fn(args...);
        }
    }

    std::shared_ptr<const List> list_;
};
