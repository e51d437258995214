#pragma once

#include <optional>
#include <string>

#include "pelm/file_system.h"

namespace pelm {

// The files of one box in its folder: the box file ("<name>.pelm"), the
// compaction file ("<name>.pelmc") and the lock file ("<name>.lock").
struct BoxFiles {
  BoxFiles(std::string folder, const std::string& name, const std::string& separator)
      : folder(std::move(folder)),
        boxFile(this->folder + separator + name + ".pelm"),
        compactionFile(this->folder + separator + name + ".pelmc"),
        lockFile(this->folder + separator + name + ".lock") {}

  std::string folder;
  std::string boxFile;
  std::string compactionFile;
  std::string lockFile;
};

// The file that holds the box's frames: the box file, or a compaction file
// left alone (its rename into the box file's place was cut short), or none
// for a new box. Changes nothing, so that a box whose frames then fail to
// load is left as it was.
std::optional<std::string> findPelmFile(FileSystem& fileSystem, const BoxFiles& files);

// Once the frames of `loaded` (what findPelmFile gave) are in: a compaction
// file beside the box file is deleted, a lone one becomes the box file
// ("Restoring compacted file."), and a new box gets an empty box file.
void cleanUpAfterLoading(FileSystem& fileSystem, const BoxFiles& files,
                         const std::optional<std::string>& loaded);

}  // namespace pelm
