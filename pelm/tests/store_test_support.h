#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "fault_injecting_file_system.h"
#include "pelm/aes_cipher.h"
#include "pelm/pelm.h"
#include "pelm/pelm_object.h"
#include "temp_folder.h"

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
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(seed + i);
  return std::make_shared<PelmAesCipher>(key);
}

inline std::u16string noteText(int64_t i, size_t length = 12) {
  std::u16string text = u"note " + std::u16string(length, u'a' + static_cast<char16_t>(i % 26));
  for (char c : std::to_string(i))
    text += static_cast<char16_t>(c);
  return text;
}

// A facade over a fault-injecting file system and a fresh home folder.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    facade->registerAdapter(std::make_shared<NoteAdapter>());
    facade->init(home);
  }

  std::string boxFile(const std::string& name = "notes") const {
    return home + "/" + name + ".pelm";
  }
  std::string lockFile(const std::string& name = "notes") const {
    return home + "/" + name + ".lock";
  }

  Box<Note> openNotes(std::shared_ptr<PelmCipher> withCipher = nullptr) {
    return facade->openBox<Note>("notes", withCipher ? withCipher : cipher);
  }

  // A closed box file holding `count` notes under keys 0 to count - 1.
  void writeNotes(int count, size_t textLength = 12) {
    Box<Note> box = openNotes();
    for (int i = 0; i < count; ++i)
      box.add(std::make_shared<Note>(noteText(i, textLength)));
    box.close();
  }

  // Opens the box and gives what the console said.
  std::string openCapturing(Box<Note>& box) {
    ::testing::internal::CaptureStdout();
    try {
      box = openNotes();
    } catch (...) {
      ::testing::internal::GetCapturedStdout();
      throw;
    }
    return ::testing::internal::GetCapturedStdout();
  }

  TempFolder folder;
  std::string home = folder.file("home/databases");
  std::shared_ptr<FaultInjectingFileSystem> fs = std::make_shared<FaultInjectingFileSystem>();
  std::unique_ptr<PelmImpl> facade = std::make_unique<PelmImpl>(fs);
  std::shared_ptr<PelmCipher> cipher = makeCipher();
};

}  // namespace pelm::testing
