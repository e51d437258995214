#pragma once

#include "models/abstract/record.h"

// A document attached to a circular, kept as a copy in the "files" folder
// beside the executable. Stored inside its circular, never on its own.
class CustomFile : public Record<CustomFile, 18> {
 public:
  // The name of the copy in the "files" folder.
  Text savedName;
  // The name the document had when it was picked.
  Text realName;

  static std::shared_ptr<CustomFile> init(Text createdAt, Integer id, Text realName, Text savedName,
                                          Text updatedAt);
};

class CustomFileAdapter : public RecordAdapter<CustomFile> {};
