#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "core/admin_session.h"
#include "core/password_hash.h"
#include "crud_test_window.h"
#include "database/circular_database.h"
#include "database/user_admin_database.h"
#include "pages/crud_views/circular/circular_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "platform/file_opener.h"
#include "platform/file_picker.h"
#include "r.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/upload_view.h"

// The circular and profile editors given what no screen of the program makes: stored
// names that lead out of "files", documents that are no regular files, names too long for
// the file system, another administrator's record.
namespace {

QStringList filesFolder() {
  return QDir(Utils::getFilesPath()).entryList(QDir::Files | QDir::System, QDir::Name);
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

QLineEdit* input(QWidget* root, const QString& name) {
  for (auto* line : root->findChildren<QLineEdit*>())
    if (line->objectName().endsWith(":" + name + ".input"))
      return line;
  return nullptr;
}

class CircularEditorTest : public EditorWindow {
 protected:
  void SetUp() override {
    EditorWindow::SetUp();
    ASSERT_TRUE(picks_.isValid());
    FilePicker::answerPicksForTesting({});
    FileOpener::recordLaunchesForTesting(true);
  }
  void TearDown() override {
    FilePicker::stopAnsweringForTesting();
    FileOpener::recordLaunchesForTesting(false);
    EditorWindow::TearDown();
  }

  // A circular as a hand-made box could hold it, its document under `savedName`.
  static std::shared_ptr<Circular> circularWith(const QString& savedName) {
    auto circular = std::make_shared<Circular>();
    circular->id = 1;
    circular->name = QStringLiteral("بخشنامه");
    circular->number = 7;
    circular->issuanceAuthority = QStringLiteral("سازمان");
    circular->date = QStringLiteral("1400/4/23");
    circular->file = CustomFile::init({}, 1, QStringLiteral("نامه.pdf"), savedName, {});
    return circular;
  }

  std::shared_ptr<Circular> storedCircular(const QString& savedName) {
    EXPECT_TRUE(QDir().mkpath(Utils::getFilesPath()));
    write(Utils::getFilePath(savedName), "stored document");
    auto circular = circularWith(savedName);
    db<CircularDatabase>()->add(circular);
    return db<CircularDatabase>()->getAll().front();
  }

  static UploadView* row(QWidget* view) { return view->findChild<UploadView*>(); }

  static void pick(QWidget* view, const QString& path) {
    FilePicker::answerPicksForTesting({path});
    QTest::mouseClick(row(view)->uploadFileButton(), Qt::LeftButton);
  }

  CircularCrudView* addView() {
    auto* view = open<CircularCrudView>(true);
    typeInto(input(view, "name"), QStringLiteral("بخشنامه بودجه"));
    typeInto(input(view, "number"), "12");
    typeInto(input(view, "issuanceAuthority"), QStringLiteral("سازمان برنامه"));
    typeInto(input(view, "date"), "1400/4/23");
    return view;
  }

  QString picked(const QString& name, const QByteArray& bytes = "picked document") {
    const QString path = picks_.filePath(name);
    write(path, bytes);
    return path;
  }

  QTemporaryDir picks_;
};

// "باز کردن فایل" opens a stored document only where deletion would remove it: a regular
// file directly inside "files", not a link. A picked document opens where it is.
TEST_F(CircularEditorTest, OpensAStoredDocumentOnlyInsideFiles) {
  ASSERT_TRUE(QDir().mkpath(Utils::getFilesPath() + "/folder"));
  ASSERT_TRUE(QDir().mkpath(Utils::getDatabasesPath()));
  write(Utils::getAppPath() + "/outside.pdf", "outside");
  write(Utils::getFilePath("doc.pdf"), "stored");
  ASSERT_TRUE(QFile::link(Utils::getAppPath() + "/outside.pdf", Utils::getFilePath("link.pdf")));
  const QString pickedDocument = picked("picked.pdf");

  struct Case {
    const char* savedName;
    bool pickFirst;
    std::optional<QString> opened;  // none: "فایل مورد نظر وجود ندارد"
  };
  for (const Case& c : std::vector<Case>{
           {"../outside.pdf", false, std::nullopt},
           {"..", false, std::nullopt},
           {"../databases", false, std::nullopt},
           {"link.pdf", false, std::nullopt},
           {"folder", false, std::nullopt},
           {"", false, std::nullopt},
           {"doc.pdf", false, Utils::getFilePath("doc.pdf")},
           {"../outside.pdf", true, pickedDocument},
       }) {
    SCOPED_TRACE(std::string(c.savedName) + (c.pickFirst ? ", after a pick" : ""));
    FileOpener::recordLaunchesForTesting(true);
    auto* view = open<CircularCrudView>(false, circularWith(QString::fromUtf8(c.savedName)));
    if (c.pickFirst) {
      pressButton(view, "crudEdit");
      pick(view, pickedDocument);
    }
    ASSERT_NE(row(view)->openFileButton(), nullptr);
    QTest::mouseClick(row(view)->openFileButton(), Qt::LeftButton);
    if (c.opened) {
      EXPECT_EQ(FileOpener::launchedForTesting(), QList<QUrl>{QUrl::fromLocalFile(*c.opened)});
    } else {
      EXPECT_EQ(FileOpener::launchedForTesting(), QList<QUrl>());
      EXPECT_EQ(view->cubit().state().warningMessage, R::strings().fileNotFound);
      EXPECT_EQ(toast(), R::strings().fileNotFound);
    }
    navigator->pop();
    QApplication::processEvents();
  }
}

// Opens the other end of a pipe while it lives, so that a copy that opened the pipe would
// read its end at once instead of waiting for a writer for ever.
class PipePartner {
 public:
  explicit PipePartner(const QString& path) : path_(QFile::encodeName(path)) {
    writer_ = std::thread([this] {
      const int fd = ::open(path_.constData(), O_WRONLY);  // waits for a reader
      if (fd >= 0)
        ::close(fd);
    });
  }
  ~PipePartner() {
    // A reader that does not wait lets the writer go, whether or not the copy read.
    const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0)
      ::close(fd);
  }

 private:
  QByteArray path_;
  std::thread writer_;
};

// A picked pipe fails the add or save as a failed copy does, told without opening it;
// a link to a regular file is copied as the file it leads to.
TEST_F(CircularEditorTest, OnlyARegularFileIsCopied) {
  const QString pipe = picks_.filePath("pipe.pdf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString target = picked("target.pdf", "linked document");
  const QString link = picks_.filePath("link.pdf");
  ASSERT_TRUE(QFile::link(target, link));

  {
    SCOPED_TRACE("add");
    const PipePartner partner(pipe);
    auto* view = addView();
    pick(view, pipe);
    pressButton(view, "crudAdd");
    EXPECT_EQ(toast(), R::strings().somethingWentWrong);
    EXPECT_EQ(navigator->currentPage(), view) << "the editor stays open";
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(filesFolder(), QStringList());
    EXPECT_TRUE(db<CircularDatabase>()->getAll().empty());
    navigator->pop();
    QApplication::processEvents();
    result.reset();
  }
  {
    SCOPED_TRACE("save");
    auto stored = storedCircular("2024-01-01 10-00-00 old.pdf");
    auto* view = open<CircularCrudView>(false, stored);
    pressButton(view, "crudEdit");
    const PipePartner partner(pipe);
    pick(view, pipe);
    pressButton(view, "crudSave");
    EXPECT_EQ(toast(), R::strings().somethingWentWrong);
    EXPECT_EQ(navigator->currentPage(), view) << "the editor stays open";
    EXPECT_EQ(filesFolder(), QStringList{"2024-01-01 10-00-00 old.pdf"});
    EXPECT_EQ(db<CircularDatabase>()->getAll().front()->file->savedName,
              "2024-01-01 10-00-00 old.pdf");

    pick(view, link);
    pressButton(view, "crudSave");
    ASSERT_TRUE(result.has_value()) << "saved";
    auto saved = db<CircularDatabase>()->getAll().front();
    ASSERT_TRUE(saved->file);
    EXPECT_EQ(saved->file->realName, "link.pdf");
    const QFileInfo copy(saved->file->path());
    EXPECT_TRUE(copy.isFile());
    EXPECT_FALSE(copy.isSymLink());
    EXPECT_EQ(bytesOf(copy.filePath()), "linked document");
  }
}

// A picked name that fits its own folder but not "files" once the upload time stands
// before it is shortened in the copy's name; the record keeps the name as picked.
TEST_F(CircularEditorTest, ALongPickedNameIsAttached) {
  const QString name = QString(120, QChar(0x0628)) + ".pdf";
  ASSERT_EQ(name.toUtf8().size(), 244);
  const QString path = picked(name, "long named document");
  auto* view = addView();
  pick(view, path);
  pressButton(view, "crudAdd");
  ASSERT_TRUE(result.has_value()) << toast().toStdString();
  auto stored = db<CircularDatabase>()->getAll().front();
  ASSERT_TRUE(stored->file);
  EXPECT_EQ(stored->file->realName, name);
  EXPECT_LE(stored->file->savedName->toUtf8().size(), Utils::kMaxFileNameBytes);
  EXPECT_TRUE(stored->file->savedName->endsWith(".pdf"));
  EXPECT_EQ(filesFolder(), QStringList{*stored->file->savedName});
  EXPECT_EQ(bytesOf(stored->file->path()), "long named document");
}

using ProfileEditorTest = EditorWindow;

// The own profile saves the record it was opened with, and no other: the right to save
// was decided from that one.
TEST_F(ProfileEditorTest, SavesNoRecordButTheOneItWasOpenedWith) {
  admin->firstName = QStringLiteral("علی");
  admin->lastName = QStringLiteral("رضایی");
  admin->username = QStringLiteral("ali");
  admin->password = QStringLiteral("alipass12");
  db<UserAdminDatabase>()->add(admin);
  auto bob = std::make_shared<UserAdmin>();
  bob->firstName = QStringLiteral("باب");
  bob->lastName = QStringLiteral("کریمی");
  bob->username = QStringLiteral("bob");
  bob->password = QStringLiteral("bobpass12");
  db<UserAdminDatabase>()->add(bob);
  const auto storedBob = [&] {
    for (const auto& stored : db<UserAdminDatabase>()->getAll())
      if (stored->id == bob->id)
        return stored;
    return std::shared_ptr<UserAdmin>();
  };

  auto* view = UserAdminCrudView::ownProfile(admin);
  navigator->push(view, [this](const QVariant& r) { result = r; });
  QApplication::processEvents();
  ASSERT_TRUE(view->cubit().isOwnProfile());
  pressButton(view, "crudEdit");
  const auto statusBefore = view->cubit().state().status;

  view->cubit().onSaveTap(nullptr, bob, {"مهدی", "نوری", "mahdi", "Newpass123"});
  EXPECT_EQ(bob->firstName, QStringLiteral("باب"));
  EXPECT_EQ(bob->username, QStringLiteral("bob"));
  EXPECT_EQ(bob->password, QStringLiteral("bobpass12"));
  ASSERT_TRUE(storedBob());
  EXPECT_EQ(storedBob()->firstName, QStringLiteral("باب"));
  EXPECT_EQ(storedBob()->username, QStringLiteral("bob"));
  EXPECT_EQ(storedBob()->password, QStringLiteral("bobpass12"));
  EXPECT_EQ(view->cubit().state().status, statusBefore);
  EXPECT_EQ(toast(), QString());
  EXPECT_FALSE(result.has_value());

  // The record it was opened with is saved as ever.
  view->cubit().onSaveTap(nullptr, admin, {"علیرضا", "رضایی", "ali", ""});
  EXPECT_TRUE(result.has_value());
  EXPECT_EQ(admin->firstName, QStringLiteral("علیرضا"));
  EXPECT_EQ(storedBob()->firstName, QStringLiteral("باب"));
}

}  // namespace
