#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pelm/cipher.h"
#include "pelm/file_system.h"

namespace pelm {

class StorageBackend;

// Turns a box name and the store's home folder into the box's files and the
// backend that keeps them.
class BackendManager {
 public:
  BackendManager(std::string separator, std::shared_ptr<FileSystem> fileSystem);

  // The backend of one box, its files prepared and its handles open, not yet
  // initialised. "You need to initialize Pelm or provide a path to store the
  // box." when there is no home folder.
  std::unique_ptr<StorageBackend> open(const std::string& name,
                                       const std::optional<std::string>& path,
                                       std::shared_ptr<PelmCipher> cipher);

  // The box file to use: a leftover compaction file is deleted when the box
  // file exists, and becomes the box file when it does not.
  std::string findPelmFileAndCleanUp(const std::string& name, const std::string& path);

  const std::string& separator() const { return separator_; }

 private:
  std::string separator_;
  std::shared_ptr<FileSystem> fileSystem_;
};

}  // namespace pelm
