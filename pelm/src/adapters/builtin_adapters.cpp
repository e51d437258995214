/*
 * Stores the internal value kinds that no application adapter covers. Date-times are kept as whole
 * milliseconds since the epoch, and the time-zone form adds a UTC flag byte. Big integers are kept
 * as decimal text behind a one-byte length. Writing truncates microseconds to milliseconds and
 * reading multiplies back, so sub-millisecond parts are lost on a round trip.
 * registerBuiltinAdapters puts all three into a registry as internal adapters.
 */
#include "pelm/builtin_adapters.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "pelm/error.h"

namespace pelm {

namespace {

constexpr int64_t kMicrosecondsPerMillisecond = 1000;
// The range of a date-time: 100,000,000 days either side of the epoch.
constexpr int64_t kMaxMillisecondsSinceEpoch = 8'640'000'000'000'000;
// The length travels in one tag-sized byte, so 255 characters is the most a stored big integer can
// have.
constexpr size_t kMaxBigIntTextLength = 255;

int64_t readMicrosecondsSinceEpoch(BinaryReader& reader) {
  const int64_t milliseconds = reader.readInt();
  // The range is checked before multiplying. The largest allowed value, 8.64e15 ms, becomes
  // 8.64e18 µs, which still fits under int64's limit of about 9.22e18, so the multiplication
  // cannot overflow.
  if (milliseconds < -kMaxMillisecondsSinceEpoch || milliseconds > kMaxMillisecondsSinceEpoch)
    throw std::out_of_range("Date-time out of range: " + std::to_string(milliseconds) +
                            " milliseconds since the epoch.");
  return milliseconds * kMicrosecondsPerMillisecond;
}

int64_t millisecondsOf(int64_t microsecondsSinceEpoch) {
  // Integer division truncates toward zero, as the stored form wants.
  return microsecondsSinceEpoch / kMicrosecondsPerMillisecond;
}

}  // namespace

bool DateTimeWithTimezoneAdapter::matches(const Value& value) const {
  return value.is<DateTime>() || value.is<DateTimeWithoutTZ>();
}

void DateTimeWithTimezoneAdapter::writeValue(BinaryWriter& writer, const Value& value) const {
  // A local date-time is written with a false flag. Read back, it comes out as a DateTime with
  // isUtc false, not as a DateTimeWithoutTZ.
  if (const auto* local = value.getIf<DateTimeWithoutTZ>()) {
    writer.writeInt(millisecondsOf(local->microsecondsSinceEpoch));
    writer.writeBool(false);
    return;
  }
  const DateTime& dateTime = value.as<DateTime>();
  writer.writeInt(millisecondsOf(dateTime.microsecondsSinceEpoch));
  writer.writeBool(dateTime.isUtc);
}

Value DateTimeWithTimezoneAdapter::readValue(BinaryReader& reader) const {
  const int64_t microseconds = readMicrosecondsSinceEpoch(reader);
  // Any nonzero byte counts as UTC.
  const bool isUtc = reader.readByte() != 0;
  return Value(DateTime{microseconds, isUtc});
}

bool DateTimeAdapter::matches(const Value& value) const {
  return value.is<DateTimeWithoutTZ>();
}

void DateTimeAdapter::writeValue(BinaryWriter& writer, const Value& value) const {
  writer.writeInt(millisecondsOf(value.as<DateTimeWithoutTZ>().microsecondsSinceEpoch));
}

Value DateTimeAdapter::readValue(BinaryReader& reader) const {
  return Value(DateTimeWithoutTZ{readMicrosecondsSinceEpoch(reader)});
}

bool BigIntAdapter::matches(const Value& value) const {
  return value.is<BigInt>();
}

void BigIntAdapter::writeValue(BinaryWriter& writer, const Value& value) const {
  const std::string& decimal = value.as<BigInt>().toString();
  if (decimal.size() > kMaxBigIntTextLength)
    throw PelmError("Cannot store a big integer of " + std::to_string(decimal.size()) +
                    " characters: at most 255 fit.");
  writer.writeByte(static_cast<int>(decimal.size()));
  writer.writeString(std::u16string(decimal.begin(), decimal.end()), false);
}

Value BigIntAdapter::readValue(BinaryReader& reader) const {
  const size_t length = static_cast<size_t>(reader.readByte());
  const std::u16string text = reader.readString(length);
  std::string decimal;
  decimal.reserve(text.size());
  // Code units from 0x80 up are refused before narrowing to char, so no character can be truncated
  // into a digit. BigInt::parse then rejects any text that is not a signed decimal.
  for (char16_t c : text) {
    if (c >= 0x80)
      throw FormatError("Invalid big integer text.");
    decimal.push_back(static_cast<char>(c));
  }
  return Value(BigInt::parse(decimal));
}

// Order matters because findAdapterForValue takes the first match. DateTimeWithTimezoneAdapter
// also matches DateTimeWithoutTZ, so registered first, it takes those values ahead of
// DateTimeAdapter.
void registerBuiltinAdapters(TypeRegistryImpl& registry) {
  registry.registerAdapter(std::make_shared<DateTimeWithTimezoneAdapter>(), true);
  registry.registerAdapter(std::make_shared<DateTimeAdapter>(), true);
  registry.registerAdapter(std::make_shared<BigIntAdapter>(), true);
}

}  // namespace pelm
