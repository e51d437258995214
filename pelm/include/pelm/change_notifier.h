#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "pelm/frame.h"
#include "pelm/value.h"

namespace pelm {

// One change to a box: the key and its new value; no value for a removal.
struct BoxEvent {
  Key key;
  std::optional<Value> value;
  friend bool operator==(const BoxEvent&, const BoxEvent&) = default;
};

// A box's change channel. Events are never delivered during the call that
// raised them: they wait for deliverPending(). Like a broadcast channel, it
// keeps events only while someone listens, and drops everything once closed.
class ChangeNotifier {
 public:
  using Listener = std::function<void(const BoxEvent&)>;

  void listen(Listener listener) {
    if (!closed_)
      listeners_.push_back(std::move(listener));
  }

  void notify(Key key, std::optional<Value> value) {
    if (!closed_ && !listeners_.empty())
      pending_.push_back(BoxEvent{std::move(key), std::move(value)});
  }

  // Hands the queued events to the listeners, oldest first. Events raised by
  // a listener wait for the next call.
  void deliverPending() {
    std::vector<BoxEvent> events = std::exchange(pending_, {});
    for (const BoxEvent& event : events) {
      for (const Listener& listener : std::vector<Listener>(listeners_))
        listener(event);
    }
  }

  size_t pendingCount() const { return pending_.size(); }
  bool isClosed() const { return closed_; }

  void close() {
    closed_ = true;
    pending_.clear();
    listeners_.clear();
  }

 private:
  std::vector<Listener> listeners_;
  std::vector<BoxEvent> pending_;
  bool closed_ = false;
};

}  // namespace pelm
