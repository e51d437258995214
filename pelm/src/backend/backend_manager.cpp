/*
 * Builds the storage backend of one named box under the store's home folder. It creates that
 * folder when missing and passes the shared file system and recovery reporter on to the backend.
 */
#include "backend/backend_manager.h"

#include "backend/storage_backend_vm.h"
#include "pelm/error.h"

namespace pelm {

BackendManager::BackendManager(std::string separator, std::shared_ptr<FileSystem> fileSystem,
                               RecoveryReporter reportRecovery)
    : separator_(std::move(separator)),
      fileSystem_(std::move(fileSystem)),
      reportRecovery_(std::move(reportRecovery)) {}

std::unique_ptr<StorageBackend> BackendManager::open(const std::string& name,
                                                     const std::optional<std::string>& path,
                                                     std::shared_ptr<PelmCipher> cipher) {
  if (!path)
    throw PelmError("You need to initialize Pelm or provide a path to store the box.");
  if (!fileSystem_->exists(*path)) {
    // The directory entry is synced in the parent. Without a separator, or with one only at
    // position 0 (as in "/data"), no parent is synced.
    fileSystem_->createDirectories(*path);
    // The new folder's entry must last as long as the records put in it.
    if (size_t last = path->rfind(separator_); last != std::string::npos && last > 0)
      fileSystem_->syncDirectory(path->substr(0, last));
  }
  // The backend is returned unopened; it has not yet touched the box's own files.
  return std::make_unique<StorageBackendVm>(fileSystem_, BoxFiles(*path, name, separator_),
                                            std::move(cipher), reportRecovery_);
}

}  // namespace pelm
