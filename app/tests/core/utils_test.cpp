/*
 * Tests the Utils helpers: padding a password to a 32-byte key, checking typed dates, and
 * formatting upload times. It also covers the file helpers that place the databases and files
 * folders beside the executable, pick non-overwriting upload names within the file-name byte
 * limit, make folders and copies private, copy through links without waiting on pipes, and accept
 * only bare stored names. The file tests share a fixture that redirects the app path to a
 * temporary folder and fixes the clock, and it resets these test hooks afterwards so later tests
 * see the defaults.
 */
#include "utils.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

// Bytes 100, 101 and so on are all different for any n up to 156, so each output byte of
// expandTo32Bytes shows which input position it was copied from.
std::vector<uint8_t> distinctBytes(size_t n) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < n; ++i)
    bytes.push_back(static_cast<uint8_t>(100 + i));
  return bytes;
}

struct FittingCase {
  size_t length;
  // The positions that output bytes length..31 copy, in order.
  std::vector<size_t> copiedPositions;
};

std::vector<size_t> repeated(size_t value, size_t times) {
  return std::vector<size_t>(times, value);
}

class ExpandTo32BytesTest : public testing::TestWithParam<FittingCase> {};

TEST_P(ExpandTo32BytesTest, CopiesTheListedPositions) {
  const FittingCase& c = GetParam();
  const std::vector<uint8_t> input = distinctBytes(c.length);
  const std::vector<uint8_t> key = Utils::expandTo32Bytes(input);
  ASSERT_EQ(key.size(), 32u);
  // The expected key grows one byte per listed position, and each position indexes the vector
  // built so far, so a position at or above the input length names a byte appended earlier. For
  // length 16, position 0 gives byte 16, and the fifteen following copies of position 16 repeat
  // that same byte.
  std::vector<uint8_t> expected = input;
  for (size_t position : c.copiedPositions)
    expected.push_back(expected.at(position));
  EXPECT_EQ(key, expected);
  EXPECT_EQ(input, distinctBytes(c.length)) << "the input is left unchanged";
}

std::vector<size_t> concat(std::vector<size_t> a, const std::vector<size_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each case adds up to 32 bytes: for 8 input bytes, 17 listed positions and 7 copies of position
// 24 make 8 + 17 + 7, and for 31 bytes a single copy of position 1 finishes the key.
INSTANTIATE_TEST_SUITE_P(
    ShortPasswords, ExpandTo32BytesTest,
    testing::Values(FittingCase{1, repeated(0, 31)},
                    FittingCase{8, concat({0, 6, 4, 2, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
                                          repeated(24, 7))},
                    FittingCase{10,
                                concat({2, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, repeated(22, 9))},
                    FittingCase{16, concat({0}, repeated(16, 15))},
                    FittingCase{20, repeated(12, 12)}, FittingCase{31, {1}}));

// Input of 32 bytes or more comes back as its first 32 bytes.
TEST(ExpandTo32Bytes, KeepsOrCutsLongInput) {
  EXPECT_EQ(Utils::expandTo32Bytes(distinctBytes(32)), distinctBytes(32));
  EXPECT_EQ(Utils::expandTo32Bytes(distinctBytes(40)), distinctBytes(32));
}

TEST(ExpandTo32Bytes, RefusesAnEmptyPassword) {
  EXPECT_THROW(Utils::expandTo32Bytes({}), std::invalid_argument);
}

// The limit is counted in UTF-8 bytes: 16 letters of two bytes each already fill 32, so nothing is
// added.
TEST(ExpandTo32Bytes, FitsUtf8BytesNotCharacters) {
  const QByteArray utf8 = QString(16, QChar(0x0634)).toUtf8();  // 16 two-byte letters
  ASSERT_EQ(utf8.size(), 32);
  const std::vector<uint8_t> bytes(utf8.begin(), utf8.end());
  EXPECT_EQ(Utils::expandTo32Bytes(bytes), bytes);
}

// Valid means ASCII digits in the form year/month/day with no leading zeros, a year from 1300 to
// 1499, a month from 1 to 12 and a day from 1 to 31 in every month (so 1400/2/31 passes), and
// nothing before or after, not even a line break.
TEST(IsTrueDate, AcceptsOnlyWholeDatesInRange) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"1400/4/23", true},    {"1300/1/1", true},    {"1499/12/31", true},  {"1400/2/31", true},
      {"1400/10/1", true},    {"1400/04/23", false}, {"1400/4/032", false}, {"1500/1/1", false},
      {"1299/12/1", false},   {"1400/13/1", false},  {"1400/4/32", false},  {"1400-4-23", false},
      {"14000/4/23", false},  {" 1400/4/23", false}, {"1400/4/23 ", false}, {"1400/4/23\n", false},
      {"\n1400/4/23", false}, {"1400/0/1", false},   {"1400/1/0", false},   {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::isTrueDate(QString::fromUtf8(c.text)), c.valid) << '"' << c.text << '"';
  // Persian digits are not the digits of a typed date.
  EXPECT_FALSE(Utils::isTrueDate(QStringLiteral("۱۴۰۰/۴/۲۳")));
}

// Milliseconds are dropped, not rounded: a time of 9:05:07 and 999 ms still gives 09-05-07.
TEST(FormatUploadTime, PadsEveryField) {
  EXPECT_EQ(Utils::formatUploadTime(QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7, 999))),
            QStringLiteral("2024-02-03 09-05-07"));
  EXPECT_EQ(Utils::formatUploadTime(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59))),
            QStringLiteral("2023-12-31 23-59-59"));
}

// The permission bits of a path, as stat gives them.
mode_t modeOf(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0)
    return 0;
  // Masking with 07777 drops the file-type bits so the result compares with plain modes like 0700;
  // a failed stat gives 0, which the tests read as a missing path.
  return info.st_mode & 07777;
}

// A process umask for one test: the modes checked must be the program's own,
// not the umask's.
class ScopedUmask {
 public:
  // umask returns the mask it replaces, which the destructor puts back so later tests keep the
  // process's own mask.
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

class UtilsFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    Utils::setAppPathForTesting(QDir::toNativeSeparators(dir_.path()));
    // A fixed local time makes every upload name start with the same time prefix seen in the
    // expected names below.
    Utils::setClockForTesting([] {
      const QDateTime local(QDate(2024, 2, 3), QTime(9, 5, 7));
      return std::chrono::system_clock::time_point(
          std::chrono::milliseconds(local.toMSecsSinceEpoch()));
    });
  }
  void TearDown() override {
    Utils::setAppPathForTesting(std::nullopt);
    Utils::setClockForTesting(nullptr);
    Utils::setAfterPathTestForTesting(nullptr);
  }
  // On failure, ASSERT_TRUE ends only this helper; the file is written and then closed when the
  // QFile goes out of scope.
  static void touch(const QString& path, const QByteArray& content = "x") {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  QTemporaryDir dir_;
};

TEST_F(UtilsFilesTest, PathsSitBesideTheExecutable) {
  const QString sep = QDir::separator();
  EXPECT_EQ(Utils::getDatabasesPath(), Utils::getAppPath() + sep + "databases");
  EXPECT_EQ(Utils::getFilesPath(), Utils::getAppPath() + sep + "files");
  EXPECT_EQ(Utils::getFilePath(""), Utils::getFilesPath() + sep);
  EXPECT_EQ(Utils::getFilePath("a.pdf"), Utils::getFilesPath() + sep + "a.pdf");
  EXPECT_FALSE(QFileInfo::exists(Utils::getFilesPath())) << "no path function creates anything";
}

TEST_F(UtilsFilesTest, FileAddressKeepsEveryCharacterOfTheName) {
  // Names with '#', '?', '%' and blanks would be cut or altered if read as URL text; the URL must
  // convert back to exactly the local path.
  for (const QString& name : {QStringLiteral("2024-02-03 09-05-07 نامه #1?.pdf"),
                              QStringLiteral("100% done.docx"), QStringLiteral("a b.pdf")}) {
    const QUrl url = Utils::getFileUrl(name);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile(), QDir::fromNativeSeparators(Utils::getFilePath(name)));
  }
}

TEST_F(UtilsFilesTest, RealExecutableFolderHasNoTrailingSeparator) {
  // Clearing the override makes getAppPath use the real application folder, which needs a live
  // QCoreApplication; argc and argv must outlive it, so they are locals of the test.
  Utils::setAppPathForTesting(std::nullopt);
  int argc = 1;
  char name[] = "app_core_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const QString path = Utils::getAppPath();
  EXPECT_FALSE(path.isEmpty());
  EXPECT_FALSE(path.endsWith(QDir::separator()));
  EXPECT_TRUE(QFileInfo(path).isAbsolute());
  EXPECT_EQ(QDir(path), QDir(QCoreApplication::applicationDirPath()));
}

TEST_F(UtilsFilesTest, UploadNamesNeverOverwrite) {
  const QString folder = Utils::getFilesPath() + QDir::separator();
  const QString first = Utils::getUploadFilePath(QStringLiteral("نامه.pdf"));
  EXPECT_TRUE(QFileInfo(Utils::getFilesPath()).isDir()) << "the folder is made on demand";
  EXPECT_EQ(first, folder + QStringLiteral("2024-02-03 09-05-07 نامه.pdf"));
  // Asking twice before any file exists gives the same name, because only an existing file moves
  // the choice on to (2), then (3). The number goes before the extension, or at the end when there
  // is none.
  EXPECT_EQ(Utils::getUploadFilePath(QStringLiteral("نامه.pdf")), first)
      << "nothing is taken until the caller copies";
  touch(first);
  const QString second = Utils::getUploadFilePath(QStringLiteral("نامه.pdf"));
  EXPECT_EQ(second, folder + QStringLiteral("2024-02-03 09-05-07 نامه (2).pdf"));
  touch(second);
  EXPECT_EQ(Utils::getUploadFilePath(QStringLiteral("نامه.pdf")),
            folder + QStringLiteral("2024-02-03 09-05-07 نامه (3).pdf"));
  touch(folder + "2024-02-03 09-05-07 notes");
  EXPECT_EQ(Utils::getUploadFilePath("notes"), folder + "2024-02-03 09-05-07 notes (2)");
}

// A name whose copy's name would pass the file system's 255 bytes loses characters at the
// end of its name part, whole code points only, and keeps its extension, also with the
// " (2)" of a taken name. The copies are really made: the file system takes each name.
TEST_F(UtilsFilesTest, LongUploadNamesAreShortenedToFit) {
  const QString time = QStringLiteral("2024-02-03 09-05-07 ");
  const QString emoji = QString::fromUtf16(u"\U0001F4C4");  // four bytes, two code units
  struct Case {
    const char* label;
    QString name;
    QString extension;  // kept whole
  };
  for (const Case& c : std::vector<Case>{
           {"Latin", QString(300, u'a') + ".pdf", ".pdf"},
           {"Persian", QString(200, QChar(0x0646)) + ".docx", ".docx"},
           {"Persian, one byte over", QString(116, QChar(0x0646)) + ".docx", ".docx"},
           {"four-byte characters", "b" + emoji.repeated(70) + ".pdf", ".pdf"},
           {"no extension", QString(240, u'x'), ""},
       }) {
    SCOPED_TRACE(c.label);
    // Clearing the folder first keeps files from earlier cases from making a case's first name
    // already taken.
    QDir(Utils::getFilesPath()).removeRecursively();
    const QString stem = c.name.left(c.name.size() - c.extension.size());
    QStringList made;
    // The same name is asked for twice: the first pass touches its file, so the second name must
    // carry " (2)" and be shortened again to fit.
    for (const QString& suffix : {QString(), QStringLiteral(" (2)")}) {
      const QString path = Utils::getUploadFilePath(c.name);
      const QString name = QFileInfo(path).fileName();
      EXPECT_LE(name.toUtf8().size(), Utils::kMaxFileNameBytes) << name.toStdString();
      // A UTF-8 code point takes at most four bytes, so a cut at whole code points can fall short
      // of the limit by at most three bytes.
      EXPECT_GT(name.toUtf8().size(), Utils::kMaxFileNameBytes - 4) << "cut no more than needed";
      ASSERT_TRUE(name.startsWith(time));
      ASSERT_TRUE(name.endsWith(suffix + c.extension)) << name.toStdString();
      const QString kept =
          name.mid(time.size(), name.size() - time.size() - suffix.size() - c.extension.size());
      EXPECT_TRUE(stem.startsWith(kept));
      EXPECT_LT(kept.size(), stem.size());
      EXPECT_FALSE(kept.back().isHighSurrogate()) << "whole code points only";
      touch(path);
      ASSERT_TRUE(QFileInfo(path).isFile()) << "the file system takes the name";
      made << name;
    }
    // The second name's kept part must equal the start of the first name, of the length left once
    // " (2)" and the extension are added.
    EXPECT_EQ(made[1],
              made[0].left(made[1].size() - QStringLiteral(" (2)").size() - c.extension.size()) +
                  " (2)" + c.extension)
        << "the taken name's own start, one step shorter";
  }
  // A name that fits is left whole.
  const QString fits = QString(235 - 4, u'a') + ".pdf";
  // 231 letters plus ".pdf", after the 20-byte time prefix, make exactly 255 bytes, the longest
  // name that is kept whole.
  EXPECT_EQ(QFileInfo(Utils::getUploadFilePath(fits)).fileName(), time + fits);
}

TEST_F(UtilsFilesTest, StartMakesTheFoldersPrivate) {
  struct Case {
    const char* name;
    std::optional<mode_t> databases, files;  // none: the folder is missing
  };
  for (const Case& c : std::vector<Case>{
           {"both open to all", 0755, 0777},
           {"one private already", 0700, 0750},
           {"none made yet", std::nullopt, std::nullopt},
       }) {
    SCOPED_TRACE(c.name);
    // Each folder is first removed and, when the case gives a mode, remade with that mode, so each
    // run starts from the stated state.
    for (const auto& [folder, mode] : {std::pair{Utils::getDatabasesPath(), c.databases},
                                       std::pair{Utils::getFilesPath(), c.files}}) {
      QDir(folder).removeRecursively();
      if (mode) {
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), *mode), 0);
      }
    }
    Utils::makeFoldersPrivate();
    // makeFoldersPrivate must set any existing folder to 0700 and must not create a missing one,
    // whose modeOf stays 0.
    EXPECT_EQ(modeOf(Utils::getDatabasesPath()), c.databases ? 0700u : 0u);
    EXPECT_EQ(modeOf(Utils::getFilesPath()), c.files ? 0700u : 0u);
  }
}

TEST_F(UtilsFilesTest, UploadedCopiesArePrivate) {
  // A zero umask would leave new files and folders open to all, so the 0700 folder and the 0600
  // copy checked below can only come from the program.
  ScopedUmask openToAll(0);
  const QString picked = dir_.filePath("picked.pdf");
  touch(picked, "%PDF");
  ASSERT_EQ(::chmod(QFile::encodeName(picked).constData(), 0644), 0);

  const QString destination = Utils::getUploadFilePath("picked.pdf");
  EXPECT_EQ(modeOf(Utils::getFilesPath()), 0700u);
  Utils::copyIntoFiles(picked, destination);
  EXPECT_EQ(modeOf(destination), 0600u);
  QFile copy(destination);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("%PDF"));
  // The second copy targets a file that now exists and must throw rather than overwrite it.
  EXPECT_THROW(Utils::copyIntoFiles(picked, destination), std::runtime_error)
      << "a copy never replaces a file";
}

// A reader waiting in its open of the pipe is let go by a writer that does not wait.
void releaseWaitingReader(const QString& pipe) {
  // A non-blocking write open of a FIFO fails while no reader has it open. Once the reader is
  // waiting in its open, this open succeeds, and closing it lets the reader go. It retries every
  // 10 ms for about 10 seconds.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A picked link that is switched to something else between the test of its path and its
// opening is refused at the opening, at once: the copy never waits for a pipe's writer and
// never copies a device or a folder; nothing is left in "files".
TEST_F(UtilsFilesTest, ALinkSwitchedAfterItsTestIsRefusedWithoutWaiting) {
  const QString regular = dir_.filePath("picked.pdf");
  touch(regular, "%PDF");
  const QString pipe = dir_.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString folder = dir_.filePath("folder");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString link = dir_.filePath("link.pdf");
  struct Case {
    const char* label;
    QString target;  // where the link leads once its path was tested
  };
  const Case cases[] = {
      {"a pipe without a writer", pipe},
      {"a device", QStringLiteral("/dev/null")},
      {"a folder", folder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The link is remade to point at the regular file in each case, so the path test inside
    // copyIntoFiles sees an ordinary file.
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(regular, link));
    const QString destination = Utils::getUploadFilePath("link.pdf");
    int switches = 0;
    // The hook runs between copyIntoFiles' test of the path and its opening. Renaming a new link
    // over the old one swaps the target in one step, and switches records that the swap happened.
    Utils::setAfterPathTestForTesting([&] {
      const QString next = link + ".next";
      if (QFile::link(c.target, next) &&
          ::rename(QFile::encodeName(next).constData(), QFile::encodeName(link).constData()) == 0)
        ++switches;
    });
    // The copy runs on its own thread so that a copy stuck waiting for a pipe writer cannot block
    // the test itself.
    auto refused = std::async(std::launch::async, [&] {
      try {
        Utils::copyIntoFiles(link, destination);
        return false;
      } catch (const std::runtime_error&) {
        return true;
      }
    });
    // Only a guard against a copy that waits for ever: one that does not returns at once.
    const bool returned = refused.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    // A std::async future's destructor waits for its task, so a copy stuck in the pipe's open must
    // be released here or the test would never end.
    if (!returned)
      releaseWaitingReader(pipe);
    EXPECT_TRUE(returned) << "the copy waited for the pipe's writer";
    EXPECT_TRUE(refused.get());
    EXPECT_EQ(switches, 1) << "switched between the test and the opening";
    EXPECT_FALSE(QFileInfo::exists(destination)) << "nothing copied";
    Utils::setAfterPathTestForTesting(nullptr);
  }
}

TEST_F(UtilsFilesTest, UploadFailsWhenTheFolderCannotBeMade) {
  // A regular file at the folder's path makes creating the folder fail.
  touch(Utils::getFilesPath());  // a file where the folder belongs
  EXPECT_THROW(Utils::getUploadFilePath("a.pdf"), std::runtime_error);
}

// A saved name opens and is removed exactly when it names one regular file directly inside
// "files": a bare file name of this platform, where "\" is an ordinary character.
TEST_F(UtilsFilesTest, StoredNamesAreBareFileNamesOfThisPlatform) {
  ASSERT_TRUE(QDir().mkpath(Utils::getFilesPath() + "/sub"));
  touch(dir_.filePath("outside.pdf"));
  touch(Utils::getFilePath("sub/inner.pdf"));
  // "a" exists so that a name cut at its NUL would reach a real file; that file must survive.
  touch(Utils::getFilePath("a"));  // where a name cut at its NUL would lead
  touch(Utils::getFilePath("doc.pdf"));
  ASSERT_TRUE(QFile::link(Utils::getFilePath("doc.pdf"), Utils::getFilePath("link.pdf")));
  struct Case {
    QString name;
    bool stored;  // true: the file is made, then opened and removed by this name
  };
  // On this platform the backslash is an ordinary character, so a name such as ..\outside.pdf is a
  // single file inside "files". Names that are empty, dot or dot-dot, hold a "/", are absolute,
  // carry a NUL, or name a folder, a link or a missing file are rejected.
  const Case cases[] = {
      {QStringLiteral("a\\b.pdf"), true},
      {QStringLiteral("2024-02-03 09-05-07 a\\b.pdf"), true},
      {QStringLiteral("\\"), true},
      {QStringLiteral("..\\outside.pdf"), true},
      {QStringLiteral("..."), true},
      {QStringLiteral("..a"), true},
      {QStringLiteral(".hidden"), true},
      {QStringLiteral("نامه #1?%.docx"), true},
      {QString(), false},
      {QStringLiteral("."), false},
      {QStringLiteral(".."), false},
      {QStringLiteral("sub/inner.pdf"), false},
      {QStringLiteral("../outside.pdf"), false},
      {dir_.filePath("outside.pdf"), false},
      {QStringLiteral("a") + QChar(u'\0'), false},
      {QStringLiteral("a") + QChar(u'\0') + QStringLiteral(".pdf"), false},
      {QStringLiteral("sub"), false},
      {QStringLiteral("link.pdf"), false},
      {QStringLiteral("missing.pdf"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    if (c.stored)
      touch(Utils::getFilePath(c.name));
    EXPECT_EQ(Utils::storedFilePath(c.name),
              c.stored ? std::optional(Utils::getFilePath(c.name)) : std::nullopt);
    // Rejected names must neither throw nor remove anything; accepted names are removed.
    EXPECT_NO_THROW(Utils::deleteStoredFile(c.name));
    if (c.stored) {
      EXPECT_FALSE(QFileInfo::exists(Utils::getFilePath(c.name))) << "removed";
    }
  }
  // doc.pdf survived the link case, which removes neither the link nor its target; a second delete
  // of the now missing file must also not throw.
  EXPECT_NO_THROW(Utils::deleteStoredFile("doc.pdf"));
  EXPECT_FALSE(QFileInfo::exists(Utils::getFilePath("doc.pdf")));
  EXPECT_NO_THROW(Utils::deleteStoredFile("doc.pdf")) << "a missing file counts as removed";
  for (const QString& kept :
       {dir_.filePath("outside.pdf"), Utils::getFilePath("sub/inner.pdf"), Utils::getFilePath("a")})
    EXPECT_TRUE(QFileInfo(kept).isFile()) << kept.toStdString();
  EXPECT_TRUE(QFileInfo(Utils::getFilePath("sub")).isDir());
  EXPECT_TRUE(QFileInfo(Utils::getFilePath("link.pdf")).isSymLink());
}

TEST_F(UtilsFilesTest, DeleteFailureReachesTheCaller) {
  ASSERT_TRUE(QDir().mkpath(Utils::getFilesPath()));
  touch(Utils::getFilePath("kept.pdf"));
  touch(Utils::getFilePath("probe"));
  // With the folder set to read and execute only, removing a file inside should fail; the probe
  // shows whether the process's rights ignore that, and if so the test skips.
  QFile::setPermissions(Utils::getFilesPath(), QFile::ReadOwner | QFile::ExeOwner);
  const bool permissionsIgnored = QFile(Utils::getFilePath("probe")).remove();
  if (!permissionsIgnored) {
    EXPECT_THROW(Utils::deleteStoredFile("kept.pdf"), std::runtime_error);
  }
  // Write permission is restored before any skip so the temporary folder can still be removed.
  QFile::setPermissions(Utils::getFilesPath(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (permissionsIgnored)
    GTEST_SKIP() << "running with rights that ignore folder permissions";
  EXPECT_TRUE(QFileInfo::exists(Utils::getFilePath("kept.pdf")));
}

}  // namespace
