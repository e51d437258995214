/*
 * Defines the record used by the store tests: a PelmObject holding one UTF-16 text, an adapter
 * that writes and reads it as a single string under type id 1, and helpers that derive a cipher
 * key and a note text from a number.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "pelm/aes_cipher.h"
#include "pelm/pelm_object.h"
#include "pelm/type_adapter.h"

namespace pelm::testing {

// A small stored record: one text.
class Note : public PelmObject {
 public:
  explicit Note(std::u16string text = u"") : text(std::move(text)) {}
  std::u16string text;
};

class NoteAdapter : public TypeAdapter<Note> {
 public:
  int typeId() const override { return 1; }
  std::shared_ptr<Note> read(BinaryReader& reader) const override {
    return std::make_shared<Note>(reader.readString());
  }
  void write(BinaryWriter& writer, const Note& note) const override {
    writer.writeString(note.text);
  }
};

inline std::shared_ptr<PelmAesCipher> makeCipher(uint8_t seed = 7) {
  // Key bytes run seed, seed+1, … seed+31, wrapping in uint8_t, so equal seeds give equal keys and
  // another seed gives another key.
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(seed + i);
  return std::make_shared<PelmAesCipher>(key);
}

// For example, noteText(27) is "note " followed by twelve 'b' (27 % 26 = 1) and then "27".
inline std::u16string noteText(int64_t i, size_t length = 12) {
  std::u16string text = u"note " + std::u16string(length, u'a' + static_cast<char16_t>(i % 26));
  for (char c : std::to_string(i))
    text += static_cast<char16_t>(c);
  return text;
}

}  // namespace pelm::testing
