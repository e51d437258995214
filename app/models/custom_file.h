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

  // Where the copy is: the "files" folder, the separator, then savedName
  // (nothing after the separator while savedName is missing).
  QString path() const;

  // The id of the copy at `path`: the same path gives the same id in every run, and the
  // id stays within the integers a binary64 holds exactly (the store keeps integers so).
  static qint64 idForPath(const QString& path);

  static std::shared_ptr<CustomFile> init(Text createdAt, Integer id, Text realName, Text savedName,
                                          Text updatedAt);
};

class CustomFileAdapter : public RecordAdapter<CustomFile> {};
