/*
 * Turns administrator passwords into salted PBKDF2-HMAC-SHA256 texts and checks passwords against
 * them, with OpenSSL for random bytes, derivation and comparison. hash draws a random salt,
 * derives a 32-byte digest, then joins scheme, iteration count, salt and digest with dollar signs.
 * verify splits that text again, checks each part and derives again with the stored salt and
 * count. A text without the scheme prefix is compared as a plain password.
 */
#include "core/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QList>
#include <stdexcept>

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kSaltLength = 16;
constexpr int kHashLength = 32;
// Bounds a stored iteration count, so a damaged record cannot stall sign-in.
constexpr long kMaxIterations = 10'000'000;

// Derives kHashLength bytes from the password's UTF-8 bytes; a failure result from OpenSSL becomes
// an exception, so no zero-filled digest is returned.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
  const QByteArray secret = password.toUtf8();
  QByteArray out(kHashLength, '\0');
  if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                        reinterpret_cast<const unsigned char*>(salt.constData()),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(), kHashLength,
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
    throw std::runtime_error("The password could not be hashed.");
  return out;
}

bool decodeBase64(const QByteArray& text, QByteArray& out) {
  auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!result)
    return false;
  out = *result;
  return true;
}

}  // namespace

QString PasswordHash::hash(const QString& password, int iterations) {
  // Uses the same bounds verify applies to a stored count, so every text this writes can later be
  // verified.
  if (iterations < 1 || iterations > kMaxIterations)
    throw std::invalid_argument("Iteration count out of range.");
  QByteArray salt(kSaltLength, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltLength) != 1)
    throw std::runtime_error("No random bytes for the password salt.");
  const QByteArray digest = derive(password, salt, iterations);
  return QStringLiteral("%1$%2$%3$%4")
      .arg(QLatin1String(kScheme))
      .arg(iterations)
      .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

bool PasswordHash::needsRehash(const QString& stored) {
  return !stored.startsWith(QLatin1String(kScheme) + u'$');
}

bool PasswordHash::verify(const QString& password, const QString& stored) {
  if (needsRehash(stored))
    return password == stored;
  // Base64 has no dollar sign, so a well-formed text splits into exactly four parts: scheme, count
  // such as "600000", salt, digest.
  const QList<QByteArray> parts = stored.toLatin1().split('$');
  if (parts.size() != 4)
    return false;
  bool numeric = false;
  const long iterations = parts[1].toLong(&numeric);
  if (!numeric || iterations < 1 || iterations > kMaxIterations)
    return false;
  QByteArray salt, expected;
  if (!decodeBase64(parts[2], salt) || !decodeBase64(parts[3], expected) || salt.isEmpty() ||
      expected.size() != kHashLength)
    return false;
  const QByteArray actual = derive(password, salt, static_cast<int>(iterations));
  // Compares all 32 bytes in time that does not depend on where they differ; the size check above
  // guarantees expected holds that many.
  return CRYPTO_memcmp(actual.constData(), expected.constData(), kHashLength) == 0;
}
