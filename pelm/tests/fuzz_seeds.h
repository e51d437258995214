#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binary/binary_writer_impl.h"
#include "hostile_image.h"
#include "note_record.h"
#include "pelm/pelm.h"
#include "temp_folder.h"

namespace pelm::testing {

// One input of the box-open fuzzer: the mode byte (0: a raw box file, 1:
// records for framedImage) and what follows it.
struct FuzzSeed {
  std::string name;
  std::vector<uint8_t> input;
  bool opens = true;
};

inline Map manyEntryMap(int64_t entries) {
  Map map;
  map.reserve(static_cast<size_t>(entries));
  for (int64_t i = 0; i < entries; ++i)
    map.set(Value(i), Value(noteText(i, 2)));
  return map;
}

// Real box files written by the store under the cipher, and framed records
// of large values: long frames and maps with many entries, so that the
// fuzzer starts from what the store writes rather than from nothing.
inline std::vector<FuzzSeed> makeFuzzSeeds(PelmImpl& facade, const std::string& home,
                                           const std::shared_ptr<PelmCipher>& cipher) {
  std::vector<FuzzSeed> seeds;
  auto boxSeed = [&](const std::string& name, auto fill) {
    auto box = facade.openBox<Note>(name, cipher);
    fill(*box.impl());
    box.close();
    std::vector<uint8_t> input{0};
    const std::vector<uint8_t> file = readBytes(home + "/" + name + ".pelm");
    input.insert(input.end(), file.begin(), file.end());
    seeds.push_back({name, std::move(input)});
  };
  boxSeed("seed-notes", [](BoxImpl& box) {
    for (int i = 0; i < 20; ++i)
      box.add(Value(std::make_shared<Note>(noteText(i))));
  });
  boxSeed("seed-long-note", [](BoxImpl& box) {
    box.add(Value(std::make_shared<Note>(u"short")));
    box.add(Value(std::make_shared<Note>(std::u16string(5000, u'\u06A9'))));
    box.add(Value(std::make_shared<Note>(u"after")));
  });
  boxSeed("seed-large-map", [](BoxImpl& box) {
    box.add(Value(manyEntryMap(1000)));
    box.add(Value(std::make_shared<Note>(u"after the map")));
  });
  boxSeed("seed-changes", [](BoxImpl& box) {
    for (int i = 0; i < 8; ++i)
      box.add(Value(std::make_shared<Note>(noteText(i))));
    box.put(Key{std::u16string(u"text key")}, Value(IntList{1, 2, 3}));
    box.put(Key{int64_t{2}}, Value(std::make_shared<Note>(u"replaced")));
    box.deleteKey(Key{int64_t{3}});
    box.deleteKey(Key{std::u16string(u"text key")});
  });

  auto framedSeed = [&](const std::string& name, const Value& value) {
    BinaryWriterImpl writer(facade);
    writer.write(value);
    const std::span<const uint8_t> plaintext = writer.toBytes();
    std::vector<uint8_t> input{1};
    for (const auto& record : {framedRecord(0, 1, plaintext), framedRecord(0, 2, {})})
      input.insert(input.end(), record.begin(), record.end());
    seeds.push_back({name, std::move(input)});
  };
  framedSeed("framed-large-map", Value(manyEntryMap(1000)));
  framedSeed("framed-note", Value(std::make_shared<Note>(std::u16string(1500, u'x'))));

  // Small, and still far more work to step over than its open may do. After
  // records that pass their check: with none, the open names a wrong key.
  seeds.push_back(
      {"planted-lengths", withPlantedLengths(seeds.front().input, 12 * 1024, 4 * 1024), false});
  return seeds;
}

}  // namespace pelm::testing
