/*
 * Holds the helpers the database template calls: the newest-first stamp comparison, error
 * printing, a PelmAesCipher built from the cached key bytes, and the store choice. That choice is
 * Pelm(), or an override a test has installed.
 */
#include "database/abstract/custom_database.h"

#include <QDebug>

namespace database_detail {

namespace {

// A function-local static, so the override starts null and changes only through
// setStoreForTesting.
pelm::PelmImpl*& storeOverride() {
  static pelm::PelmImpl* store = nullptr;
  return store;
}

}  // namespace

bool isNewer(const std::optional<QString>& a, const std::optional<QString>& b) {
  return isNewer(a ? QStringView(*a) : QStringView(), b ? QStringView(*b) : QStringView());
}

bool isNewer(QStringView a, QStringView b) {
  // A case-sensitive comparison orders by UTF-16 code units.
  return a.compare(b, Qt::CaseSensitive) > 0;
}

void printError(const std::exception& error) {
  qWarning().noquote() << QStringLiteral("mylog error:") + QString::fromUtf8(error.what());
}

std::shared_ptr<pelm::PelmCipher> cipherFor(const std::vector<uint8_t>& key) {
  std::array<uint8_t, pelm::PelmAesCipher::kKeySize> bytes{};
  // The key must have exactly kKeySize bytes; any other length is refused, never padded or cut.
  if (key.size() != bytes.size())
    throw std::invalid_argument(pelm::kBadKeyLength);
  std::copy(key.begin(), key.end(), bytes.begin());
  return std::make_shared<pelm::PelmAesCipher>(bytes);
}

pelm::PelmImpl& store() {
  pelm::PelmImpl* set = storeOverride();
  return set ? *set : pelm::Pelm();
}

void setStoreForTesting(pelm::PelmImpl* store) {
  storeOverride() = store;
}

}  // namespace database_detail
