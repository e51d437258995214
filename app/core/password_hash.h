#pragma once

#include <QString>

// Administrator passwords as stored in their record: a salted PBKDF2-HMAC-
// SHA256 hash in the text form "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash in base64). Texts written before hashing are plain
// passwords; they still verify, and callers store them hashed after a good
// sign-in (needsRehash).
class PasswordHash {
 public:
  static constexpr int kIterations = 600000;

  PasswordHash() = delete;

  // A new hash with a fresh 16-byte salt. Raises std::runtime_error when the
  // random source or the derivation fails.
  static QString hash(const QString& password, int iterations = kIterations);
  // Whether the password matches the stored text (hashed or plain). A hashed
  // text that is malformed matches nothing.
  static bool verify(const QString& password, const QString& stored);
  // True for a stored text that is not in the hashed form.
  static bool needsRehash(const QString& stored);
};
