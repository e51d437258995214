/*
 * Tests PasswordHash's stored form: pbkdf2-sha256, the iteration count, a base64 salt and a base64
 * hash, joined by '$'. It also tests how verify treats that form, plain stored text and malformed
 * strings. Most tests use a small iteration count to stay fast; one checks the default count.
 */
#include "core/password_hash.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Far below the default, only to keep the tests quick. The count is written into the stored form,
// and verify reads it back from there.
constexpr int kFewIterations = 1000;

TEST(PasswordHash, HashedFormVerifiesOnlyTheSamePassword) {
  const QString stored = PasswordHash::hash("correct horse", kFewIterations);
  const QStringList parts = stored.split('$');
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0], "pbkdf2-sha256");
  EXPECT_EQ(parts[1], "1000");
  // A 16-byte salt and a 32-byte derived key, both base64 in the third and fourth fields.
  EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
  EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
  EXPECT_FALSE(stored.contains("correct horse"));
  EXPECT_TRUE(PasswordHash::verify("correct horse", stored));
  EXPECT_FALSE(PasswordHash::verify("correct horsE", stored));
  EXPECT_FALSE(PasswordHash::verify("", stored));
  // Even at this low count, a hashed form is not flagged for rehash, while plain text is.
  EXPECT_FALSE(PasswordHash::needsRehash(stored));
}

TEST(PasswordHash, SaltMakesEveryHashDifferent) {
  // Each call draws a new salt, so the same password gives different strings.
  EXPECT_NE(PasswordHash::hash("same", kFewIterations), PasswordHash::hash("same", kFewIterations));
}

TEST(PasswordHash, DefaultUsesTheFullIterationCount) {
  const QString stored = PasswordHash::hash("Abcdefgh1");
  EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$600000$"));
  EXPECT_TRUE(PasswordHash::verify("Abcdefgh1", stored));
}

TEST(PasswordHash, KnownDerivationVector) {
  // PBKDF2-HMAC-SHA256("password", "salt", 1 iteration), RFC 7914 style vector.
  const QString stored =
      "pbkdf2-sha256$1$" + QString::fromLatin1(QByteArray("salt").toBase64()) + "$" +
      QString::fromLatin1(QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480"
                                              "805987cb70be17b")
                              .toBase64());
  EXPECT_TRUE(PasswordHash::verify("password", stored));
}

TEST(PasswordHash, PlainStoredTextComparesAsTyped) {
  // Text not in the hashed form is treated as a plain password: it is flagged for rehash and
  // compared exactly, case included.
  EXPECT_TRUE(PasswordHash::needsRehash("Abcdefgh1"));
  EXPECT_TRUE(PasswordHash::verify("Abcdefgh1", "Abcdefgh1"));
  EXPECT_FALSE(PasswordHash::verify("abcdefgh1", "Abcdefgh1"));
}

TEST(PasswordHash, MalformedHashesMatchNothing) {
  const QString good = PasswordHash::hash("pw", kFewIterations);
  const QStringList parts = good.split('$');
  // Each breaks one rule: too few fields, a count that is not a number or is zero, negative or too
  // large for an int, an empty salt, a cut-short hash, a hash that is not base64, or a fifth
  // field.
  const QString malformed[] = {
      "pbkdf2-sha256$",
      "pbkdf2-sha256$1000$" + parts[2],
      "pbkdf2-sha256$abc$" + parts[2] + "$" + parts[3],
      "pbkdf2-sha256$0$" + parts[2] + "$" + parts[3],
      "pbkdf2-sha256$-5$" + parts[2] + "$" + parts[3],
      "pbkdf2-sha256$99999999999$" + parts[2] + "$" + parts[3],
      "pbkdf2-sha256$1000$$" + parts[3],
      "pbkdf2-sha256$1000$" + parts[2] + "$" + parts[3].left(8),
      "pbkdf2-sha256$1000$" + parts[2] + "$!!!",
      good + "$extra",
  };
  for (const QString& stored : malformed)
    EXPECT_FALSE(PasswordHash::verify("pw", stored)) << stored.toStdString();
}

}  // namespace
