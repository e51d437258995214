/*
 * Tests the keyring-backed storage against a real secret service, in setups picked by an
 * environment variable, so each fixture runs only in its matching setup. StorageDriver turns each
 * callback-based operation into a blocking call. It passes no context, records every success or
 * error report in an Outcome, and spins the event loop until a report arrives. The
 * KeyringAvailable tests check reading, writing, deleting, the 32-byte key cache, and how late or
 * orphaned answers are handled. The KeyringUnusable tests check that every operation reports an
 * error instead of hanging and that nothing gets cached. Both fixtures share one check that
 * running jobs outlive their storage.
 */
#include "database/custom_secure_storage.h"

#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <memory>
#include <optional>

#include "utils.h"

namespace {

using Key = CustomSecureStorage::Key;

// Read again on each call; when the variable is unset, no fixture's mode matches and every test
// skips.
QString mode() {
  return qEnvironmentVariable("KEYRING_TEST_MODE");
}

Key fitted(const QString& password) {
  const QByteArray utf8 = password.toUtf8();
  // The key a stored password is expected to give: its UTF-8 bytes, not its UTF-16 units, fitted
  // to 32 bytes by Utils::expandTo32Bytes. The tests compare what the storage returns with this.
  return Utils::expandTo32Bytes(Key(utf8.begin(), utf8.end()));
}

// The one report of an operation: its value, or its error.
template <class T>
struct Outcome {
  // Counts every callback, so a test can check that an operation reported exactly once and did not
  // give both a value and an error.
  int reports = 0;
  std::optional<T> value;
  std::optional<QString> error;
  bool settled() const { return reports > 0; }
};

// Waits for the report of one operation. The deadline only guards the test
// run itself: every operation reports by the storage's own timeout.
template <class T>
void waitFor(const Outcome<T>& outcome) {
  // QTest::qWaitFor runs the Qt event loop, which delivers the keychain answers, until a report
  // comes or 30 seconds pass.
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.settled(); }, 30000)) << "no report";
}

// Each method starts one operation with a null context and lets both callbacks fill a local
// Outcome through a reference capture. It returns that Outcome once waitFor has seen a report.
class StorageDriver {
 public:
  explicit StorageDriver(CustomSecureStorage& storage) : storage_(storage) {}

  Outcome<std::optional<QString>> read() {
    Outcome<std::optional<QString>> out;
    // The comma operator bumps the count and then stores the value. A set outer optional marks a
    // success even when the password inside it is none.
    storage_.read(
        nullptr, [&](const std::optional<QString>& v) { ++out.reports, out.value = v; },
        [&](const QString& e) { ++out.reports, out.error = e; });
    waitFor(out);
    return out;
  }
  Outcome<bool> write(const std::optional<QString>& password) {
    Outcome<bool> out;
    // A successful write carries no value, so true stands for it.
    storage_.write(
        nullptr, password, [&] { ++out.reports, out.value = true; },
        [&](const QString& e) { ++out.reports, out.error = e; });
    waitFor(out);
    return out;
  }
  Outcome<bool> containsKey() {
    Outcome<bool> out;
    storage_.containsKey(
        nullptr, [&](bool v) { ++out.reports, out.value = v; },
        [&](const QString& e) { ++out.reports, out.error = e; });
    waitFor(out);
    return out;
  }
  Outcome<std::optional<Key>> getValueBytes() {
    Outcome<std::optional<Key>> out;
    storage_.getValueBytes(
        nullptr, [&](const std::optional<Key>& v) { ++out.reports, out.value = v; },
        [&](const QString& e) { ++out.reports, out.error = e; });
    waitFor(out);
    return out;
  }

 private:
  CustomSecureStorage& storage_;
};

// Each test has its own service name, so tests never see each other's entry.
QString serviceFor(const char* test) {
  return QStringLiteral("records-app-test-") + test;
}

class KeyringAvailable : public testing::Test {
 protected:
  void SetUp() override {
    // Only the "available" mode has a keyring these tests may write to; in any other mode they are
    // skipped rather than failed.
    if (mode() != "available")
      GTEST_SKIP() << "needs an unlocked keyring (run through run_keyring_tests.sh available)";
  }
  QString service() const {
    // Derived from the running test's name, e.g. the first test below uses
    // records-app-test-MissingEntryReadsAsNoneEveryTime.
    return serviceFor(testing::UnitTest::GetInstance()->current_test_info()->name());
  }
};

TEST_F(KeyringAvailable, MissingEntryReadsAsNoneEveryTime) {
  CustomSecureStorage storage(service());
  StorageDriver keys(storage);
  auto read = keys.read();
  ASSERT_FALSE(read.error) << read.error->toStdString();
  // A missing entry is a success whose value is none, not an error.
  EXPECT_EQ(*read.value, std::nullopt);
  EXPECT_EQ(keys.containsKey().value, false);
  // Asking twice shows that the first miss is not remembered as an error or a key: each call still
  // answers none.
  for (int i = 0; i < 2; ++i) {
    auto bytes = keys.getValueBytes();
    ASSERT_FALSE(bytes.error);
    EXPECT_EQ(*bytes.value, std::nullopt);
  }
  // Finding nothing caches nothing.
  EXPECT_EQ(storage.cachedValueBytes(), std::nullopt);
}

TEST_F(KeyringAvailable, WrittenPasswordIsStoredAndFitted) {
  const QString password = QStringLiteral("Abcdefgh1");
  CustomSecureStorage writer(service());
  StorageDriver keys(writer);
  ASSERT_EQ(keys.write(password).value, true);
  EXPECT_EQ(keys.containsKey().value, true);
  // The write fills the writer's cache at once, with no read needed.
  EXPECT_EQ(writer.cachedValueBytes(), fitted(password));

  // A second storage on the same service starts with no cache, so what it gets must come from the
  // keyring itself.
  CustomSecureStorage reader(service());
  StorageDriver fresh(reader);
  EXPECT_EQ(reader.cachedValueBytes(), std::nullopt) << "nothing before the first read";
  auto bytes = fresh.getValueBytes();
  ASSERT_FALSE(bytes.error);
  EXPECT_EQ(*bytes.value, fitted(password));
  // read gives back the password text, while getValueBytes gives the fitted key.
  EXPECT_EQ(*fresh.read().value, password);

  // Under the entry name "key" of the service, where other tools find it.
  QProcess lookup;
  // Looks the entry up from outside this process by the attributes server=<service> and user=key.
  lookup.start("secret-tool", {"lookup", "server", service(), "user", "key"});
  ASSERT_TRUE(lookup.waitForFinished(30000));
  EXPECT_EQ(QString::fromUtf8(lookup.readAllStandardOutput()), password);
}

TEST_F(KeyringAvailable, KeyComesFromTheCacheAfterWrite) {
  CustomSecureStorage storage(service());
  StorageDriver keys(storage);
  ASSERT_EQ(keys.write(QStringLiteral("first-password")).value, true);
  // Another process side removes the entry; this process keeps its key.
  CustomSecureStorage other(service());
  ASSERT_EQ(StorageDriver(other).write(std::nullopt).value, true);
  EXPECT_EQ(*keys.getValueBytes().value, fitted(QStringLiteral("first-password")));
}

TEST_F(KeyringAvailable, WritingNoneDeletesTheEntry) {
  CustomSecureStorage storage(service());
  StorageDriver keys(storage);
  ASSERT_EQ(keys.write(QStringLiteral("to-be-removed")).value, true);
  // Deleting clears the cache as well as the entry.
  ASSERT_EQ(keys.write(std::nullopt).value, true);
  EXPECT_EQ(keys.containsKey().value, false);
  EXPECT_EQ(storage.cachedValueBytes(), std::nullopt);
  EXPECT_EQ(keys.write(std::nullopt).value, true) << "deleting a missing entry is no error";
}

TEST_F(KeyringAvailable, RewrittenPasswordGivesItsOwnKey) {
  CustomSecureStorage storage(service());
  StorageDriver keys(storage);
  ASSERT_EQ(keys.write(QStringLiteral("first-password")).value, true);
  EXPECT_EQ(*keys.getValueBytes().value, fitted(QStringLiteral("first-password")));
  ASSERT_EQ(keys.write(std::nullopt).value, true);
  // After the delete and the new write, the cache holds the second key, not the first.
  ASSERT_EQ(keys.write(QStringLiteral("second-password")).value, true);
  EXPECT_EQ(*keys.getValueBytes().value, fitted(QStringLiteral("second-password")));
}

TEST_F(KeyringAvailable, NonAsciiPasswordIsFittedByItsUtf8Bytes) {
  const QString password = QString(16, QChar(0x0634));  // 32 bytes in UTF-8
  CustomSecureStorage storage(service());
  StorageDriver keys(storage);
  ASSERT_EQ(keys.write(password).value, true);
  CustomSecureStorage reader(service());
  const QByteArray utf8 = password.toUtf8();
  // Sixteen UTF-16 units but 32 UTF-8 bytes, and the expected key is those bytes unchanged, so the
  // fitting counts bytes, not characters.
  EXPECT_EQ(*StorageDriver(reader).getValueBytes().value, Key(utf8.begin(), utf8.end()));
}

TEST_F(KeyringAvailable, EmptyStoredPasswordIsAnErrorNotAKey) {
  CustomSecureStorage storage(service());
  StorageDriver keys(storage);
  // An empty QString is passed as a value, not as std::nullopt, so this is a write and not a
  // delete.
  ASSERT_EQ(keys.write(QString()).value, true);
  CustomSecureStorage reader(service());
  auto bytes = StorageDriver(reader).getValueBytes();
  EXPECT_TRUE(bytes.error);
  EXPECT_FALSE(bytes.value);
  // After the failed read, asking for the cache throws std::invalid_argument instead of giving
  // none.
  EXPECT_THROW(reader.cachedValueBytes(), std::invalid_argument);
}

TEST_F(KeyringAvailable, NothingIsWrittenInPlainFiles) {
  const QString password = QStringLiteral("plain-file-check-7");
  CustomSecureStorage storage(service());
  ASSERT_EQ(StorageDriver(storage).write(password).value, true);
  // Walks every file under the home directory and its subdirectories, hidden ones included; files
  // that cannot be opened are passed over.
  QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    if (file.open(QIODevice::ReadOnly)) {
      EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << file.fileName().toStdString();
    }
  }
}

TEST_F(KeyringAvailable, CallbacksOfAGoneContextAreDropped) {
  CustomSecureStorage storage(service());
  int reports = 0;
  // Destroyed right after the call and before the event loop has run, so the answer arrives with
  // no context left.
  auto context = std::make_unique<QObject>();
  storage.write(
      context.get(), QStringLiteral("context-password"), [&] { ++reports; },
      [&](const QString&) { ++reports; });
  context.reset();
  // The job still runs and the cache still follows it.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return storage.findChildren<QKeychain::Job*>().isEmpty(); }, 30000));
  // Neither callback ran, yet the cache holds the written key.
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(storage.cachedValueBytes(), fitted(QStringLiteral("context-password")));
}

TEST_F(KeyringAvailable, LateAnswerAfterTheTimeoutIsIgnored) {
  CustomSecureStorage storage(service());
  // A zero timeout lets the storage's own timeout report before the keychain's answer.
  storage.setTimeout(std::chrono::milliseconds(0));
  Outcome<std::optional<QString>> out;
  storage.read(
      nullptr, [&](const std::optional<QString>& v) { ++out.reports, out.value = v; },
      [&](const QString& e) { ++out.reports, out.error = e; });
  waitFor(out);
  // Waits for the job to end as well, so its late answer has had its chance to report a second
  // time.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return storage.findChildren<QKeychain::Job*>().isEmpty(); }, 30000));
  // One report only: the timeout error, and not the answer that came after it.
  EXPECT_EQ(out.reports, 1);
  ASSERT_TRUE(out.error);
  EXPECT_TRUE(out.error->contains("did not answer"));
}

// No usable secret service: every operation reports an error, nothing waits
// forever, and a failed read or write leaves nothing cached.
class KeyringUnusable : public testing::Test {
 protected:
  void SetUp() override {
    // Three setups count as unusable: no secret service, no session bus, or a locked keyring.
    if (mode() != "no-service" && mode() != "no-bus" && mode() != "locked")
      GTEST_SKIP() << "needs a setting without a usable keyring (run_keyring_tests.sh)";
  }
};

TEST_F(KeyringUnusable, WriteFailsAndLeavesNoKey) {
  // These tests share one service name rather than one per test.
  CustomSecureStorage storage(serviceFor("unusable"));
  StorageDriver keys(storage);
  auto written = keys.write(QStringLiteral("Abcdefgh1"));
  ASSERT_TRUE(written.error);
  EXPECT_FALSE(written.error->isEmpty());
  // Exactly one report: the error must not be followed by a success or by a second error.
  EXPECT_EQ(written.reports, 1);
  // Printed so the run log shows the error text each setup gives.
  std::cout << "write error: " << written.error->toStdString() << "\n";
  EXPECT_EQ(storage.cachedValueBytes(), std::nullopt);
}

TEST_F(KeyringUnusable, ReadsFailOrFindNothing) {
  CustomSecureStorage storage(serviceFor("unusable"));
  StorageDriver keys(storage);
  auto read = keys.read();
  auto contains = keys.containsKey();
  auto bytes = keys.getValueBytes();
  if (mode() == "locked") {
    // A locked keyring answers like a missing entry; the caller must not
    // take that alone for a first start.
    ASSERT_TRUE(read.value && bytes.value);
    EXPECT_EQ(*read.value, std::nullopt);
    EXPECT_EQ(contains.value, false);
    EXPECT_EQ(*bytes.value, std::nullopt);
    return;
  }
  // In the other modes, each of the three operations must report a non-empty error.
  for (const auto& error : {read.error, contains.error, bytes.error}) {
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->isEmpty());
  }
  std::cout << "read error: " << read.error->toStdString() << "\n";
  EXPECT_FALSE(read.value);
  EXPECT_EQ(storage.cachedValueBytes(), std::nullopt);
}

// Whatever the key store, a storage that goes while its jobs run leaves them to finish: the
// answer comes back through each job, which then goes by itself.
void expectRunningJobsOutliveTheirStorage(const QString& service) {
  // A QPointer turns null when its job is deleted, so the list can watch the jobs after the
  // storage is gone without owning them.
  QList<QPointer<QKeychain::Job>> jobs;
  {
    // Scoped so that the storage is destroyed before the checks below.
    CustomSecureStorage storage(service);
    for (int i = 0; i < 20; ++i)
      storage.read(nullptr, {}, {});
    for (auto* job : storage.findChildren<QKeychain::Job*>())
      jobs << job;
    // One job per read, each found as a child of the storage.
    ASSERT_EQ(jobs.size(), 20);
  }
  EXPECT_TRUE(std::all_of(jobs.begin(), jobs.end(), [](const auto& job) { return !job.isNull(); }))
      << "a running job went with its storage";
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Then each job deletes itself once its answer is in, within 30 seconds.
        return std::all_of(jobs.begin(), jobs.end(), [](const auto& job) { return job.isNull(); });
      },
      30000))
      << "a job was never answered";
}

TEST_F(KeyringAvailable, AStorageThatGoesLeavesItsRunningJobsToFinish) {
  expectRunningJobsOutliveTheirStorage(service());
}

TEST_F(KeyringUnusable, AStorageThatGoesLeavesItsRunningJobsToFinish) {
  expectRunningJobsOutliveTheirStorage(serviceFor("unusable"));
}

}  // namespace
