/*
 * Runs registration and the splash page's routing against a real secret service. Each test gets a
 * fresh store folder inside a temporary directory through startUpIn and ends with leaveStartUp.
 * Registration goes through RegisterAdminCubit, whose state is polled until it leaves init.
 * Keyring answers come back through callbacks and are awaited with eventually. The splash tests
 * build a MyApp around SplashScreenPage and poll the root navigator's page or the toast text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "core/admin_session.h"
#include "core/password_hash.h"
#include "database/custom_secure_storage.h"
#include "database/user_admin_database.h"
#include "keyring_key.h"
#include "my_app.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "pelm/pelm.h"
#include "platform/navigator.h"
#include "platform/service_locator.h"
#include "platform/toast_overlay.h"
#include "qt_warnings.h"
#include "splash_screen_page.h"
#include "startup.h"
#include "store_folder.h"
#include "utils.h"
#include "wait.h"

namespace {

// The start pages against the real secret service; run by run_keyring_tests.sh, which
// gives each run a throwaway home with an unlocked keyring.
class KeyringStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The check comes before startUpIn, so a skipped test sets up no folder and touches no
    // keyring.
    if (qgetenv("KEYRING_TEST_MODE") != "available")
      GTEST_SKIP() << "needs the keyring of run_keyring_tests.sh";
    startUpIn(dir.path());
    // The keyring outlives the temporary folder, so the key is removed here to make every test
    // start with no stored key.
    setKeyringKey(std::nullopt);
  }

  void TearDown() override { leaveStartUp(); }

  std::shared_ptr<CustomSecureStorage> storage() {
    return ServiceLocator::instance().get<CustomSecureStorage>();
  }

  bool keyExists() {
    std::optional<bool> exists;
    // An error answer counts as no key. If no answer comes within 15 seconds, the optional stays
    // empty and value_or reports false.
    storage()->containsKey(
        nullptr, [&](bool e) { exists = e; }, [&](const QString&) { exists = false; });
    EXPECT_TRUE(eventually([&] { return exists.has_value(); }, 15000));
    return exists.value_or(false);
  }

  RegisterAdminState registerAdmin(RegisterAdminCubit& cubit) {
    // The password and username are padded with spaces. The later checks expect the stored
    // username "admin" and a hash that verifies "Secret123", so the padding must be trimmed.
    cubit.onRegisterTap("رضا", nullptr, "احمدی", " Secret123 ", " admin ");
    EXPECT_TRUE(
        eventually([&] { return cubit.state().status != RegisterAdminStatus::init; }, 15000));
    return cubit.state();
  }

  QTemporaryDir dir;
};

TEST_F(KeyringStartTest, RegistrationStoresTheKeyAndTheSignedInSystemAdministrator) {
  RegisterAdminCubit cubit;
  ASSERT_EQ(registerAdmin(cubit).status, RegisterAdminStatus::navigateToHomePage);
  EXPECT_TRUE(keyExists());
  const auto admin = ServiceLocator::instance().get<UserAdminDatabase>()->getLoggedInUser();
  ASSERT_NE(admin, nullptr);
  // As the first administrator in an empty store, the registered one is expected to get id 1.
  EXPECT_EQ(admin->id, 1);
  EXPECT_EQ(admin->username, "admin");
  EXPECT_TRUE(admin->isAdmin);
  EXPECT_TRUE(PasswordHash::verify("Secret123", *admin->password));
  EXPECT_FALSE(admin->createdAt.has_value());
  EXPECT_EQ(AdminSession::current()->username, "admin");
  EXPECT_TRUE(Utils::isUserAdminDatabaseExist());

  // A second registration finds the key and stores nothing.
  RegisterAdminCubit again;
  const RegisterAdminState state = registerAdmin(again);
  EXPECT_EQ(state.status, RegisterAdminStatus::showWarningMessage);
  EXPECT_EQ(state.warningMessage, "مشکلی پیش امده");
  EXPECT_EQ(ServiceLocator::instance().get<UserAdminDatabase>()->getAll().size(), 1u);
}

// Every add throws, so registration fails after the key has already been written to the keyring.
class FailingAdds : public UserAdminDatabase {
 public:
  void add(const Item&) override { throw std::runtime_error("disk full"); }
};

TEST_F(KeyringStartTest, AFailedRegistrationTakesTheKeyOutAgain) {
  // The registered database is removed first, so that the failing one takes its place as the
  // singleton.
  ServiceLocator::instance().unregister<UserAdminDatabase>();
  ServiceLocator::instance().registerSingleton<UserAdminDatabase>(std::make_shared<FailingAdds>());
  RegisterAdminCubit cubit;
  const RegisterAdminState state = registerAdmin(cubit);
  EXPECT_EQ(state.status, RegisterAdminStatus::showWarningMessage);
  EXPECT_EQ(state.warningMessage, "مشکلی پیش امده");
  // After the failed add, the key must be gone again and no session may be left open.
  EXPECT_FALSE(keyExists());
  EXPECT_EQ(AdminSession::current(), nullptr);
}

TEST_F(KeyringStartTest, SplashRoutesByTheKeyAndTheAdministratorsStore) {
  {
    // The block destroys this first app before the key is written and the second app starts.
    MyApp app(new SplashScreenPage);
    EXPECT_TRUE(eventually(
        [&] {
          return qobject_cast<RegisterAdminPage*>(app.rootNavigator()->currentPage()) != nullptr;
        },
        10000));
    // A depth of 1 means the register page is the only page on the stack; the splash page is not
    // left beneath it.
    EXPECT_EQ(app.rootNavigator()->depth(), 1);
  }
  // The key without the administrators' store: the warning, the cause on the error output,
  // and the splash page stays.
  setKeyringKey(QString("Secret123"));
  // The QtWarnings object is created before the app, so the start-up's warnings are caught while
  // it lives.
  QtWarnings warnings;
  MyApp app(new SplashScreenPage);
  EXPECT_TRUE(eventually(
      [&] { return app.toastOverlay()->currentText() == QString("مشکلی پیش امده"); }, 10000));
  EXPECT_NE(qobject_cast<SplashScreenPage*>(app.rootNavigator()->currentPage()), nullptr);
  // The message must name the store's path in the platform's native form.
  EXPECT_TRUE(QtWarnings::contains("the administrators' store " +
                                   QDir::toNativeSeparators(Utils::getDatabasesPath())))
      << QtWarnings::text();
  EXPECT_TRUE(QtWarnings::contains("is missing or empty")) << QtWarnings::text();
}

// The administrators' store beside a keyring that gives no key: a locked keyring reads so.
void expectStartSaysTheKeyringGaveNoKey() {
  // The storage gets a cached password, but the keyring itself holds no key: SetUp removed it, or
  // the keyring is locked.
  ServiceLocator::instance().get<CustomSecureStorage>()->setCachedPasswordForTesting(
      QString("Secret123"));
  auto admin = std::make_shared<UserAdmin>();
  admin->username = "admin";
  ServiceLocator::instance().get<UserAdminDatabase>()->add(admin);
  ASSERT_TRUE(Utils::isUserAdminDatabaseExist());
  QtWarnings warnings;
  MyApp app(new SplashScreenPage);
  EXPECT_TRUE(eventually(
      [&] { return app.toastOverlay()->currentText() == QString("مشکلی پیش امده"); }, 10000));
  EXPECT_NE(qobject_cast<SplashScreenPage*>(app.rootNavigator()->currentPage()), nullptr);
  // Both parts must appear: the start-up prefix and the word "locked", which explains why no key
  // came back.
  EXPECT_TRUE(QtWarnings::contains("start-up:")) << QtWarnings::text();
  EXPECT_TRUE(QtWarnings::contains("locked")) << QtWarnings::text();
}

TEST_F(KeyringStartTest, TheStoreWithoutTheKeySaysWhyOnTheErrorOutput) {
  expectStartSaysTheKeyringGaveNoKey();
}

// The same against a secret service whose keyring is locked; run by run_keyring_tests.sh.
class LockedKeyringStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qgetenv("KEYRING_TEST_MODE") != "locked")
      GTEST_SKIP() << "needs the locked keyring of run_keyring_tests.sh";
    startUpIn(dir.path());
  }
  void TearDown() override { leaveStartUp(); }
  QTemporaryDir dir;
};

TEST_F(LockedKeyringStartTest, TheStoreBesideALockedKeyringSaysWhyOnTheErrorOutput) {
  expectStartSaysTheKeyringGaveNoKey();
}

TEST_F(KeyringStartTest, SplashSignsTheRememberedAdministratorInOrAsksForSignIn) {
  RegisterAdminCubit cubit;
  ASSERT_EQ(registerAdmin(cubit).status, RegisterAdminStatus::navigateToHomePage);
  {
    // Registration left the administrator marked as signed in, so the splash page goes straight to
    // the home page.
    MyApp app(new SplashScreenPage);
    EXPECT_TRUE(eventually(
        [&] { return app.rootNavigator()->currentPage()->objectName() == QString("homePage"); },
        10000));
    EXPECT_EQ(AdminSession::current()->username, "admin");
  }
  auto database = ServiceLocator::instance().get<UserAdminDatabase>();
  auto admin = database->getLoggedInUser();
  // Once the stored flag is cleared, the same splash page must ask for sign-in instead.
  admin->loggedIn = false;
  database->update(admin);
  MyApp app(new SplashScreenPage);
  EXPECT_TRUE(eventually(
      [&] { return qobject_cast<LoginPage*>(app.rootNavigator()->currentPage()) != nullptr; },
      10000));
}

}  // namespace
