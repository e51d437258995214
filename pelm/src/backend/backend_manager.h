#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pelm/cipher.h"
#include "pelm/file_system.h"
#include "pelm/recovery.h"

namespace pelm {

class StorageBackend;

// Turns a box name and the store's home folder into the box's files and the
// backend that keeps them.
class BackendManager {
 public:
  // Recovery at open is told to reportRecovery.
  BackendManager(std::string separator, std::shared_ptr<FileSystem> fileSystem,
                 RecoveryReporter reportRecovery = printRecovery);

  // The backend of one box, not yet initialised: only the home folder is
  // made when missing. The box's own files are chosen, cleaned up and opened
  // by initialize, once it holds the box's lock. "You need to initialize
  // Pelm or provide a path to store the box." when there is no home folder.
  std::unique_ptr<StorageBackend> open(const std::string& name,
                                       const std::optional<std::string>& path,
                                       std::shared_ptr<PelmCipher> cipher);

  const std::string& separator() const { return separator_; }

 private:
  std::string separator_;
  std::shared_ptr<FileSystem> fileSystem_;
  RecoveryReporter reportRecovery_;
};

}  // namespace pelm
