#pragma once

#include <QString>
#include <chrono>

// The createdAt / updatedAt texts of records: local time as "YYYY-MM-DD HH:MM:SS.mmm", then
// the three digits of microseconds only when they are not zero. Fixed widths, so two stamps
// compare as texts in the order of time.
class RecordStamp {
 public:
  RecordStamp() = delete;

  static QString format(std::chrono::system_clock::time_point time);
  // A fresh reading of the clock (Utils::now).
  static QString now();
};
