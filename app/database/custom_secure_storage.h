#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace QKeychain {
class Job;
}

// The one door to the protected key store entry that holds the first
// administrator's password, the source of every box key. The keychain jobs
// are asynchronous: every operation reports once, to its done or its error
// callback, and never later than the timeout, so a missing or hanging secret
// service is an error the caller sees. The plain-file fallback of the
// keychain library stays off.
//
// The callbacks run on the caller's thread through the event loop. When a
// context object is given and is gone by then, they are dropped; the caches
// are updated either way.
class CustomSecureStorage : public QObject {
  Q_OBJECT

 public:
  using Key = std::vector<uint8_t>;
  using Failure = std::function<void(const QString& error)>;

  static constexpr const char* kServiceName = "records-app";
  static constexpr const char* kEntryName = "key";
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  explicit CustomSecureStorage(QString serviceName = QString::fromLatin1(kServiceName),
                               QString entryName = QString::fromLatin1(kEntryName),
                               QObject* parent = nullptr);
  ~CustomSecureStorage() override;

  const QString& serviceName() const { return serviceName_; }
  const QString& entryName() const { return entryName_; }
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

  // The stored password, or none when there is no entry; cached.
  void read(QObject* context, std::function<void(const std::optional<QString>&)> done,
            Failure failed);
  // Caches the password, then stores it; none deletes the entry. On failure
  // the cache goes back to what it held before.
  void write(QObject* context, const std::optional<QString>& password, std::function<void()> done,
             Failure failed);
  void containsKey(QObject* context, std::function<void(bool)> done, Failure failed);
  // The box key (the password's UTF-8 bytes fitted to 32), or none when no
  // password is stored. An empty stored password is an error, never a key.
  void getValueBytes(QObject* context, std::function<void(const std::optional<Key>&)> done,
                     Failure failed);

  // The key from what this process has already read or written, without
  // asking the key store: the databases take it synchronously. None before
  // the first read or write, or when no password is stored. Raises
  // std::invalid_argument for an empty password.
  std::optional<Key> cachedValueBytes();

  // Test seam: as if the password had been read from the key store.
  void setCachedPasswordForTesting(std::optional<QString> password) {
    cachePassword(std::move(password));
  }

 private:
  // Runs the job; onFinished sees the finished job only if it finished in
  // time, failed gets the timeout otherwise.
  void run(QKeychain::Job* job, std::function<void(QKeychain::Job&)> onFinished, Failure failed);
  void cachePassword(std::optional<QString> password);

  QString serviceName_;
  QString entryName_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::optional<QString> password_;
  std::optional<Key> keyBytes_;
};
