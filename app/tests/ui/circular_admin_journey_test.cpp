/*
 * Drives the whole main window through user journeys over a test database. The journeys sign in
 * through the login page's line edits, pick entries in the drawer, fill the administrators' and
 * circulars' editors, and sign out. JourneyTest seeds one system administrator, makes the file
 * picker answer from a prepared list and the file opener record its launches, then builds MyApp on
 * a LoginPage. TearDown destroys the app before it undoes both hooks. The helpers find widgets by
 * object name and wait with eventually, because navigation and saving finish only after the click.
 * The free tests check the circular number validator and the file id taken from a path.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <iostream>

#include "core/admin_session.h"
#include "core/password_hash.h"
#include "database/circular_database.h"
#include "database/user_admin_database.h"
#include "my_app.h"
#include "pages/crud_views/circular/circular_crud_view.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/home/home_page.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/login/login_page.h"
#include "platform/file_opener.h"
#include "platform/file_picker.h"
#include "platform/navigator.h"
#include "platform/toast_overlay.h"
#include "splash_screen_page.h"
#include "tests/core/database_fixture.h"
#include "theme.h"
#include "wait.h"
#include "widgets/access_denied_view.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/custom_toggle_buttons.h"
#include "widgets/drawer_menu.h"
#include "widgets/home_app_bar.h"
#include "widgets/text_field_normal.h"
#include "widgets/upload_view.h"

// Journeys through the real main window over real box files: sign in on the sign-in page,
// choose registers in the drawer, add and edit through the editors, sign out.
namespace {

// Title of the administrators' drawer entry, used by choose and to check that the entry is hidden
// for other users.
const QString kSystemAdmins = QStringLiteral("مدیران سیستم");

class JourneyTest : public DatabaseTest {
 protected:
  // The base setup runs first, before the administrators' store is used below.
  void SetUp() override {
    DatabaseTest::SetUp();
    auto admin = std::make_shared<UserAdmin>();
    admin->firstName = QStringLiteral("رضا");
    admin->lastName = QStringLiteral("احمدی");
    admin->username = QStringLiteral("admin");
    // Only the hash is stored, while signIn types the plain text "Secret123".
    admin->password = PasswordHash::hash(QStringLiteral("Secret123"));
    admin->isAdmin = true;
    db<UserAdminDatabase>()->add(admin);
    // The picker starts with no answers, and each test queues the picks it needs.
    FilePicker::answerPicksForTesting({});
    FileOpener::recordLaunchesForTesting(true);
    app = std::make_unique<MyApp>(new LoginPage);
    app->resize(1280, 800);
    app->show();
  }

  void TearDown() override {
    // The window is destroyed first, then the test hooks are turned off and the database is torn
    // down.
    app.reset();
    FilePicker::stopAnsweringForTesting();
    FileOpener::recordLaunchesForTesting(false);
    DatabaseTest::TearDown();
  }

  // page() is the root navigator's page, while content() is the home page's inner page and is null
  // when there is no inner navigator.
  QWidget* page() const { return app->rootNavigator()->currentPage(); }
  QWidget* content() const {
    return HomePage::navigatorKey() ? HomePage::navigatorKey()->currentPage() : nullptr;
  }
  QString toast() const { return app->toastOverlay()->currentText(); }

  // Sends one key event per character, with Key_unknown and the character as its text, so Persian
  // letters arrive as typed input.
  static void type(QWidget* input, const QString& text) {
    input->setFocus();
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // Returns the first line edit whose object name ends in ":name.input", or null when none
  // matches.
  static QLineEdit* input(QWidget* root, const QString& name) {
    for (auto* line : root->findChildren<QLineEdit*>())
      if (line->objectName().endsWith(":" + name + ".input"))
        return line;
    return nullptr;
  }
  // Clicks the first button with that object name that is visible within root, then processes
  // events. When there is none, the test is marked failed but keeps running.
  static void press(QWidget* root, const QString& name) {
    for (auto* b : root->findChildren<QAbstractButton*>(name)) {
      if (b->isVisibleTo(root)) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
        return;
      }
    }
    ADD_FAILURE() << "no button " << name.toStdString();
  }

  // Uses the login page's first two line edits as user name and password. It returns false when
  // the current page is not the login page or the home page never appears.
  bool signIn(const QString& username, const QString& password) {
    auto* login = qobject_cast<LoginPage*>(page());
    if (!login)
      return false;
    auto lines = login->findChildren<QLineEdit*>();
    type(lines.value(0), username);
    type(lines.value(1), password);
    press(login, "button:" + R::strings().login);
    return eventually([&] { return page()->objectName() == QString("homePage"); });
  }

  // "خروج" from the app bar; the splash page that follows would route to the sign-in page
  // once it has read the key from the desktop's keyring, which these runs do not have.
  bool signOut() {
    auto* home = qobject_cast<HomePage*>(page());
    if (!home)
      return false;
    // Triggers every action in the admin menu whose text matches exitApp.
    for (QAction* action : home->appBar()->adminMenu()->actions())
      if (action->text() == R::strings().exitApp)
        action->trigger();
    if (!eventually([&] { return qobject_cast<SplashScreenPage*>(page()) != nullptr; }))
      return false;
    // replace puts a new login page in place of the splash page.
    app->rootNavigator()->replace(new LoginPage);
    return eventually([&] { return qobject_cast<LoginPage*>(page()) != nullptr; });
  }

  // Expands the group for a sub-item, scrolls the entry into view, then clicks at the centre of
  // its surface rectangle.
  void choose(const QString& title) {
    auto* home = qobject_cast<HomePage*>(page());
    ASSERT_NE(home, nullptr);
    MenuButton* entry = home->drawer()->entry(title);
    ASSERT_NE(entry, nullptr) << title.toStdString();
    if (entry->isSubItem())
      home->drawer()->setGroupExpanded(true);
    QApplication::processEvents();
    if (auto* scroll = home->drawer()->findChild<QScrollArea*>("drawerScroll"))
      scroll->ensureWidgetVisible(entry);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->surfaceRect().center());
    QApplication::processEvents();
  }

  template <class View>
  View* editor() {
    View* view = nullptr;
    eventually([&] { return (view = dynamic_cast<View*>(content())) != nullptr; });
    return view;
  }

  // Looks for an exact match of the user name among all stored administrators, and returns null
  // when there is none.
  std::shared_ptr<UserAdmin> storedAdmin(const QString& username) {
    for (const auto& a : db<UserAdminDatabase>()->getAll())
      if (a->username == username)
        return a;
    return nullptr;
  }

  // Adds "bob" through the administrators' editor, the rights left as they start.
  static void addBob(UserAdminCrudView* view) {
    type(input(view, "firstName"), QStringLiteral("باب"));
    type(input(view, "lastName"), QStringLiteral("کریمی"));
    // The spaces around the name are typed on purpose, and storedAdmin("bob") later finds the
    // record under the trimmed name.
    type(input(view, "username"), QStringLiteral(" bob "));
    type(input(view, "password"), QStringLiteral("bobpass12"));
    press(view, "crudAdd");
  }

  // The circular editor's fields, every one valid; the number with leading zeros.
  static void fillCircular(CircularCrudView* view) {
    type(input(view, "name"), QStringLiteral("بخشنامه بودجه"));
    // Stored as the number 12, as the first circular test checks.
    type(input(view, "number"), "0012");
    type(input(view, "issuanceAuthority"), QStringLiteral("سازمان برنامه"));
    type(input(view, "date"), "1400/4/23");
  }

  // The circulars' add editor, from the drawer.
  CircularCrudView* newCircular() {
    choose(R::strings().circulars);
    auto* list = dynamic_cast<CircularsPage*>(content());
    if (!list)
      return nullptr;
    // Opens the add editor through the list's cubit rather than through a button.
    list->cubit().onAddTap();
    return editor<CircularCrudView>();
  }

  // The editor of the newest circular, from the list on screen.
  CircularCrudView* openNewestCircular() {
    auto* list = dynamic_cast<CircularsPage*>(content());
    // Returns null when there is no circulars list or it holds no item; otherwise it opens the
    // first item in the cubit's list.
    if (!list || list->cubit().itemsInDatabase()->empty())
      return nullptr;
    list->cubit().onItemTap(list->cubit().itemsInDatabase()->front());
    return editor<CircularCrudView>();
  }

  std::unique_ptr<MyApp> app;
};

TEST_F(JourneyTest, AdministratorsRightsPasswordsAndUniqueNames) {
  ASSERT_TRUE(signIn("admin", "Secret123"));
  choose(kSystemAdmins);
  auto* list = dynamic_cast<UserAdminsPage*>(content());
  ASSERT_NE(list, nullptr);
  list->cubit().onAddTap();
  auto* view = editor<UserAdminCrudView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->rightsSection(), nullptr);
  EXPECT_TRUE(view->rightsSection()->isVisibleTo(view));
  // Every row of a new editor's rights table starts as {true, false}, and after the add the stored
  // permissions hold that same pair.
  for (const auto& [title, pair] : view->cubit().rightsTable())
    EXPECT_EQ(pair, (QList<bool>{true, false})) << title.toStdString();
  addBob(view);
  ASSERT_TRUE(eventually([&] { return dynamic_cast<UserAdminsPage*>(content()) != nullptr; }));
  auto bob = storedAdmin("bob");
  ASSERT_NE(bob, nullptr);
  EXPECT_FALSE(bob->isAdmin);
  EXPECT_FALSE(bob->loggedIn);
  // The stored password starts with the hash's prefix.
  EXPECT_TRUE(bob->password->startsWith("pbkdf2-sha256$")) << "never the typed text";
  EXPECT_FALSE(bob->permission->id.has_value()) << "add leaves the rights' id unset";
  for (const auto& [title, pair] : bob->permission->getPermissionsAsMap())
    EXPECT_EQ(pair, (AccessPair{true, false})) << title.toStdString();

  // A second "bob" is refused under the field.
  list = dynamic_cast<UserAdminsPage*>(content());
  list->cubit().onAddTap();
  view = editor<UserAdminCrudView>();
  ASSERT_NE(view, nullptr);
  addBob(view);
  EXPECT_EQ(view->field("username")->errorText(), UserAdminCrudCubit::usernameTakenMessage());
  // Still two administrators, the seeded one and the first bob, so the refused add stored nothing.
  EXPECT_EQ(db<UserAdminDatabase>()->getAll().size(), 2u);
  press(view, "crudBack");

  // Bob signs in: every register read only, no administrators' entry.
  ASSERT_TRUE(signOut());
  ASSERT_TRUE(signIn("bob", "bobpass12"));
  auto* home = qobject_cast<HomePage*>(page());
  // The administrators' entry exists in the drawer but is hidden from a user who is not an
  // administrator.
  EXPECT_FALSE(home->drawer()->entry(kSystemAdmins)->isVisibleTo(home->drawer()));
  choose(R::strings().cities);
  auto* cities = dynamic_cast<CitiesPage*>(content());
  ASSERT_NE(cities, nullptr);
  // Read-only access means none of these buttons is even built on the cities page.
  for (const char* button : {"addButton", "deleteButton", "selectItemsButton"})
    EXPECT_EQ(cities->findChild<QWidget*>(button), nullptr) << button;

  // The system administrator gives bob write on the counties and nothing on the circulars,
  // leaving the password empty.
  ASSERT_TRUE(signOut());
  ASSERT_TRUE(signIn("admin", "Secret123"));
  choose(kSystemAdmins);
  list = dynamic_cast<UserAdminsPage*>(content());
  ASSERT_NE(list, nullptr);
  // The edits below are checked on bob's record, so the first listed administrator must be bob.
  list->cubit().onItemTap(list->cubit().itemsInDatabase()->front());
  view = editor<UserAdminCrudView>();
  ASSERT_NE(view, nullptr);
  // The password field opens empty, and saving with it empty keeps the old password, as the later
  // sign-in and the final verify show.
  EXPECT_EQ(input(view, "password")->text(), "");
  CustomToggleButtons* cityToggles = view->rightsSection()->toggles(R::strings().cities);
  CustomToggleButtons* circularToggles = view->rightsSection()->toggles(R::strings().circulars);
  // In view mode the click leaves the cities row, at index 4 of the rights table, unchanged.
  QTest::mouseClick(cityToggles->button(1), Qt::LeftButton);
  EXPECT_EQ(view->cubit().rightsTable()[4].second, (QList<bool>{true, false}))
      << "view mode ignores the toggles";
  press(view, "crudEdit");
  // In edit mode the same toggle gives the cities every right, and the circulars' first toggle,
  // which is on, turns reading off.
  QTest::mouseClick(cityToggles->button(1), Qt::LeftButton);
  QTest::mouseClick(circularToggles->button(0), Qt::LeftButton);  // the one that is on
  press(view, "crudSave");
  ASSERT_TRUE(eventually([&] { return dynamic_cast<UserAdminsPage*>(content()) != nullptr; }));
  bob = storedAdmin("bob");
  // After a save the rights carry an id, while after the add it was unset.
  EXPECT_EQ(bob->permission->id, 9);
  EXPECT_EQ(*bob->permission->city(), (PermissionsMap{{Permissions::create, true},
                                                      {Permissions::read, true},
                                                      {Permissions::update, true},
                                                      {Permissions::deleteRecords, true}}));
  EXPECT_FALSE((*bob->permission->circular())[Permissions::read]);
  // The buildings' rights were left alone and keep read without update.
  EXPECT_TRUE((*bob->permission->building())[Permissions::read]);
  EXPECT_FALSE((*bob->permission->building())[Permissions::update]);

  // Bob, with his old password: every button on the counties, no access to the circulars.
  ASSERT_TRUE(signOut());
  ASSERT_TRUE(signIn("bob", "bobpass12"));
  choose(R::strings().cities);
  ASSERT_NE(dynamic_cast<CitiesPage*>(content()), nullptr);
  for (const char* button : {"addButton", "deleteButton", "selectItemsButton"})
    EXPECT_NE(content()->findChild<QWidget*>(button), nullptr) << button;
  choose(R::strings().circulars);
  // With circular read turned off, the circulars entry shows the access-denied view.
  ASSERT_TRUE(eventually([&] { return content()->findChild<AccessDeniedView*>() != nullptr; }));

  // Bob's own profile: no rights, no delete; his user name cannot become "admin"; a new
  // name shows in the app bar and his rights stay.
  home = qobject_cast<HomePage*>(page());
  // Opens bob's own profile through the app bar menu's editProfile action.
  for (QAction* action : home->appBar()->adminMenu()->actions())
    if (action->text() == R::strings().editProfile)
      action->trigger();
  view = editor<UserAdminCrudView>();
  ASSERT_NE(view, nullptr);
  // In one's own profile the rights section is not visible.
  EXPECT_FALSE(view->rightsSection()->isVisibleTo(view));
  press(view, "crudEdit");
  QLineEdit* username = input(view, "username");
  // Selecting everything and pressing Backspace empties the field before the new text is typed.
  username->selectAll();
  QTest::keyClick(username, Qt::Key_Backspace);
  type(username, "admin");
  press(view, "crudSave");
  // "admin" belongs to the seeded administrator, so the save is refused with the same message as
  // on add.
  EXPECT_EQ(view->field("username")->errorText(), UserAdminCrudCubit::usernameTakenMessage());
  username->selectAll();
  QTest::keyClick(username, Qt::Key_Backspace);
  type(username, "bob");
  QLineEdit* first = input(view, "firstName");
  first->selectAll();
  QTest::keyClick(first, Qt::Key_Backspace);
  type(first, QStringLiteral("بابک"));
  press(view, "crudSave");
  // The editor leaves the content area only when the save succeeds.
  ASSERT_TRUE(eventually([&] { return dynamic_cast<UserAdminCrudView*>(content()) == nullptr; }));
  // The app bar shows the new first name followed by the last name.
  EXPECT_EQ(home->appBar()->adminName(), QStringLiteral("بابک کریمی"));
  bob = storedAdmin("bob");
  EXPECT_EQ(bob->firstName, QStringLiteral("بابک"));
  EXPECT_FALSE((*bob->permission->circular())[Permissions::read]) << "rights kept";
  // The old password still verifies against the stored hash.
  EXPECT_TRUE(PasswordHash::verify("bobpass12", *bob->password));
}

// A real document in a folder of its own, outside "files".
QString makeDocument(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  // QFile closes the file when it goes out of scope at the return, so the bytes are on disk before
  // the path is used.
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

// Plain files in the app's files folder sorted by name, compared by the tests with exactly the
// copies expected to remain.
QStringList filesFolder() {
  return QDir(Utils::getFilesPath()).entryList(QDir::Files, QDir::Name);
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives an empty array, so a missing copy never equals the expected
  // bytes.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A circular store whose every update throws, which makes saving an edited circular fail.
class FailingUpdates : public CircularDatabase {
 public:
  Item update(const Item&) override { throw std::runtime_error("disk full"); }
};

TEST_F(JourneyTest, CircularDocumentsAreCopiedReplacedRemovedAndOpened) {
  QTemporaryDir picks;
  const QString a = makeDocument(picks, "a.pdf", "first document");
  const QString b = makeDocument(picks, "b.pdf", "second document");
  const QString c = makeDocument(picks, "c.docx", "third document");
  ASSERT_TRUE(signIn("admin", "Secret123"));

  // Add with "a.pdf": the same bytes in "files".
  auto* view = newCircular();
  ASSERT_NE(view, nullptr);
  auto* row = view->findChild<UploadView*>();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->deleteFileButton(), nullptr);
  EXPECT_EQ(row->openFileButton(), nullptr);
  fillCircular(view);
  // The next click on the upload button is answered with a.pdf.
  FilePicker::answerPicksForTesting({a});
  QTest::mouseClick(row->uploadFileButton(), Qt::LeftButton);
  EXPECT_EQ(row->fileNameField()->editor()->property("text").toString(), "a.pdf");
  // The picker was asked for pdf and docx files, in that order.
  EXPECT_EQ(FilePicker::lastExtensionsForTesting(), (QStringList{"pdf", "docx"}));
  press(view, "crudAdd");
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CircularsPage*>(content()) != nullptr; }));
  auto stored = db<CircularDatabase>()->getAll();
  ASSERT_EQ(stored.size(), 1u);
  // The leading zeros of "0012" are dropped when the number is stored.
  EXPECT_EQ(stored[0]->number, 12);
  ASSERT_NE(stored[0]->file, nullptr);
  EXPECT_EQ(stored[0]->file->realName, "a.pdf");
  // The saved copy's name is the picked name after a prefix and a space.
  EXPECT_TRUE(stored[0]->file->savedName->endsWith(" a.pdf"));
  // The file's id is the one idForPath gives for the copy's path, and it stays below 2^53.
  EXPECT_EQ(stored[0]->file->id, CustomFile::idForPath(stored[0]->file->path()));
  EXPECT_LT(*stored[0]->file->id, qint64(1) << 53);
  EXPECT_EQ(bytesOf(stored[0]->file->path()), "first document");
  const QString aCopy = stored[0]->file->path();

  // Open it, and its folder, through the desktop's opener.
  view = openNewestCircular();
  ASSERT_NE(view, nullptr);
  row = view->findChild<UploadView*>();
  ASSERT_NE(row->openFileButton(), nullptr);
  QTest::mouseClick(row->openFileButton(), Qt::LeftButton);
  EXPECT_EQ(FileOpener::launchedForTesting(), QList<QUrl>{QUrl::fromLocalFile(aCopy)});
  // The open button works in view mode, but the folder button stays disabled until edit.
  EXPECT_FALSE(row->openFolderButton()->isEnabled()) << "view mode";

  // Replace it by "b.pdf", picked after "c.docx": only the second pick is copied, and the
  // old copy goes once the store has the new one.
  press(view, "crudEdit");
  EXPECT_TRUE(row->openFolderButton()->isEnabled());
  QTest::mouseClick(row->openFolderButton(), Qt::LeftButton);
  EXPECT_EQ(FileOpener::launchedForTesting().back(), QUrl::fromLocalFile(Utils::getFilesPath()));
  // Two answers are queued and two clicks use them, so the second pick, b.pdf, is the one saved.
  FilePicker::answerPicksForTesting({c, b});
  QTest::mouseClick(row->uploadFileButton(), Qt::LeftButton);
  QTest::mouseClick(row->uploadFileButton(), Qt::LeftButton);
  press(view, "crudSave");
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CircularsPage*>(content()) != nullptr; }));
  stored = db<CircularDatabase>()->getAll();
  EXPECT_EQ(stored[0]->file->realName, "b.pdf");
  // After the save the old copy has gone, and the folder holds only the new one.
  EXPECT_FALSE(QFile::exists(aCopy));
  EXPECT_EQ(filesFolder(), QStringList{*stored[0]->file->savedName});
  EXPECT_EQ(bytesOf(stored[0]->file->path()), "second document");
  const QString bCopy = stored[0]->file->path();

  // A failed update keeps the old document and leaves no new copy behind.
  ServiceLocator::instance().unregister<CircularDatabase>();
  ServiceLocator::instance().registerSingleton<CircularDatabase>(
      std::make_shared<FailingUpdates>());
  view = openNewestCircular();
  ASSERT_NE(view, nullptr);
  row = view->findChild<UploadView*>();
  press(view, "crudEdit");
  FilePicker::answerPicksForTesting({a});
  QTest::mouseClick(row->uploadFileButton(), Qt::LeftButton);
  press(view, "crudSave");
  // The failed save shows the error toast and keeps the editor open, and the folder still holds
  // only b's copy, so no copy of a was left behind.
  EXPECT_EQ(toast(), R::strings().somethingWentWrong);
  EXPECT_EQ(dynamic_cast<CircularCrudView*>(content()), view) << "stays open";
  EXPECT_EQ(filesFolder(), QStringList{QFileInfo(bCopy).fileName()});
  press(view, "crudBack");
  ServiceLocator::instance().unregister<CircularDatabase>();
  ServiceLocator::instance().registerSingleton<CircularDatabase>(
      std::make_shared<CircularDatabase>());

  // A document removed by hand cannot be opened.
  ASSERT_TRUE(QFile::remove(bCopy));
  view = openNewestCircular();
  ASSERT_NE(view, nullptr);
  row = view->findChild<UploadView*>();
  QTest::mouseClick(row->openFileButton(), Qt::LeftButton);
  EXPECT_EQ(toast(), R::strings().fileNotFound);
  // Puts the same bytes back at the stored path so the document exists again for the steps below.
  ASSERT_TRUE(QFile::copy(b, bCopy));

  // "حذف فایل" then "ثبت": stored without document, its copy gone.
  press(view, "crudEdit");
  // The delete button clears the file name field, and the save then stores the circular without a
  // file.
  QTest::mouseClick(row->deleteFileButton(), Qt::LeftButton);
  EXPECT_EQ(row->fileNameField()->editor()->property("text").toString(), "");
  press(view, "crudSave");
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CircularsPage*>(content()) != nullptr; }));
  EXPECT_EQ(db<CircularDatabase>()->getAll()[0]->file, nullptr);
  EXPECT_EQ(filesFolder(), QStringList());

  // A new document, then the circular deleted: its document goes with it.
  view = openNewestCircular();
  ASSERT_NE(view, nullptr);
  row = view->findChild<UploadView*>();
  press(view, "crudEdit");
  FilePicker::answerPicksForTesting({c});
  QTest::mouseClick(row->uploadFileButton(), Qt::LeftButton);
  press(view, "crudSave");
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CircularsPage*>(content()) != nullptr; }));
  ASSERT_EQ(filesFolder().size(), 1);
  view = openNewestCircular();
  ASSERT_NE(view, nullptr);
  // Confirms the deletion through the cubit directly, without showing the dialog.
  view->cubit().onConfirmDeleteDialogTap(view->item());
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CircularsPage*>(content()) != nullptr; }));
  EXPECT_TRUE(db<CircularDatabase>()->getAll().empty());
  EXPECT_EQ(filesFolder(), QStringList());
  // Deleting removes only the copy in the files folder, never the picked original.
  EXPECT_EQ(bytesOf(c), "third document") << "the picked document itself stays";
}

// "\" is an ordinary character of a file name here: a document so named is copied, opened
// and removed with its circular like any other.
TEST_F(JourneyTest, ADocumentNamedWithABackslashOpensAndGoesWithItsCircular) {
  QTemporaryDir picks;
  // The literal holds one backslash between "a" and "b".
  const QString picked = makeDocument(picks, QStringLiteral("a\\b.pdf"), "backslash document");
  ASSERT_TRUE(signIn("admin", "Secret123"));
  auto* view = newCircular();
  ASSERT_NE(view, nullptr);
  fillCircular(view);
  FilePicker::answerPicksForTesting({picked});
  QTest::mouseClick(view->findChild<UploadView*>()->uploadFileButton(), Qt::LeftButton);
  press(view, "crudAdd");
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CircularsPage*>(content()) != nullptr; }));
  const auto stored = db<CircularDatabase>()->getAll();
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_NE(stored[0]->file, nullptr);
  EXPECT_EQ(stored[0]->file->realName, QStringLiteral("a\\b.pdf"));
  EXPECT_TRUE(stored[0]->file->savedName->endsWith(QStringLiteral(" a\\b.pdf")));
  const QString copy = stored[0]->file->path();
  EXPECT_EQ(bytesOf(copy), "backslash document");

  view = openNewestCircular();
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view->findChild<UploadView*>()->openFileButton(), Qt::LeftButton);
  EXPECT_EQ(FileOpener::launchedForTesting(), QList<QUrl>{QUrl::fromLocalFile(copy)});
  // The copy opened, so no fileNotFound toast is shown.
  EXPECT_NE(toast(), R::strings().fileNotFound);

  view->cubit().onConfirmDeleteDialogTap(view->item());
  ASSERT_TRUE(eventually([&] { return dynamic_cast<CircularsPage*>(content()) != nullptr; }));
  EXPECT_TRUE(db<CircularDatabase>()->getAll().empty());
  EXPECT_EQ(filesFolder(), QStringList()) << "the copy goes with its circular";
  EXPECT_EQ(bytesOf(picked), "backslash document") << "the picked document itself stays";
}

TEST(CircularNumberTest, FifteenDigitsAtMostAfterLeadingZeros) {
  // Leading zeros do not count: "000" followed by fifteen nines passes, while sixteen digits fail.
  // Blank text gets the empty-field message, and nullopt means the text is valid.
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"12", std::nullopt},
      {"0012", std::nullopt},
      {"999999999999999", std::nullopt},
      {"000999999999999999", std::nullopt},
      {"1000000000000000", CircularCrudCubit::numberTooLongMessage()},
      {"  ", QStringLiteral("جای خالی را پر کنید")},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(CircularCrudCubit::numberValidator(text), expected) << text.toStdString();
}

// The id depends only on the path's text, is never negative, and stays below 2^53, the range a
// binary64 double holds exactly.
TEST(CustomFileIdTest, TheSamePathGivesTheSameIdWithinWhatABinary64Holds) {
  const QString path = QStringLiteral("/tmp/files/2024-01-01 10-00-00 a.pdf");
  EXPECT_EQ(CustomFile::idForPath(path), CustomFile::idForPath(QString(path)));
  EXPECT_NE(CustomFile::idForPath(path), CustomFile::idForPath(path + "x"));
  EXPECT_GE(CustomFile::idForPath(path), 0);
  EXPECT_LT(CustomFile::idForPath(path), qint64(1) << 53);
}

}  // namespace

namespace {

// Both editors in edit mode, themed as the program runs, kept beside the test run.
TEST_F(JourneyTest, ScreenshotsOfBothEditorsInEditMode) {
  // Kept so that the last line can put the application's style sheet back after Theme::apply.
  const QString styleSheet = qApp->styleSheet();
  Theme::apply(*qApp);
  QTemporaryDir picks;
  auto circular = std::make_shared<Circular>();
  circular->name = QStringLiteral("بخشنامه بودجه سال 1403");
  circular->number = 1234;
  circular->issuanceAuthority = QStringLiteral("سازمان برنامه و بودجه");
  circular->date = QStringLiteral("1403/2/15");
  circular->file = CustomFile::init({}, 1, QStringLiteral("budget.pdf"),
                                    QStringLiteral("2024-05-01 10-00-00 budget.pdf"), {});
  circular->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
  db<CircularDatabase>()->add(circular);
  ASSERT_TRUE(signIn("admin", "Secret123"));

  choose(R::strings().circulars);
  auto* circulars = dynamic_cast<CircularsPage*>(content());
  ASSERT_NE(circulars, nullptr);
  circulars->cubit().onItemTap(circulars->cubit().itemsInDatabase()->front());
  auto* circularView = editor<CircularCrudView>();
  ASSERT_NE(circularView, nullptr);
  press(circularView, "crudEdit");
  // The screenshot is saved in the working directory and its path is printed, so it can be found
  // after the run.
  QTest::qWait(400);  // the fade in
  const QString circularShot = QDir::current().absoluteFilePath("circular_editor_edit.png");
  EXPECT_TRUE(app->grab().toImage().save(circularShot));
  std::cout << "editor screenshot " << circularShot.toStdString() << std::endl;

  auto bob = std::make_shared<UserAdmin>();
  bob->firstName = QStringLiteral("باب");
  bob->lastName = QStringLiteral("کریمی");
  bob->username = QStringLiteral("bob");
  // bob gets every right on the cities, so the rights section shows at least one full row.
  bob->permission->cityMap = Permission::allPermissionsGranted();
  db<UserAdminDatabase>()->add(bob);
  choose(kSystemAdmins);
  auto* admins = dynamic_cast<UserAdminsPage*>(content());
  ASSERT_NE(admins, nullptr);
  admins->cubit().onItemTap(admins->cubit().itemsInDatabase()->front());
  auto* adminView = editor<UserAdminCrudView>();
  ASSERT_NE(adminView, nullptr);
  press(adminView, "crudEdit");
  QTest::qWait(400);
  const QString adminShot = QDir::current().absoluteFilePath("admin_editor_edit.png");
  EXPECT_TRUE(app->grab().toImage().save(adminShot));
  std::cout << "editor screenshot " << adminShot.toStdString() << std::endl;
  // Restores the style sheet saved at the start of the test.
  qApp->setStyleSheet(styleSheet);
}

}  // namespace
