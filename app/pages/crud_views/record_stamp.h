#pragma once

#include <QString>
#include <chrono>
#include <functional>

// The createdAt / updatedAt texts of records: local time as "YYYY-MM-DD HH:MM:SS.mmm", then
// the three digits of microseconds only when they are not zero. Fixed widths, so two stamps
// compare as texts in the order of time.
class RecordStamp {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  RecordStamp() = delete;

  static QString format(std::chrono::system_clock::time_point time);
  // A fresh reading of the clock.
  static QString now();

  // Test seam: another clock in place of the system's; an empty one restores it.
  static void setClockForTesting(Clock clock);
};
