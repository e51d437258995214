/*
 * Builds and serializes a ten-field register record for benchmarks. makeRecord derives every field
 * from one index, so equal indices give equal records. persianText fills a text with Persian words
 * up to a UTF-8 byte budget. BenchRecordAdapter writes the field count and then each index with
 * its tagged value; read accepts the fields in any order and count the frame holds.
 */
#pragma once

// The record a register keeps, for benchmarks that need real frames: ten
// fields (an id, two stamps, seven Persian texts), about 445 bytes a frame.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pelm/binary_reader.h"
#include "pelm/binary_writer.h"
#include "pelm/pelm_object.h"
#include "pelm/type_adapter.h"

namespace bench {

using pelm::BinaryReader;
using pelm::BinaryWriter;
using pelm::PelmObject;
using pelm::TypeAdapter;
using pelm::Value;

// One id, two stamps and the seven texts. The adapter writes this value as the frame's field
// count.
inline constexpr int kFieldCount = 10;
inline constexpr int kTextFields = 7;

// A register's record as the application keeps it.
class BenchRecord : public PelmObject {
 public:
  std::optional<int64_t> id;
  std::u16string createdAt;
  std::u16string updatedAt;
  std::array<std::u16string, kTextFields> texts;
};

// Written as the record adapters write: a field count, then each field's
// index and tagged value.
class BenchRecordAdapter : public TypeAdapter<BenchRecord> {
 public:
  int typeId() const override { return 1; }
  std::shared_ptr<BenchRecord> read(BinaryReader& reader) const override {
    auto record = std::make_shared<BenchRecord>();
    // Trusts the count stored in the frame rather than kFieldCount.
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
      const int index = reader.readByte();
      Value value = reader.read();
      // Indices 0 to 2 are the id and the stamps; indices 3 to 9 map to `texts[0]` to `texts[6]`.
      if (index == 0)
        record->id = value.as<int64_t>();
      else if (index == 1)
        record->createdAt = value.as<std::u16string>();
      else if (index == 2)
        record->updatedAt = value.as<std::u16string>();
      else
        record->texts[index - 3] = value.as<std::u16string>();
    }
    return record;
  }
  void write(BinaryWriter& writer, const BenchRecord& record) const override {
    writer.writeByte(kFieldCount);
    writer.writeByte(0);
    writer.write(record.id ? Value(*record.id) : Value());
    writer.writeByte(1);
    writer.write(Value(record.createdAt));
    writer.writeByte(2);
    writer.write(Value(record.updatedAt));
    for (int i = 0; i < kTextFields; ++i) {
      writer.writeByte(3 + i);
      writer.write(Value(record.texts[i]));
    }
  }
};

// Widens each byte to one UTF-16 unit, which is right only for ASCII input.
inline std::u16string ascii(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

// Persian words until the text takes about `utf8Bytes` bytes.
inline std::u16string persianText(int64_t seed, size_t utf8Bytes) {
  static const std::array<std::u16string, 12> words = {
      u"قرارداد", u"پیمانکار", u"ساختمان", u"شهرستان", u"اداره", u"نگهداری",
      u"تعمیرات", u"خیابان",   u"کوچه",    u"بانک",    u"ملی",   u"اجرای"};
  std::u16string text;
  size_t bytes = 0;
  // Each Persian letter counts as 2 UTF-8 bytes and each space as 1. For a budget of 20 from seed
  // 10: "ملی" gives 6 bytes, then a space plus "اجرای" gives 17. The next word, "قرارداد", needs
  // 17+14+1 = 32 > 20, so the text stops at 17 bytes.
  for (int64_t w = seed; bytes + 2 * words[w % words.size()].size() + 1 <= utf8Bytes; ++w) {
    if (!text.empty()) {
      text += u' ';
      ++bytes;
    }
    text += words[w % words.size()];
    bytes += 2 * words[w % words.size()].size();
  }
  return text;
}

inline std::shared_ptr<BenchRecord> makeRecord(int64_t i) {
  auto record = std::make_shared<BenchRecord>();
  record->id = i + 1;
  // The day runs from 10 to 27, the second from 10 to 59, and the fraction has six digits, so
  // every stamp is 26 ASCII characters.
  const std::string second = std::to_string(10 + i % 50);
  record->createdAt = ascii("2024-03-" + std::to_string(10 + i % 18) + " 10:24:" + second + "." +
                            std::to_string(100000 + i % 900000));
  record->updatedAt = record->createdAt;
  // Byte budgets per text. Field 4 instead holds the ten-digit string 1000000000 + i.
  const std::array<size_t, kTextFields> sizes = {60, 40, 20, 124, 10, 30, 40};
  for (int f = 0; f < kTextFields; ++f) {
    record->texts[f] =
        f == 4 ? ascii(std::to_string(1000000000 + i)) : persianText(i + f, sizes[f]);
  }
  return record;
}

}  // namespace bench
