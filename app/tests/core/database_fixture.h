#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>

#include "database/custom_secure_storage.h"
#include "pelm/aes_cipher.h"
#include "pelm/pelm.h"
#include "platform/service_locator.h"
#include "startup.h"
#include "utils.h"

// Points the process-wide store at the "databases" folder of the current app
// path. The adapters are registered with the first store a process opens and
// kept: a second registration is refused, so every fixture comes through here.
inline void openStoreForTesting() {
  // A City is stored as 36.
  if (pelm::Pelm().findAdapterForTypeId(36) == nullptr)
    initPelmDatabase(pelm::Pelm());
  else
    pelm::Pelm().init(Utils::getDatabasesPath().toStdString());
}

// Databases over real box files: a throwaway folder beside a pretend
// executable, the store pointed at its "databases" folder with the record
// adapters registered once, a fresh service locator and a cached password.
class DatabaseTest : public testing::Test {
 protected:
  static constexpr const char* kPassword = "Abcdefgh1";

  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Utils::setAppPathForTesting(QDir::toNativeSeparators(dir_.path()));
    openStoreForTesting();
    ServiceLocator::instance().reset();
    setupSingletons(ServiceLocator::instance());
    setPassword(QString::fromLatin1(kPassword));
  }

  void TearDown() override {
    EXPECT_EQ(lockFiles(), QStringList()) << "every operation releases its box";
    ServiceLocator::instance().reset();
    Utils::setAppPathForTesting(std::nullopt);
  }

  template <class Database>
  std::shared_ptr<Database> db() {
    return ServiceLocator::instance().get<Database>();
  }

  void setPassword(std::optional<QString> password) {
    db<CustomSecureStorage>()->setCachedPasswordForTesting(std::move(password));
  }

  // The key is the password's bytes fitted to 32, with nothing else.
  static std::shared_ptr<pelm::PelmAesCipher> storeCipher() {
    const QByteArray utf8 = QByteArray(kPassword);
    const auto key = Utils::expandTo32Bytes(std::vector<uint8_t>(utf8.begin(), utf8.end()));
    std::array<uint8_t, 32> bytes{};
    std::copy(key.begin(), key.end(), bytes.begin());
    return std::make_shared<pelm::PelmAesCipher>(bytes);
  }

  QString boxFile(const QString& boxName) const {
    return Utils::getDatabasesPath() + QDir::separator() + boxName.toLower() + ".pelm";
  }

  QByteArray fileBytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QStringList lockFiles() const {
    QStringList found;
    QDirIterator it(dir_.path(), {"*.lock"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      found << it.next();
    return found;
  }

  QTemporaryDir dir_;
};
