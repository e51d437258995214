/*
 * Tests the record databases against real box files in a throwaway folder. The tests cover the
 * newest-first ordering and how ids are given. They check that an update stores a copy and that
 * unknown ids fail without writing. They show how duplicate-id and id-less records found in a box
 * are treated. They check file permissions and that a box opens only under the key fitted from the
 * password. They cover the signed-in administrator and the relinking of records to the records
 * they point at. They check how deleting a circular handles its document, including store failures
 * injected through a fault-injecting file system. Most tests reach the databases through the
 * fixture's service locator; some open boxes directly with the fixture's cipher to see the raw
 * frames in key order.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <vector>

#include "database/abstract/custom_database.h"
#include "database/circular_database.h"
#include "database/city_database.h"
#include "database/contract_database.h"
#include "database/contract_document_database.h"
#include "database/credit_database.h"
#include "database/legal_deduction_database.h"
#include "database/user_admin_database.h"
#include "database_fixture.h"
#include "fault_injecting_file_system.h"
#include "pelm/aes_cipher.h"
#include "pelm/error.h"
#include "pelm/file_system.h"
#include "startup.h"

namespace {

std::shared_ptr<City> city(const char* name, std::optional<QString> createdAt = std::nullopt) {
  auto made = std::make_shared<City>();
  made->name = QString::fromUtf8(name);
  made->createdAt = std::move(createdAt);
  return made;
}

template <class T>
std::vector<qint64> ids(const std::vector<std::shared_ptr<T>>& list) {
  std::vector<qint64> out;
  for (const auto& item : list)
    out.push_back(item->id.value_or(-1));
  return out;
}

// Stamps compare as texts do: by UTF-16 code units, a missing stamp as the
// empty text.
TEST(NewestFirstTest, StampsCompareByCodeUnits) {
  struct Case {
    std::optional<QString> a;
    std::optional<QString> b;
    bool aIsNewer;
  };
  // Each case states whether a is newer than b. For example, "…000001" with a trailing "0" is
  // newer than the same text without it, since a longer text with an equal prefix compares
  // greater. "b" is newer than "B" because 0x62 exceeds 0x42. An absent stamp and "" are equal, so
  // neither is newer.
  const std::vector<Case> cases = {
      {"2024-01-02 10:00:00.000001", "2024-01-01 10:00:00.000001", true},
      {"2024-01-01 10:00:00.000001", "2024-01-02 10:00:00.000001", false},
      {"2024-01-01 10:00:00.000001", "2024-01-01 10:00:00.000001", false},
      {"2024-01-01 10:00:00.0000010", "2024-01-01 10:00:00.000001", true},
      {"2024-01-01", std::nullopt, true},
      {std::nullopt, "", false},
      {"", std::nullopt, false},
      // U+FF5E is one code unit above the surrogates of U+1F600.
      {QString::fromUtf16(u"\uFF5E"), QString::fromUtf16(u"\U0001F600"), true},
      {"b", "B", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.a.value_or("<none>") + " / " + c.b.value_or("<none>")).toStdString());
    EXPECT_EQ(database_detail::isNewer(c.a, c.b), c.aIsNewer);
  }
}

// A city without a name lists as the empty text.
std::vector<QString> namesOf(const std::vector<std::shared_ptr<City>>& cities) {
  std::vector<QString> names;
  for (const auto& record : cities)
    names.push_back(record->name.value_or(QString()));
  return names;
}

class CityDatabaseTest : public DatabaseTest {
 protected:
  // The names of every city frame the box holds, in key order.
  std::vector<QString> storedNames() {
    // Opens the box directly with the fixture's cipher, so the test sees every stored frame in key
    // order, including ones the database would merge.
    pelm::Box<City> box = pelm::Pelm().openBox<City>("city", storeCipher());
    std::vector<QString> names = namesOf(box.values());
    box.close();
    return names;
  }
};

TEST_F(CityDatabaseTest, EmptyBoxListsNothingAndFirstIdIsOne) {
  auto cities = db<CityDatabase>();
  EXPECT_TRUE(cities->getAll().empty());
  auto first = city("A");
  cities->add(first);
  EXPECT_EQ(first->id, 1);
  // The database closes the box after each operation.
  EXPECT_FALSE(pelm::Pelm().isBoxOpen("city"));
}

TEST_F(CityDatabaseTest, ListsNewestFirstAndIdsFollowTheGreatest) {
  auto cities = db<CityDatabase>();
  cities->add(city("A", "2024-01-01 10:00:00.000001"));
  cities->add(city("B", "2024-01-02 10:00:00.000001"));
  cities->add(city("C", "2024-01-03 10:00:00.000001"));
  auto all = cities->getAll();
  // Ids come out ordered by creation stamp, newest first, not in insertion or key order.
  EXPECT_EQ(ids(all), (std::vector<qint64>{3, 2, 1}));

  // Updating id 1 moves it to the end of the box; the next id is still 4.
  auto oldest = all.back();
  oldest->name = QStringLiteral("A2");
  // The update rewrites the record under a new key at the end of the box. The next id is still the
  // greatest stored id plus one, 4, not the key count or the last key.
  cities->update(oldest);
  auto added = city("D", "2024-01-04 10:00:00.000001");
  cities->add(added);
  EXPECT_EQ(added->id, 4);
  // The updated record keeps its 2024-01-01 stamp, so it still lists last.
  EXPECT_EQ(ids(cities->getAll()), (std::vector<qint64>{4, 3, 2, 1}));
}

TEST_F(CityDatabaseTest, MissingStampSortsLast) {
  auto cities = db<CityDatabase>();
  // The record without a stamp gets id 1 and, compared as the empty text, sorts after both stamped
  // ones.
  cities->add(city("unstamped"));
  cities->add(city("old", "2023-12-31 23:59:59.000000"));
  cities->add(city("new", "2024-01-01 00:00:00.000000"));
  EXPECT_EQ(ids(cities->getAll()), (std::vector<qint64>{3, 2, 1}));
}

TEST_F(CityDatabaseTest, UpdateStoresAndReturnsACopy) {
  auto cities = db<CityDatabase>();
  cities->add(city("A", "2024-01-01"));
  cities->add(city("B", "2024-01-02"));
  auto stored = cities->getAll().back();
  ASSERT_EQ(stored->id, 1);
  stored->name = QStringLiteral("تهران");
  stored->updatedAt = QStringLiteral("2024-02-01");

  auto copy = cities->update(stored);
  ASSERT_TRUE(copy);
  // The returned record is a new object: the same id and createdAt, with the caller's name and
  // updatedAt.
  EXPECT_NE(copy, stored);
  EXPECT_EQ(copy->id, 1);
  EXPECT_EQ(copy->name, QStringLiteral("تهران"));
  EXPECT_EQ(copy->createdAt, QStringLiteral("2024-01-01"));
  EXPECT_EQ(copy->updatedAt, QStringLiteral("2024-02-01"));
  EXPECT_EQ(stored->name, QStringLiteral("تهران")) << "the item handed in is left as it was";

  copy->name = QStringLiteral("شیراز");
  auto again = cities->update(copy);
  EXPECT_EQ(again->name, QStringLiteral("شیراز"));

  auto all = cities->getAll();
  ASSERT_EQ(all.size(), 2u) << "the old record is gone, the copy replaces it";
  // B's stamp 2024-01-02 is newer than A's 2024-01-01, so the list reads 2 then 1 after both
  // updates.
  EXPECT_EQ(ids(all), (std::vector<qint64>{2, 1}));
  EXPECT_EQ(all.back()->name, QStringLiteral("شیراز"));
}

TEST_F(CityDatabaseTest, UnknownIdFailsWritesNothingAndLeavesTheBoxClosed) {
  auto cities = db<CityDatabase>();
  cities->add(city("A"));
  const QByteArray before = fileBytes(boxFile("city"));
  auto stranger = city("X");
  stranger->id = 99;
  // The unary plus turns each captureless lambda into a plain function pointer, so both share one
  // type in the initializer list.
  for (auto operation : {+[](CityDatabase&d, std::shared_ptr<City> c) { d.update(c); },
                         +[](CityDatabase&d, std::shared_ptr<City> c) { d.deleteItem(c); }}) {
    try {
      operation(*cities, stranger);
      ADD_FAILURE() << "an unknown id must fail";
    } catch (const StateError& error) {
      EXPECT_STREQ(error.what(), "No element");
    }
    EXPECT_FALSE(pelm::Pelm().isBoxOpen("city"));
    EXPECT_TRUE(lockFiles().isEmpty());
  }
  // The box file is byte for byte unchanged after both failed operations.
  EXPECT_EQ(fileBytes(boxFile("city")), before);
  EXPECT_EQ(cities->getAll().size(), 1u);
}

TEST_F(CityDatabaseTest, DeleteRemovesTheRecordOfTheSameId) {
  auto cities = db<CityDatabase>();
  cities->add(city("A"));
  cities->add(city("B"));
  auto lookalike = city("not the stored object");
  lookalike->id = 1;
  // Deletion matches by id, not by object, so a different object carrying id 1 removes the stored
  // A.
  cities->deleteItem(lookalike);
  auto all = cities->getAll();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all.front()->name, QStringLiteral("B"));
}

// A crash between an update's copy and the deletion of its original leaves
// two stored records with one id: they read as one, the later written, and
// the next write of the id leaves none of the old frames.
TEST_F(CityDatabaseTest, TwoStoredRecordsWithOneIdAreOneRecord) {
  struct Case {
    const char* name;
    std::function<void(CityDatabase&, std::shared_ptr<City>)> act;
    std::vector<QString> storedAfter;  // names, in key order
  };
  for (const Case& c : std::vector<Case>{
           {"listed", [](CityDatabase&, std::shared_ptr<City>) {}, {"other", "original", "copy"}},
           {"updated",
            [](CityDatabase&d, std::shared_ptr<City> listed) {
              listed->name = QStringLiteral("edited");
              d.update(listed);
            },
            {"other", "edited"}},
           {"deleted",
            [](CityDatabase&d, std::shared_ptr<City> listed) { d.deleteItem(listed); },
            {"other"}},
       }) {
    SCOPED_TRACE(c.name);
    // Removing the box file resets the store between cases, while the locator's CityDatabase
    // instance carries over.
    QFile::remove(boxFile("city"));
    auto cities = db<CityDatabase>();
    cities->add(city("other", "2024-01-01"));
    cities->add(city("original", "2024-01-02"));
    {
      // Writes a second frame with id 2 and the same stamp straight into the box, as if an update
      // had stopped after its copy.
      pelm::Box<City> box = pelm::Pelm().openBox<City>("city", storeCipher());
      auto copy = city("copy", "2024-01-02");
      copy->id = 2;
      box.add(copy);
      box.close();
    }

    auto listed = cities->getAll();
    ASSERT_EQ(ids(listed), (std::vector<qint64>{2, 1}));
    // Of the two id-2 frames, the one written later wins the listing.
    EXPECT_EQ(listed.front()->name, QStringLiteral("copy"));
    c.act(*cities, listed.front());

    // After an update only one id-2 frame remains, and after a delete none does. Listing alone
    // leaves all three frames.
    EXPECT_EQ(storedNames(), c.storedAfter);
  }
}

// Records without an id (none of this program's writes makes one; a hand-made or damaged
// box can hold them) are never one record: each lists, and an update or delete of one
// touches its own store key alone.
TEST_F(CityDatabaseTest, RecordsWithoutAnIdAreEachTheirOwn) {
  struct Case {
    const char* name;
    std::function<void(CityDatabase&, const std::vector<std::shared_ptr<City>>&)> act;
    std::vector<QString> storedAfter;  // names, in key order
  };
  // Returns null when no listed record has the name.
  const auto named = [](const std::vector<std::shared_ptr<City>>& listed, const char* name) {
    for (const auto& record : listed)
      if (record->name == QString::fromUtf8(name))
        return record;
    return std::shared_ptr<City>();
  };
  for (const Case& c : std::vector<Case>{
           {"listed", [](CityDatabase&, const auto&) {}, {"first", "with id", "third"}},
           {"first updated",
            [&](CityDatabase&d, const auto&listed) {
              auto first = named(listed, "first");
              first->name = QStringLiteral("edited");
              d.update(first);
            },
            {"with id", "third", "edited"}},
           {"third deleted",
            [&](CityDatabase&d, const auto&listed) { d.deleteItem(named(listed, "third")); },
            {"first", "with id"}},
           {"one in no box",
            [](CityDatabase&d, const auto&) {
              EXPECT_THROW(d.update(city("stranger")), StateError);
              EXPECT_THROW(d.deleteItem(city("stranger")), StateError);
            },
            {"first", "with id", "third"}},
       }) {
    SCOPED_TRACE(c.name);
    QFile::remove(boxFile("city"));
    {
      pelm::Box<City> box = pelm::Pelm().openBox<City>("city", storeCipher());
      // Keys 0 and 2 hold cities without an id; only key 1 has id 1.
      box.put(int64_t{0}, city("first", "2024-01-03"));
      auto withId = city("with id", "2024-01-02");
      withId->id = 1;
      box.put(int64_t{1}, withId);
      box.put(int64_t{2}, city("third", "2024-01-01"));
      box.close();
    }
    auto cities = db<CityDatabase>();
    auto listed = cities->getAll();
    // Listing follows the stamps, newest first: 01-03, 01-02, 01-01, which here is also key order.
    ASSERT_EQ(namesOf(listed), (std::vector<QString>{"first", "with id", "third"}));
    // An updated id-less record is rewritten at the end of the box, and a deleted one removes only
    // its own key. A new id-less record matches no key, so both operations raise and nothing
    // changes.
    c.act(*cities, listed);

    EXPECT_EQ(storedNames(), c.storedAfter);
  }
}

TEST_F(CityDatabaseTest, StoreFilesArePrivate) {
  // A zero umask makes the file modes come from the modes the store sets itself, not from the
  // process mask; the previous mask is restored at once.
  const mode_t previous = ::umask(0);
  db<CityDatabase>()->add(city("A"));
  ::umask(previous);
  struct stat folder {
  }, box{};
  ASSERT_EQ(::stat(QFile::encodeName(Utils::getDatabasesPath()).constData(), &folder), 0);
  ASSERT_EQ(::stat(QFile::encodeName(boxFile("city")).constData(), &box), 0);
  // Masking with 07777 keeps the permission bits along with setuid, setgid and sticky, so those
  // must be clear too.
  EXPECT_EQ(folder.st_mode & 07777, 0700u);
  EXPECT_EQ(box.st_mode & 07777, 0600u);
}

TEST_F(CityDatabaseTest, NoStoredKeyMeansNoBox) {
  // Without a cached password the store raises for reads and writes and creates no file. The
  // administrators' lookup answers null instead of raising.
  setPassword(std::nullopt);
  auto cities = db<CityDatabase>();
  EXPECT_THROW(cities->getAll(), pelm::PelmError);
  EXPECT_THROW(cities->add(city("A")), pelm::PelmError);
  EXPECT_FALSE(QFileInfo::exists(boxFile("city")));
  EXPECT_EQ(db<UserAdminDatabase>()->getLoggedInUser(), nullptr);
}

TEST_F(CityDatabaseTest, EmptyPasswordIsNeverMadeIntoAKey) {
  setPassword(QString());
  // An empty password raises invalid_argument before any file is made.
  EXPECT_THROW(db<CityDatabase>()->add(city("A")), std::invalid_argument);
  EXPECT_FALSE(QFileInfo::exists(boxFile("city")));
}

TEST_F(CityDatabaseTest, BoxOpensOnlyUnderTheKeyFittedFromThePassword) {
  db<CityDatabase>()->add(city("A"));
  const QByteArray written = fileBytes(boxFile("city"));
  ASSERT_FALSE(written.isEmpty());

  auto box = pelm::Pelm().openBox<City>("city", storeCipher());
  ASSERT_EQ(box.length(), 1u);
  EXPECT_EQ(box.getAt(0)->name, QStringLiteral("A"));
  box.close();

  // The candidates differ by one character, by a trailing space, or are much shorter. A new
  // CityDatabase built outside the locator must fail to read under each, leave the box closed and
  // leave the file unchanged.
  for (const char* other : {"Abcdefgh2", "Abcdefgh1 ", "x"}) {
    setPassword(QString::fromLatin1(other));
    auto fresh = std::make_shared<CityDatabase>();
    EXPECT_ANY_THROW(fresh->getAll()) << other;
    EXPECT_FALSE(pelm::Pelm().isBoxOpen("city"));
    EXPECT_EQ(fileBytes(boxFile("city")), written) << "a wrong key changes nothing";
  }
}

using UserAdminDatabaseTest = DatabaseTest;

TEST_F(UserAdminDatabaseTest, UpdateKeepsTheAdministratorsRights) {
  auto admins = db<UserAdminDatabase>();
  auto admin = std::make_shared<UserAdmin>();
  admin->username = QStringLiteral("reader");
  // Only the city entry is set, with read allowed and create refused.
  admin->permission->setPermissionsAsMap({{QStringLiteral("شهرستان ها"), AccessPair{true, false}}});
  admins->add(admin);

  auto copy = admins->update(admin);
  EXPECT_EQ(copy->permission, admin->permission);
  auto stored = admins->getAll().front();
  ASSERT_TRUE(stored->permission->cityMap);
  EXPECT_FALSE((*stored->permission->city())[Permissions::create]);
  EXPECT_TRUE((*stored->permission->city())[Permissions::read]);
  // The account entry, absent from the map, reads create as allowed after the round trip.
  EXPECT_TRUE((*stored->permission->account())[Permissions::create]);
}

TEST_F(UserAdminDatabaseTest, LoggedInUserIsTheNewestMarkedOne) {
  auto admins = db<UserAdminDatabase>();
  EXPECT_EQ(admins->getLoggedInUser(), nullptr);
  // b and c are marked signed in; c has the newest stamp, so it wins. d is newer still but not
  // marked.
  for (auto [name, stamp, loggedIn] :
       {std::tuple{"a", "2024-01-01", false}, std::tuple{"b", "2024-01-02", true},
        std::tuple{"c", "2024-01-03", true}, std::tuple{"d", "2024-01-04", false}}) {
    auto admin = std::make_shared<UserAdmin>();
    admin->username = QString::fromLatin1(name);
    admin->createdAt = QString::fromLatin1(stamp);
    admin->loggedIn = loggedIn;
    admins->add(admin);
  }
  auto signedIn = admins->getLoggedInUser();
  ASSERT_TRUE(signedIn);
  EXPECT_EQ(signedIn->username, QStringLiteral("c"));

  // With a different password the box cannot be read, and the lookup answers null instead of
  // raising.
  setPassword(QStringLiteral("another-password"));
  EXPECT_EQ(std::make_shared<UserAdminDatabase>()->getLoggedInUser(), nullptr)
      << "an unreadable box has nobody signed in";
}

TEST_F(UserAdminDatabaseTest, AdministratorsStoreExistsOnlyWhenNotEmpty) {
  // With no databases folder, the store does not exist.
  EXPECT_FALSE(Utils::isUserAdminDatabaseExist());
  ASSERT_TRUE(QDir().mkpath(Utils::getDatabasesPath()));
  {
    QFile empty(boxFile("user_admin"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  }
  // A zero-length box file still counts as no store.
  EXPECT_FALSE(Utils::isUserAdminDatabaseExist());
  ASSERT_TRUE(QFile::remove(boxFile("user_admin")));
  db<UserAdminDatabase>()->add(std::make_shared<UserAdmin>());
  EXPECT_TRUE(Utils::isUserAdminDatabaseExist());
}

using RelinkingDatabaseTest = DatabaseTest;

std::shared_ptr<Credit> credit(const char* group) {
  auto made = std::make_shared<Credit>();
  made->group = QString::fromUtf8(group);
  return made;
}

std::shared_ptr<LegalDeduction> deduction(std::optional<qint64> creditId, const char* stamp) {
  auto made = std::make_shared<LegalDeduction>();
  made->creditId = creditId;
  made->createdAt = QString::fromLatin1(stamp);
  return made;
}

TEST_F(RelinkingDatabaseTest, AttachesLinkedRecordsAndClearsDanglingLinks) {
  auto credits = db<CreditDatabase>();
  auto deductions = db<LegalDeductionDatabase>();
  credits->add(credit("جاری"));
  auto gone = credit("تملک");
  credits->add(gone);
  deductions->add(deduction(1, "2024-01-03"));
  deductions->add(deduction(2, "2024-01-02"));
  deductions->add(deduction(std::nullopt, "2024-01-01"));
  // Deleting credit 2 leaves deduction 2 pointing at nothing.
  credits->deleteItem(gone);

  auto listed = deductions->getAll();
  // Ids 1, 2 and 3 have stamps 01-03, 01-02 and 01-01, so newest-first order is the id order.
  ASSERT_EQ(ids(listed), (std::vector<qint64>{1, 2, 3}));
  ASSERT_TRUE(listed[0]->credit);
  EXPECT_EQ(listed[0]->credit->group, QStringLiteral("جاری"));
  // The dangling link is cleared in the listed record rather than the record being dropped.
  EXPECT_EQ(listed[1]->creditId, std::nullopt);
  EXPECT_EQ(listed[1]->credit, nullptr);
  EXPECT_EQ(listed[2]->credit, nullptr);

  // The cleared link is in the store too, and the records are all still there.
  auto box = pelm::Pelm().openBox<LegalDeduction>(
      "legal_deduction",
      database_detail::cipherFor(*db<CustomSecureStorage>()->cachedValueBytes()));
  std::vector<std::optional<qint64>> storedLinks;
  for (const auto& record : box.values())
    storedLinks.push_back(record->creditId);
  // Key order: the unlinked record kept its place, the rewritten one moved last.
  EXPECT_EQ(storedLinks, (std::vector<std::optional<qint64>>{1, std::nullopt, std::nullopt}));
  // Record 3 stays at index 1 while record 2, rewritten with its cleared link, moves to the end of
  // the box.
  EXPECT_EQ(box.getAt(1)->id, 3) << "a record without a link is not rewritten";
  box.close();
}

TEST_F(RelinkingDatabaseTest, UnreadableLinkedRegisterClearsNothing) {
  auto deductions = db<LegalDeductionDatabase>();
  deductions->add(deduction(1, "2024-01-02"));
  deductions->add(deduction(7, "2024-01-01"));
  const QByteArray before = fileBytes(boxFile("legal_deduction"));
  // The credits' box file cannot be opened: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(boxFile("credit")));

  auto listed = deductions->getAll();
  ASSERT_EQ(ids(listed), (std::vector<qint64>{1, 2}));
  EXPECT_EQ(listed[0]->creditId, 1);
  EXPECT_EQ(listed[1]->creditId, 7);
  EXPECT_EQ(listed[0]->credit, nullptr);
  // When the linked box cannot be read, links are left as stored and no record is rewritten.
  EXPECT_EQ(fileBytes(boxFile("legal_deduction")), before) << "no link is cleared";
  EXPECT_FALSE(pelm::Pelm().isBoxOpen("credit"));
}

TEST_F(RelinkingDatabaseTest, ContractDocumentsGetTheirContracts) {
  auto contracts = db<ContractDatabase>();
  auto documents = db<ContractDocumentDatabase>();
  auto contract = std::make_shared<Contract>();
  contract->firstType = QStringLiteral("پیمانی");
  contracts->add(contract);
  auto document = std::make_shared<ContractDocument>();
  document->contractId = 1;
  documents->add(document);
  auto orphan = std::make_shared<ContractDocument>();
  orphan->contractId = 5;
  documents->add(orphan);

  auto listed = documents->getAll();
  ASSERT_EQ(listed.size(), 2u);
  auto byId = [&](qint64 id) {
    return *std::find_if(listed.begin(), listed.end(), [&](auto& d) { return d->id == id; });
  };
  ASSERT_TRUE(byId(1)->contract);
  EXPECT_EQ(byId(1)->contract->firstType, QStringLiteral("پیمانی"));
  // The orphan's link to contract 5 is cleared, and a second listing still finds both documents.
  EXPECT_EQ(byId(2)->contractId, std::nullopt);
  EXPECT_EQ(documents->getAll().size(), 2u);
}

// Sets or clears the file's immutable flag, which holds even against rights that ignore
// permissions; false where the file system or the process cannot.
bool setImmutable(const QString& path, bool immutable) {
  // O_NONBLOCK keeps the open from waiting on special files. Only read access is needed for the
  // flag ioctls.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
  if (fd < 0)
    return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  // The flags are set only if reading them worked; the descriptor is closed either way.
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// Collects what is printed through Qt's messages while it lives.
class ScopedMessages {
 public:
  explicit ScopedMessages(QStringList& into) {
    target() = &into;
    // Qt's handler is a plain function pointer, so the captureless lambda reaches the list through
    // a static. One instance collects at a time, and the destructor restores the previous handler.
    previous_ = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { target()->append(m); });
  }
  ~ScopedMessages() {
    qInstallMessageHandler(previous_);
    target() = nullptr;
  }

 private:
  static QStringList*& target() {
    static QStringList* list = nullptr;
    return list;
  }
  QtMessageHandler previous_;
};

class CircularDatabaseTest : public DatabaseTest {
 protected:
  // The saved name is also the file's other name field; without one the circular has no file.
  std::shared_ptr<Circular> circularWith(std::optional<QString> savedName) {
    auto made = std::make_shared<Circular>();
    made->name = QStringLiteral("بخشنامه");
    if (savedName)
      made->file =
          CustomFile::init(std::nullopt, std::nullopt, *savedName, *savedName, std::nullopt);
    db<CircularDatabase>()->add(made);
    return made;
  }
  void writeDocument(const QString& savedName) {
    ASSERT_TRUE(QDir().mkpath(Utils::getFilesPath()));
    QFile file(Utils::getFilePath(savedName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
  }
  // Makes the document's removal fail: the folder read-only and, for rights that ignore
  // that, the file immutable. False when neither holds here.
  static bool refuseRemoval(const QString& savedName) {
    // The folder becomes read and search only for the owner. A probe write tests whether that
    // refusal holds for this process, since some rights ignore the permissions.
    QFile::setPermissions(Utils::getFilesPath(), QFile::ReadOwner | QFile::ExeOwner);
    const QString probe = Utils::getFilePath("probe");
    QFile probing(probe);
    const bool folderRefuses = !probing.open(QIODevice::WriteOnly);
    probing.close();
    QFile::remove(probe);
    // The immutable flag is tried first and always; either refusal is enough.
    return setImmutable(Utils::getFilePath(savedName), true) || folderRefuses;
  }
  void allowRemoval(const QString& savedName) {
    // Both refusals are undone so the fixture's folder can be removed afterwards.
    setImmutable(Utils::getFilePath(savedName), false);
    QFile::setPermissions(Utils::getFilesPath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
};

TEST_F(CircularDatabaseTest, DeleteRemovesTheRecordThenTheDocument) {
  const QString saved = QStringLiteral("2024-02-03 09-05-07 نامه.pdf");
  writeDocument(saved);
  writeDocument(QStringLiteral("other.pdf"));
  auto circular = circularWith(saved);
  db<CircularDatabase>()->deleteItem(circular);
  EXPECT_FALSE(QFileInfo::exists(Utils::getFilePath(saved)));
  // Only the circular's own document is removed; other files in the folder stay.
  EXPECT_TRUE(QFileInfo::exists(Utils::getFilePath("other.pdf")));
  EXPECT_TRUE(db<CircularDatabase>()->getAll().empty());
}

// The store's file layer fails the deletion's write or its flush: the circular stays
// listed, and so its document must stay to be opened.
TEST_F(CircularDatabaseTest, AFailedStoreDeleteKeepsTheDocument) {
  using Operation = pelm::testing::FaultInjectingFileSystem::Operation;
  for (const Operation failing : {Operation::write, Operation::sync}) {
    SCOPED_TRACE(failing == Operation::write ? "write" : "sync");
    QFile::remove(boxFile("circular"));
    auto files = std::make_shared<pelm::testing::FaultInjectingFileSystem>();
    pelm::PelmImpl failingStore(files);
    // A separate store over the fault-injecting file system gets the adapters and replaces the
    // process-wide store for the databases.
    initPelmDatabase(failingStore);
    database_detail::setStoreForTesting(&failingStore);
    const QString saved = QStringLiteral("2024-02-03 09-05-07 نامه.pdf");
    writeDocument(saved);
    auto circular = circularWith(saved);

    // The first write or sync of the delete fails, so the delete raises and the document must
    // still be there.
    files->failNth(failing, 1);
    EXPECT_THROW(db<CircularDatabase>()->deleteItem(circular), pelm::FileSystemError);
    files->clearFailures();
    EXPECT_TRUE(QFileInfo::exists(Utils::getFilePath(saved)));
    database_detail::setStoreForTesting(nullptr);
    // Back on the process-wide store, the circular is still listed.
    EXPECT_EQ(db<CircularDatabase>()->getAll().size(), 1u);
  }
}

// Once the store has deleted the circular, a document that cannot be removed is printed
// and left behind; the deletion still succeeds.
TEST_F(CircularDatabaseTest, ADocumentThatCannotBeRemovedDoesNotFailTheDelete) {
  const QString saved = QStringLiteral("kept.pdf");
  writeDocument(saved);
  auto circular = circularWith(saved);
  const bool refused = refuseRemoval(saved);
  QStringList printed;
  {
    const ScopedMessages messages(printed);
    EXPECT_NO_THROW(db<CircularDatabase>()->deleteItem(circular));
  }
  allowRemoval(saved);
  EXPECT_TRUE(db<CircularDatabase>()->getAll().empty());
  // Where neither refusal held here, the document is removed and nothing is checked about
  // messages.
  EXPECT_EQ(QFileInfo::exists(Utils::getFilePath(saved)), refused);
  if (refused) {
    // Exactly one message is printed for the document left behind.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed.front().startsWith("Cannot remove the deleted circular's document:"))
        << printed.front().toStdString();
  }
}

TEST_F(CircularDatabaseTest, MissingDocumentDoesNotBlockTheDelete) {
  auto circular = circularWith(QStringLiteral("already gone.pdf"));
  EXPECT_NO_THROW(db<CircularDatabase>()->deleteItem(circular));
  EXPECT_TRUE(db<CircularDatabase>()->getAll().empty());
}

TEST_F(CircularDatabaseTest, CircularWithoutDocumentLeavesTheFolderAlone) {
  writeDocument(QStringLiteral("keep.pdf"));
  auto circular = circularWith(std::nullopt);
  db<CircularDatabase>()->deleteItem(circular);
  EXPECT_TRUE(QFileInfo::exists(Utils::getFilePath("keep.pdf")));
  EXPECT_TRUE(db<CircularDatabase>()->getAll().empty());
}

TEST_F(CircularDatabaseTest, UnknownCircularKeepsItsDocument) {
  const QString saved = QStringLiteral("doc.pdf");
  writeDocument(saved);
  auto stranger = std::make_shared<Circular>();
  stranger->id = 42;
  stranger->file = CustomFile::init(std::nullopt, std::nullopt, saved, saved, std::nullopt);
  // Id 42 is not stored, so the delete raises before touching the document.
  EXPECT_THROW(db<CircularDatabase>()->deleteItem(stranger), StateError);
  EXPECT_TRUE(QFileInfo::exists(Utils::getFilePath(saved)));
}

TEST_F(CircularDatabaseTest, UpdateKeepsTheAttachedDocument) {
  auto circular = circularWith(QStringLiteral("doc.pdf"));
  auto copy = db<CircularDatabase>()->update(circular);
  ASSERT_TRUE(copy->file);
  // The copy carries its own file object with the same saved name.
  EXPECT_NE(copy->file, circular->file);
  EXPECT_EQ(copy->file->savedName, QStringLiteral("doc.pdf"));
}

}  // namespace
