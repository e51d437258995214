#include "backend/backend_manager.h"

#include <iostream>

#include "backend/storage_backend_vm.h"
#include "pelm/error.h"

namespace pelm {

BackendManager::BackendManager(std::string separator, std::shared_ptr<FileSystem> fileSystem)
    : separator_(std::move(separator)), fileSystem_(std::move(fileSystem)) {}

std::unique_ptr<StorageBackend> BackendManager::open(const std::string& name,
                                                     const std::optional<std::string>& path,
                                                     std::shared_ptr<PelmCipher> cipher) {
  if (!path)
    throw PelmError("You need to initialize Pelm or provide a path to store the box.");
  if (!fileSystem_->exists(*path))
    fileSystem_->createDirectories(*path);
  std::string boxFile = findPelmFileAndCleanUp(name, *path);
  std::string lockFile = *path + separator_ + name + ".lock";
  auto backend = std::make_unique<StorageBackendVm>(fileSystem_, *path, std::move(boxFile),
                                                    std::move(lockFile), std::move(cipher));
  backend->open();
  return backend;
}

std::string BackendManager::findPelmFileAndCleanUp(const std::string& name,
                                                   const std::string& path) {
  std::string boxFile = path + separator_ + name + ".pelm";
  std::string compactionFile = path + separator_ + name + ".pelmc";
  if (fileSystem_->exists(boxFile)) {
    if (fileSystem_->exists(compactionFile))
      fileSystem_->remove(compactionFile);
  } else if (fileSystem_->exists(compactionFile)) {
    std::cout << "Restoring compacted file." << std::endl;
    fileSystem_->rename(compactionFile, boxFile);
    fileSystem_->syncDirectory(path);
  } else {
    fileSystem_->createEmpty(boxFile);
  }
  return boxFile;
}

}  // namespace pelm
