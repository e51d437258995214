/*
 * Declares CustomFile's two stored names for the record codec, builds a file record from its
 * parts, derives a stable id from a path and resolves where the copy lives.
 */
#include "models/custom_file.h"

#include "models/abstract/record_codec.h"
#include "utils.h"

RECORD_FIELDS(CustomFile, savedName, realName);

// Moves each text into a new record; fields not named here keep their defaults.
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

// FNV-1a over the path's UTF-8 bytes, cut to 53 bits.
qint64 CustomFile::idForPath(const QString& path) {
  constexpr quint64 kOffsetBasis = 14695981039346656037ULL;
  constexpr quint64 kPrime = 1099511628211ULL;
  // Keeping the low 53 bits bounds the id at 2^53 − 1 = 9007199254740991.
  constexpr quint64 kExactBits = (quint64(1) << 53) - 1;
  quint64 hash = kOffsetBasis;
  for (const char byte : path.toUtf8()) {
    // Going through unsigned char stops bytes above 0x7F from sign-extending into the hash's high
    // bits.
    hash ^= static_cast<unsigned char>(byte);
    hash *= kPrime;
  }
  return static_cast<qint64>(hash & kExactBits);
}

QString CustomFile::path() const {
  return Utils::getFilePath(savedName.value_or(QString()));
}
