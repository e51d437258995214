/*
 * Keeps one password in the platform keychain under a service and entry name, and caches it, with
 * key bytes derived from it, for the databases. Each operation creates a QKeychain job and hands
 * it to run. Run settles the job once, by whichever comes first of the finished signal and a
 * timeout, and maps its error to done or failed. Callbacks given a context object are dropped once
 * that object is destroyed. Read and write update the cached password; cachedValueBytes derives
 * the key on first use and keeps it until the password changes.
 */
#include "database/custom_secure_storage.h"

#include <qt6keychain/keychain.h>

#include <QPointer>
#include <QTimer>
#include <memory>
#include <stdexcept>
#include <utility>

#include "utils.h"

namespace {

// Wraps a callback so that it is dropped once its context object is gone.
template <class F>
auto guarded(QObject* context, F callback) {
  // hasContext separates a null context, where the callback is always called, from a context since
  // deleted, where the QPointer has gone null and the callback is skipped.
  return [hasContext = context != nullptr, alive = QPointer<QObject>(context),
          callback = std::move(callback)](auto&&... args) {
    if (hasContext && !alive)
      return;
    // An empty std::function is skipped, since calling it would throw std::bad_function_call.
    if (callback)
      callback(std::forward<decltype(args)>(args)...);
  };
}

QString jobError(const QKeychain::Job& job) {
  // Falls back to the numeric error code when the job gives no text, so failed never receives an
  // empty message.
  return job.errorString().isEmpty() ? QStringLiteral("Keychain error %1").arg(job.error())
                                     : job.errorString();
}

}  // namespace

CustomSecureStorage::CustomSecureStorage(QString serviceName, QString entryName, QObject* parent)
    : QObject(parent), serviceName_(std::move(serviceName)), entryName_(std::move(entryName)) {}

// The key store answers a running job through the job itself, later: one still running is let
// go to finish on its own, and deletes itself then. Its answer reaches nobody.
CustomSecureStorage::~CustomSecureStorage() {
  // Takes direct children only: the jobs that read, write and containsKey create with this storage
  // as parent.
  for (auto* job : findChildren<QKeychain::Job*>(Qt::FindDirectChildrenOnly))
    job->setParent(nullptr);
}

void CustomSecureStorage::run(QKeychain::Job* job, std::function<void(QKeychain::Job&)> onFinished,
                              Failure failed) {
  // Every job is keyed by the same entry under serviceName_, so reads, writes and deletes all
  // address one stored password.
  job->setKey(entryName_);
  // With no plain-storage fallback, the job fails when the platform keychain cannot be used.
  job->setInsecureFallback(false);
  job->setAutoDelete(true);
  // Shared by the finished handler and the timer so that only the first to run reports. A job that
  // finishes after the timeout is ignored, and a timer firing after the job has finished does
  // nothing.
  auto settled = std::make_shared<bool>(false);
  // Both this connection and the timer use this storage as their context, so neither runs once the
  // storage is destroyed.
  connect(job, &QKeychain::Job::finished, this, [settled, onFinished](QKeychain::Job* finished) {
    if (*settled)
      return;
    *settled = true;
    onFinished(*finished);
  });
  // Used only in the message: a timeout_ of 1500 ms reads as 1.5 s.
  const auto seconds = std::chrono::duration<double>(timeout_).count();
  QTimer::singleShot(timeout_, this, [settled, failed, seconds] {
    if (*settled)
      return;
    *settled = true;
    failed(QStringLiteral("The protected key store did not answer within %1 s.").arg(seconds));
  });
  job->start();
}

// Dropping keyBytes_ on a change makes cachedValueBytes derive them again from the new password;
// setting the same password keeps them.
void CustomSecureStorage::cachePassword(std::optional<QString> password) {
  // The key always follows the password it was made from.
  if (password != password_)
    keyBytes_.reset();
  password_ = std::move(password);
}

// Reads the entry into the cache; done gets the password, or nullopt when no entry exists.
void CustomSecureStorage::read(QObject* context,
                               std::function<void(const std::optional<QString>&)> done,
                               Failure failed) {
  auto onDone = guarded(context, std::move(done));
  auto onFailed = guarded(context, std::move(failed));
  // Parented to this storage so that the destructor can find and release the job if it is still
  // running.
  auto* job = new QKeychain::ReadPasswordJob(serviceName_, this);
  run(
      job,
      [this, onDone, onFailed](QKeychain::Job& finished) {
        if (finished.error() == QKeychain::NoError) {
          // The read password replaces the cache, dropping the derived key if the password
          // differs, before done sees it.
          cachePassword(static_cast<QKeychain::ReadPasswordJob&>(finished).textData());
          onDone(password_);
        } else if (finished.error() == QKeychain::EntryNotFound) {
          // A missing entry counts as no password: the cache is cleared and done gets nullopt
          // instead of a failure.
          cachePassword(std::nullopt);
          onDone(std::nullopt);
        } else {
          // Any other error leaves the cached password and key as they were.
          onFailed(jobError(finished));
        }
      },
      onFailed);
}

void CustomSecureStorage::write(QObject* context, const std::optional<QString>& password,
                                std::function<void()> done, Failure failed) {
  auto onDone = guarded(context, std::move(done));
  // A write that fails leaves the cache as it was: no box may be enciphered
  // under a password that the key store does not hold.
  auto onFailed = [this, previous = password_,
                   report = guarded(context, std::move(failed))](const QString& error) {
    // Restoring through cachePassword also drops the key derived from the new password, so the old
    // key is derived again on next use.
    cachePassword(previous);
    report(error);
  };
  // The cache takes the new password before the keychain answers, so boxes opened meanwhile
  // already use its key; a failure reverts it.
  cachePassword(password);
  // An absent password deletes the entry instead of writing an empty one.
  if (!password) {
    run(
        new QKeychain::DeletePasswordJob(serviceName_, this),
        [onDone, onFailed](QKeychain::Job& finished) {
          // Deleting an entry that is not there leaves what was asked for.
          if (finished.error() == QKeychain::NoError ||
              finished.error() == QKeychain::EntryNotFound)
            onDone();
          else
            onFailed(jobError(finished));
        },
        onFailed);
    return;
  }
  auto* job = new QKeychain::WritePasswordJob(serviceName_, this);
  job->setTextData(*password);
  run(
      job,
      [onDone, onFailed](QKeychain::Job& finished) {
        if (finished.error() == QKeychain::NoError)
          onDone();
        else
          onFailed(jobError(finished));
      },
      onFailed);
}

// Answers only whether an entry exists; unlike read, it leaves the cached password alone.
void CustomSecureStorage::containsKey(QObject* context, std::function<void(bool)> done,
                                      Failure failed) {
  auto onDone = guarded(context, std::move(done));
  auto onFailed = guarded(context, std::move(failed));
  run(
      new QKeychain::ReadPasswordJob(serviceName_, this),
      [onDone, onFailed](QKeychain::Job& finished) {
        if (finished.error() == QKeychain::NoError)
          onDone(true);
        else if (finished.error() == QKeychain::EntryNotFound)
          onDone(false);
        else
          onFailed(jobError(finished));
      },
      onFailed);
}

// Gives the key bytes for the cached password, reading the keychain first when nothing is cached;
// gives nullopt when no password is stored.
void CustomSecureStorage::getValueBytes(QObject* context,
                                        std::function<void(const std::optional<Key>&)> done,
                                        Failure failed) {
  auto onDone = guarded(context, std::move(done));
  auto onFailed = guarded(context, std::move(failed));
  // Any exception from cachedValueBytes goes to failed instead of escaping the queued call.
  auto answer = [this, onDone, onFailed] {
    try {
      onDone(cachedValueBytes());
    } catch (const std::exception& e) {
      onFailed(QString::fromUtf8(e.what()));
    }
  };
  // With a key or a password already cached, no keychain round trip is needed.
  if (keyBytes_ || password_) {
    // Asynchronous like the keychain path, so callers see one behaviour.
    QTimer::singleShot(0, this, answer);
    return;
  }
  // Nothing is cached, so a read fills the cache first. The read's done has a null context so it
  // is never dropped, while answer still goes through this call's guarded callbacks.
  read(
      nullptr, [answer](const std::optional<QString>&) { answer(); }, onFailed);
}

// Derives key bytes lazily from the cached password and keeps them until cachePassword changes the
// password; gives nullopt when no password is cached.
std::optional<CustomSecureStorage::Key> CustomSecureStorage::cachedValueBytes() {
  if (keyBytes_)
    return keyBytes_;
  if (!password_)
    return std::nullopt;
  const QByteArray utf8 = password_->toUtf8();
  // Built from the password's UTF-8 bytes, so the same password gives the same input to
  // Utils::expandTo32Bytes on every platform.
  keyBytes_ = Utils::expandTo32Bytes(Key(utf8.begin(), utf8.end()));
  return keyBytes_;
}
