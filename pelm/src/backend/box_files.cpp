/*
 * Picks which file holds a box's frames and then settles the folder so that exactly the box file
 * remains.
 */
#include "backend/box_files.h"

#include <iostream>

namespace pelm {

std::optional<std::string> findPelmFile(FileSystem& fileSystem, const BoxFiles& files) {
  if (fileSystem.exists(files.boxFile))
    return files.boxFile;
  if (fileSystem.exists(files.compactionFile))
    return files.compactionFile;
  return std::nullopt;
}

void cleanUpAfterLoading(FileSystem& fileSystem, const BoxFiles& files,
                         const std::optional<std::string>& loaded) {
  // A compaction file next to an intact box file is stale.
  if (loaded == files.boxFile) {
    if (fileSystem.exists(files.compactionFile))
      fileSystem.remove(files.compactionFile);
    return;
  }
  if (loaded == files.compactionFile) {
    std::cout << "Restoring compacted file." << std::endl;
    fileSystem.rename(files.compactionFile, files.boxFile);
  } else {
    fileSystem.createEmpty(files.boxFile);
  }
  // The rename or creation must survive a crash. The path that only removes a stale file returns
  // before this sync.
  fileSystem.syncDirectory(files.folder);
}

}  // namespace pelm
