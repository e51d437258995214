#include "models/custom_file.h"

#include "models/abstract/record_codec.h"

RECORD_FIELDS(CustomFile, savedName, realName);

std::shared_ptr<CustomFile> CustomFile::init(Text createdAt, Integer id, Text realName,
                                             Text savedName, Text updatedAt) {
  auto file = std::make_shared<CustomFile>();
  file->createdAt = std::move(createdAt);
  file->id = id;
  file->realName = std::move(realName);
  file->savedName = std::move(savedName);
  file->updatedAt = std::move(updatedAt);
  return file;
}
