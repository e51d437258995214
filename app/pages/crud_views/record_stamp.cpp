/*
 * Formats time points as local date-time text with fractional seconds.
 */
#include "pages/crud_views/record_stamp.h"

#include <ctime>

#include "utils.h"

QString RecordStamp::format(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // floor keeps the remainder non-negative for times before the epoch, so the fraction is always 0
  // to 999999 microseconds.
  const auto wholeSeconds = floor<seconds>(time);
  const auto micros = duration_cast<microseconds>(time - wholeSeconds).count();
  const std::time_t seconds = system_clock::to_time_t(wholeSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  QString text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                                   local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec, static_cast<int>(micros / 1000));
  // Extra microseconds are added only when nonzero: 345678 gives .345678, and 345000 gives .345.
  if (micros % 1000 != 0)
    text += QString::asprintf("%03d", static_cast<int>(micros % 1000));
  return text;
}

QString RecordStamp::now() {
  return format(Utils::now());
}
