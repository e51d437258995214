#include "backend/backend_manager.h"

#include <iostream>

#include "pelm/error.h"

namespace pelm {

BackendManager::BackendManager(std::string separator, std::shared_ptr<FileSystem> fileSystem)
    : separator_(std::move(separator)), fileSystem_(std::move(fileSystem)) {}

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
