/*
 * Covers the start-up pages: the registration and sign-in validators, state copying and status
 * names, sign-in against real databases, the messages the two pages show, and the version file the
 * splash page writes. StoreTest starts up in a temporary folder and removes it all afterwards.
 * LoginTest stores three administrators, two with the same name, and drives LoginCubit directly,
 * reading its state after each call. VersionFileTest points the app path at its own folder and
 * restores it and the application version when done.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/admin_session.h"
#include "core/password_hash.h"
#include "database/custom_secure_storage.h"
#include "database/user_admin_database.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "pelm/pelm.h"
#include "persian_typing.h"
#include "platform/service_locator.h"
#include "splash_screen_page.h"
#include "startup.h"
#include "store_folder.h"
#include "utils.h"
#include "widgets/form.h"
#include "widgets/text_field_normal.h"
#include "widgets/text_field_password.h"

namespace {

// Missing, empty, spaces only, a tab and a line feed, and a lone U+FEFF all count as blank for
// every validator.
const std::optional<QString> kBlankTexts[] = {std::nullopt, QString(""), QString("   "),
                                              QString("\t\n"), QString(QChar(0xFEFF))};

TEST(StartPageValidatorsTest, BlankTextsAskToBeFilled) {
  for (const auto& text : kBlankTexts) {
    EXPECT_EQ(RegisterAdminCubit::firstNameValidator(text), "جای خالی را پر کنید");
    EXPECT_EQ(RegisterAdminCubit::lastNameValidator(text), "جای خالی را پر کنید");
    EXPECT_EQ(RegisterAdminCubit::usernameValidator(text), "جای خالی را پر کنید");
    EXPECT_EQ(RegisterAdminCubit::passwordValidator(text), "جای خالی را پر کنید");
    EXPECT_EQ(LoginCubit::usernameValidator(text), "جای خالی را پر کنید");
    EXPECT_EQ(LoginCubit::passwordValidator(text), "جای خالی را پر کنید");
  }
  // Blanks around real text do not make it count as blank.
  EXPECT_EQ(RegisterAdminCubit::firstNameValidator(QString(" علی ")), std::nullopt);
  EXPECT_EQ(LoginCubit::passwordValidator(QString(" x ")), std::nullopt);
}

TEST(StartPageValidatorsTest, UserNameRules) {
  // An underscore and ASCII digits pass; a Persian letter, a Persian digit or a ZWNJ each give the
  // English-only message.
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"admin", std::nullopt},
      {"admin_2", std::nullopt},
      {"adminب", "ورودی باید انگلیسی باشد"},
      {"admin۱", "ورودی باید انگلیسی باشد"},       // a Persian digit
      {"ad\u200Cmin", "ورودی باید انگلیسی باشد"},  // ZWNJ
      {"admin١", std::nullopt},                    // an Arabic-Indic digit is not in the set
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(RegisterAdminCubit::usernameValidator(text), expected) << text.toStdString();
}

TEST(StartPageValidatorsTest, PasswordRulesInTheirOrder) {
  // The rules apply as length, then language, then spaces, with the length counted as typed:
  // "abcپ" has 4 characters and gets the length message despite its Persian letter, while "abc
  // 1234پ" has 9 and gets the language message before the space one.
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"abc123XY", std::nullopt},
      {"abc123X", "ورودی باید حداقل 8 حرف باشد"},
      {"abc123X ", "ورودی نباید فاصله داشته باشد"},  // 8 as typed, then the space rule
      {" abc123X", "ورودی نباید فاصله داشته باشد"},
      {"abcپ1234", "ورودی باید انگلیسی باشد"},
      {"abcپ", "ورودی باید حداقل 8 حرف باشد"},   // length comes before language
      {"abc 1234پ", "ورودی باید انگلیسی باشد"},  // language comes before spaces
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(RegisterAdminCubit::passwordValidator(text), expected) << text.toStdString();
}

TEST(StartPageStateTest, CopyWithKeepsTheTextUnlessGiven) {
  RegisterAdminState state;
  EXPECT_EQ(state.status, RegisterAdminStatus::init);
  EXPECT_EQ(state.warningMessage, "");
  state = state.copyWith(RegisterAdminStatus::showWarningMessage, QString("مشکلی پیش امده"));
  // copyWith with no message keeps the earlier warning.
  state = state.copyWith(RegisterAdminStatus::init);
  EXPECT_EQ(state.warningMessage, "مشکلی پیش امده");
  // toString writes an enum value as the type's name, a dot and the value's name.
  EXPECT_EQ(toString(RegisterAdminStatus::navigateToHomePage),
            "RegisterAdminStatus.navigateToHomePage");
  EXPECT_EQ(toString(LoginStatus::showWarningMessage), "LoginStatus.showWarningMessage");
}

// Real databases in a throwaway folder beside a pretend executable, with the store key cached.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() {
    // Start-up runs in the temporary folder, and the cached key lets the databases open.
    startUpIn(dir.path());
    ServiceLocator::instance().get<CustomSecureStorage>()->setCachedPasswordForTesting(
        QString("Abcdefgh1"));
  }
  ~StoreTest() override { leaveStartUp(); }

  // Looked up on every call, so a database registered later in a test is the one used.
  std::shared_ptr<UserAdminDatabase> admins() {
    return ServiceLocator::instance().get<UserAdminDatabase>();
  }

  // The password is stored as given, not hashed; firstName gets a fixed value.
  void addAdmin(const QString& username, const QString& password, const QString& createdAt) {
    auto a = std::make_shared<UserAdmin>();
    a->username = username;
    a->password = password;
    a->createdAt = createdAt;
    a->firstName = "رضا";
    admins()->add(a);
  }

  // The first record with that name in getAll's order, or null if there is none.
  std::shared_ptr<UserAdmin> stored(const QString& username) {
    for (const auto& a : admins()->getAll())
      if (a->username == username)
        return a;
    return nullptr;
  }

  QTemporaryDir dir;
};

class LoginTest : public StoreTest {
 protected:
  LoginTest() {
    addAdmin("clerk", "clerkpass", "2023-05-05 10:00:00.000000");
    addAdmin("boss", "oldpass12", "2024-01-01 10:00:00.000000");
    // A second "boss" with a later createdAt, so a sign-in must pick the newer record.
    addAdmin("boss", "newpass12", "2024-02-01 10:00:00.000000");
  }

  LoginState signIn(const QString& username, const QString& password) {
    LoginCubit cubit;
    // The arguments go as context, password, then username; a null context is enough for the cubit
    // here.
    cubit.onRegisterTap(nullptr, password, username);
    return cubit.state();
  }
};

TEST_F(LoginTest, WarningsForAnUnknownNameOrAWrongPassword) {
  const std::tuple<QString, QString, QString> cases[] = {
      {"nobody", "whatever1", "نام کاربری وجود ندارد"},
      {"Boss", "newpass12", "نام کاربری وجود ندارد"},  // case-sensitive
      {"boss", "oldpass12", "رمز عبور اشتباه است"},    // the newer "boss" is compared
  };
  for (const auto& [name, pass, message] : cases) {
    const LoginState state = signIn(name, pass);
    EXPECT_EQ(state.status, LoginStatus::showWarningMessage);
    EXPECT_EQ(state.warningMessage, message);
  }
  // A refused sign-in marks nobody as logged in and registers no UserAdmin with the locator.
  EXPECT_EQ(admins()->getLoggedInUser(), nullptr);
  EXPECT_FALSE(ServiceLocator::instance().isRegistered<UserAdmin>());
}

TEST_F(LoginTest, AGoodSignInMarksStoresHashesAndRegistersTheAdministrator) {
  // Blanks around the name and the password are ignored, so the padded input signs in.
  const LoginState state = signIn("  boss ", " newpass12 ");
  EXPECT_EQ(state.status, LoginStatus::navigateToHomePage);
  const auto signedIn = AdminSession::current();
  ASSERT_NE(signedIn, nullptr);
  EXPECT_TRUE(signedIn->loggedIn);
  const auto remembered = admins()->getLoggedInUser();
  ASSERT_NE(remembered, nullptr);
  EXPECT_EQ(remembered->id, signedIn->id);
  // A password stored as typed is stored hashed from now on, and still signs in.
  EXPECT_FALSE(PasswordHash::needsRehash(*remembered->password));
  EXPECT_EQ(signIn("boss", "newpass12").status, LoginStatus::navigateToHomePage);
}

// The administrators' database with a failing update.
class FailingUpdates : public UserAdminDatabase {
 public:
  // Every update throws, so the sign-in's write fails after the password has matched.
  Item update(const Item&) override { throw std::runtime_error("disk full"); }
};

TEST_F(LoginTest, AFailedUpdateLeavesTheRecordAsItWasAndSaysSo) {
  // Replaced in the locator, and admins() and the cubit then find this one.
  ServiceLocator::instance().unregister<UserAdminDatabase>();
  ServiceLocator::instance().registerSingleton<UserAdminDatabase>(
      std::make_shared<FailingUpdates>());
  LoginCubit cubit;
  cubit.onRegisterTap(nullptr, "clerkpass", "clerk");
  EXPECT_EQ(cubit.state().warningMessage, "مشکلی پیش امده");
  // The stored record stays unchanged: not logged in, and the password still as it was typed.
  EXPECT_FALSE(stored("clerk")->loggedIn);
  EXPECT_EQ(stored("clerk")->password, "clerkpass");
  EXPECT_FALSE(ServiceLocator::instance().isRegistered<UserAdmin>());
}

class StartPagesTest : public StoreTest {
 protected:
  // A page's fields are found by an object name made of the prefix and the label.
  template <typename Field>
  Field* field(QWidget* page, const QString& prefix, const QString& label) {
    return page->findChild<Field*>(prefix + label);
  }
};

TEST_F(StartPagesTest, RegistrationShowsEachFieldsMessageAndStoresNothing) {
  RegisterAdminPage page;
  page.show();
  auto* user = field<TextFieldNormal>(&page, "textField:", "نام کاربری");
  auto* pass = field<TextFieldPassword>(&page, "passwordField:", "رمزعبور");
  auto* first = field<TextFieldNormal>(&page, "textField:", "نام");
  auto* last = field<TextFieldNormal>(&page, "textField:", "نام خانوادگی");
  ASSERT_TRUE(user && pass && first && last);
  // Persian text goes through typeText, one key event per character. The four fields end up blank,
  // Persian, containing a space, and spaces only, so each shows a different message.
  typeText(qobject_cast<QLineEdit*>(user->editor()), "مدیر");
  typeText(pass->editor(), "abc1234 ");
  typeText(qobject_cast<QLineEdit*>(last->editor()), "   ");
  page.findChild<QPushButton*>("button:ثبت نام")->click();

  EXPECT_EQ(first->errorText(), "جای خالی را پر کنید");
  EXPECT_EQ(last->errorText(), "جای خالی را پر کنید");
  EXPECT_EQ(user->errorText(), "ورودی باید انگلیسی باشد");
  EXPECT_EQ(pass->errorText(), "ورودی نباید فاصله داشته باشد");
  // No database file is created when the form is refused.
  EXPECT_FALSE(Utils::isUserAdminDatabaseExist());
  EXPECT_EQ(page.layoutDirection(), Qt::RightToLeft);
}

TEST_F(StartPagesTest, SignInShowsTheBlankMessagesAndTheHeading) {
  LoginPage page;
  page.show();
  page.findChild<QPushButton*>("button:ورود")->click();
  EXPECT_EQ(field<TextFieldNormal>(&page, "textField:", "نام کاربری")->errorText(),
            "جای خالی را پر کنید");
  EXPECT_EQ(field<TextFieldPassword>(&page, "passwordField:", "رمزعبور")->errorText(),
            "جای خالی را پر کنید");
  EXPECT_EQ(page.findChild<QLabel*>("startCard.heading")->text(), "ثبت نام مدیر سیستم");
}

class VersionFileTest : public ::testing::Test {
 protected:
  // version.txt is then read and written in the temporary folder.
  VersionFileTest() { Utils::setAppPathForTesting(dir.path()); }
  ~VersionFileTest() override {
    Utils::setAppPathForTesting(std::nullopt);
    QCoreApplication::setApplicationVersion(QString());
  }

  QString run(const QString& version, std::optional<QByteArray> before) {
    QFile file(dir.filePath("version.txt"));
    file.remove();
    if (before) {
      file.open(QIODevice::WriteOnly);
      file.write(*before);
      file.close();
    }
    QCoreApplication::setApplicationVersion(version);
    SplashScreenPage::checkAppVersion();
    if (!file.open(QIODevice::ReadOnly))
      return "<none>";
    return QString::fromUtf8(file.readAll());
  }

  QTemporaryDir dir;
};

TEST_F(VersionFileTest, KeepsTheGreaterNumberWithTheDotsRemoved) {
  // The dots are dropped before numbers are compared: "1.0.1" against "1.0.0" is 101 against 100
  // and writes 101, while 200 against 1100 keeps 1100. Contents that are no number, and " 100\n",
  // stay exactly as they were.
  const std::tuple<QString, std::optional<QByteArray>, QString> cases[] = {
      {"1.0.0", std::nullopt, "100"},
      {"1.0.1", QByteArray("1.0.0"), "101"},
      {"2.0.0", QByteArray("1100"), "1100"},  // 200 < 1100: numbers, not versions
      {"1.0.0", QByteArray("no number"), "no number"},
      {"1.0.0", QByteArray(" 100\n"), " 100\n"},
      {"x.y", std::nullopt, "<none>"},  // a version that is no number writes nothing
  };
  for (const auto& [version, before, after] : cases)
    EXPECT_EQ(run(version, before), after) << version.toStdString();
}

}  // namespace
