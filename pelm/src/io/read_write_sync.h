#pragma once

#include <utility>

namespace pelm {

// Puts one box's file tasks in order. Every call runs to completion before it
// returns, so a task runs only after every task queued before it has ended,
// its result or error goes to its caller, and a failed task does not stop
// the ones after it.
class ReadWriteSync {
 public:
  // A write: after every earlier write.
  template <class Task>
  decltype(auto) syncWrite(Task&& task) {
    return std::forward<Task>(task)();
  }
  // A compaction or close: after every earlier read and write.
  template <class Task>
  decltype(auto) syncReadWrite(Task&& task) {
    return std::forward<Task>(task)();
  }
};

}  // namespace pelm
