/*
 * Checks the text form that RecordStamp gives a time point. The fixture pins TZ to a fixed +03:30
 * POSIX rule, so local-time output is the same on any machine. `at` turns a count of Unix
 * microseconds into a system_clock point, and the tests cover the fractional digits, ordering as
 * text, and the test-settable clock that RecordStamp::now reads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "pages/crud_views/record_stamp.h"
#include "utils.h"

namespace {

using namespace std::chrono;

// Stamps are local time: fix the zone for the length of each test.
class RecordStampTest : public testing::Test {
 protected:
  // Saves the caller's TZ before overriding it so TearDown can restore it. tzset must follow
  // setenv, or the C library keeps the zone it already loaded.
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    // An optional keeps "unset" apart from "set to an empty value", so TearDown can unset TZ
    // rather than leave it empty.
    savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "IRST-3:30", 1);  // a POSIX rule: no zone files needed
    tzset();
  }
  void TearDown() override {
    if (savedZone_)
      setenv("TZ", savedZone_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> savedZone_;
};

// duration_cast rounds toward zero when the clock's tick is coarser than a microsecond, which
// would lose the sub-millisecond digits that the cases expect.
system_clock::time_point at(std::int64_t unixMicros) {
  return system_clock::time_point(duration_cast<system_clock::duration>(microseconds(unixMicros)));
}

TEST_F(RecordStampTest, FormatsLocalTimeWithMicrosecondsOnlyWhenNotZero) {
  struct Case {
    std::int64_t unixMicros;
    QString stamp;
  };
  // 2023-05-14 05:33:07 UTC is 09:03:07 at +03:30.
  const std::int64_t base = 1684042387LL * 1000000;
  // Worked cases: base + 42000 µs has no digits past the millisecond and prints .042, while base +
  // 42519 keeps all six digits as .042519. A whole second prints .000, so three fractional digits
  // are the minimum, and six appear once the microseconds past the millisecond are non-zero.
  const std::vector<Case> cases = {
      {base + 42000, QStringLiteral("2023-05-14 09:03:07.042")},
      {base + 42519, QStringLiteral("2023-05-14 09:03:07.042519")},
      {base, QStringLiteral("2023-05-14 09:03:07.000")},
      {base + 1, QStringLiteral("2023-05-14 09:03:07.000001")},
      {base + 999999, QStringLiteral("2023-05-14 09:03:07.999999")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecordStamp::format(at(c.unixMicros)), c.stamp) << c.unixMicros;
  // "yyyy-MM-dd hh:mm:ss" is 19 characters; a dot and three digits make 23, and a dot and six
  // digits make 26.
  EXPECT_EQ(RecordStamp::format(at(base)).size(), 23);
  EXPECT_EQ(RecordStamp::format(at(base + 42519)).size(), 26);
}

// Compares as strings: ".042" is a prefix of ".042001", so the shorter stamp sorts first, which is
// also the earlier time.
TEST_F(RecordStampTest, OrdersAsTextInTheOrderOfTime) {
  const std::int64_t base = 1684042387LL * 1000000;
  const QString earlier = RecordStamp::format(at(base + 42000));
  const QString later = RecordStamp::format(at(base + 42001));
  EXPECT_LT(earlier, later);
}

TEST_F(RecordStampTest, ReadsTheClockThatTestsSet) {
  const std::int64_t base = 1684042387LL * 1000000;
  // The hook makes now read a fixed point 7 ms past base. Passing an empty function restores the
  // real clock, and the last check shows that it no longer gives the fixed stamp.
  Utils::setClockForTesting([&] { return at(base + 7000); });
  EXPECT_EQ(RecordStamp::now(), QStringLiteral("2023-05-14 09:03:07.007"));
  Utils::setClockForTesting({});
  EXPECT_NE(RecordStamp::now(), QStringLiteral("2023-05-14 09:03:07.007"));
}

}  // namespace
