#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fault_injecting_file_system.h"
#include "note_record.h"
#include "pelm/error.h"
#include "pelm/pelm.h"
#include "temp_folder.h"

namespace pelm::testing {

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

  // The open fails with the message and leaves the folder as `after`.
  void expectOpenRefused(const std::string& message,
                         const std::map<std::string, std::vector<uint8_t>>& after,
                         std::shared_ptr<PelmCipher> withCipher = nullptr) {
    try {
      openNotes(std::move(withCipher));
      ADD_FAILURE() << "the box opened";
    } catch (const PelmError& error) {
      EXPECT_EQ(error.message(), message);
    }
    EXPECT_EQ(folderContents(home), after);
    EXPECT_FALSE(facade->isBoxOpen("notes"));
  }

  TempFolder folder;
  std::string home = folder.file("home/databases");
  std::shared_ptr<FaultInjectingFileSystem> fs = std::make_shared<FaultInjectingFileSystem>();
  // What recovery reported, besides printing it as it does by default.
  std::vector<RecoveryReport> recoveries;
  // Runs when recovery reports, if set.
  std::function<void()> onRecovery;
  std::unique_ptr<PelmImpl> facade = std::make_unique<PelmImpl>(fs, [this](const auto& report) {
    recoveries.push_back(report);
    printRecovery(report);
    if (onRecovery)
      onRecovery();
  });
  std::shared_ptr<PelmCipher> cipher = makeCipher();
};

}  // namespace pelm::testing
