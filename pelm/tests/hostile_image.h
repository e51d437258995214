#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "note_record.h"
#include "pelm/cipher.h"
#include "pelm/crc32.h"
#include "pelm/error.h"
#include "pelm/pelm.h"
#include "temp_folder.h"

namespace pelm::testing {

inline void appendUint32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Frames whose checksums pass, built around keys and plaintexts taken from
// the input, so that hostile bytes reach the key and value decoders. The
// input is read as records of [key kind][key byte][plaintext length, 2 bytes
// little-endian][bytes]; a plaintext length of 0 makes a deletion frame.
// Plaintexts of up to 65,535 bytes make frames far longer than a block or a
// page, and values such as maps with many entries.
inline std::vector<uint8_t> framedImage(std::span<const uint8_t> input, PelmCipher& cipher) {
  std::vector<uint8_t> image;
  size_t at = 0;
  while (at + 4 <= input.size()) {
    uint8_t kind = input[at] % 3;  // 2: an unsupported kind
    uint8_t keyByte = input[at + 1];
    size_t declared = size_t{input[at + 2]} | size_t{input[at + 3]} << 8;
    size_t length = std::min(declared, input.size() - at - 4);
    std::span<const uint8_t> plaintext = input.subspan(at + 4, length);
    at += 4 + length;

    std::vector<uint8_t> frame(4, 0);
    frame.push_back(kind);
    if (kind == 1) {
      frame.push_back(keyByte % 8);
      frame.insert(frame.end(), keyByte % 8, 'k');
    } else {
      appendUint32(frame, keyByte);
    }
    if (!plaintext.empty()) {
      size_t start = frame.size();
      frame.resize(start + plaintext.size() + 32);
      frame.resize(start + cipher.encrypt(plaintext.data(), plaintext.size(), frame.data(), start));
    }
    uint32_t total = static_cast<uint32_t>(frame.size() + 4);
    for (int i = 0; i < 4; ++i)
      frame[i] = static_cast<uint8_t>(total >> (8 * i));
    appendUint32(frame, Crc32::compute(frame.data(), frame.size(), cipher.calculateKeyCrc()));
    image.insert(image.end(), frame.begin(), frame.end());
  }
  return image;
}

// The input of framedImage that makes one frame of the plaintext.
inline std::vector<uint8_t> framedRecord(uint8_t kind, uint8_t keyByte,
                                         std::span<const uint8_t> plaintext) {
  const size_t length = std::min<size_t>(plaintext.size(), 0xFFFF);
  // Sized once and filled in place: growing a four-byte vector by insert trips a
  // false bounds warning of GCC 12 at -O3.
  std::vector<uint8_t> record(4 + length);
  record[0] = kind;
  record[1] = keyByte;
  record[2] = static_cast<uint8_t>(length);
  record[3] = static_cast<uint8_t>(length >> 8);
  std::copy_n(plaintext.begin(), length, record.begin() + 4);
  return record;
}

// The image grown to `size` bytes with bytes that look like many long frames
// to a resync, and none of which passes its check: every 6 bytes over the
// first `plantedFor` bytes appended, the length field of a frame of about
// three quarters of the whole, a text key kind and a key length of 7; zeros
// after them. No key is needed to make it.
inline std::vector<uint8_t> withPlantedLengths(std::vector<uint8_t> image, size_t size,
                                               size_t plantedFor) {
  // Length, kind, key length, 7 key bytes, IV and blocks, CRC: 33 + 16 m.
  const auto length = static_cast<uint32_t>(33 + (size * 3 / 4 - 33) / 16 * 16);
  const size_t from = image.size();
  image.resize(size, 0);
  for (size_t at = from; at + 6 <= from + plantedFor && at + length <= size; at += 6) {
    for (int b = 0; b < 4; ++b)
      image[at + b] = static_cast<uint8_t>(length >> (8 * b));
    image[at + 4] = 1;
    image[at + 5] = 7;
  }
  return image;
}

// The box file a fuzzer input stands for: its first byte chooses between
// the raw image (even) and frames that pass their check around the rest.
inline std::vector<uint8_t> imageOfFuzzInput(std::span<const uint8_t> input, PelmCipher& cipher) {
  if (input.empty())
    return {};
  std::span<const uint8_t> rest = input.subspan(1);
  return input[0] & 1 ? framedImage(rest, cipher) : std::vector<uint8_t>(rest.begin(), rest.end());
}

// Opens the image as the box file "hostile" and reads every value. The
// errors the store raises for bad bytes give false; anything else escapes.
// A copy the open moved aside is removed, so that none pile up.
inline bool openImage(PelmImpl& facade, const std::string& home, std::span<const uint8_t> image,
                      std::shared_ptr<PelmCipher> cipher) {
  const std::string boxFile = home + "/hostile.pelm";
  writeBytes(boxFile, std::vector<uint8_t>(image.begin(), image.end()));
  struct RemoveMovedAside {
    std::string path;
    ~RemoveMovedAside() { std::filesystem::remove(path); }
  } removeMovedAside{boxFile + ".damaged"};
  try {
    Box<Note> box = facade.openBox<Note>("hostile", std::move(cipher));
    for (size_t i = 0; i < box.length(); ++i)
      box.impl()->getAt(i);
    box.impl()->values();
    box.close();
    return true;
  } catch (const PelmError&) {
  } catch (const FormatError&) {
  } catch (const std::out_of_range&) {
  } catch (const std::invalid_argument&) {
  }
  return false;
}

}  // namespace pelm::testing
