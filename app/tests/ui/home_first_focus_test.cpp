#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include "active_window.h"
#include "keyring_key.h"
#include "listening_screen_reader.h"
#include "models/user_admin.h"
#include "my_app.h"
#include "pages/home/home_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "platform/navigator.h"
#include "platform/service_locator.h"
#include "splash_screen_page.h"
#include "store_folder.h"
#include "themed_app.h"
#include "wait.h"
#include "widgets/home_app_bar.h"

// The home page shows with the keyboard's focus on the app bar's name button however it is
// reached, also after a restart with the administrator still signed in. A desktop's window
// manager focuses the window as soon as it is mapped, so while the splash page shows, where
// nothing takes the focus. Run in a real X session with a keyring (run_with_screen_reader.sh).
namespace {

class ScreenReaderHomeFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qEnvironmentVariableIsSet("SCREEN_READER_RUNS"))
      GTEST_SKIP() << "a real X session with a keyring runs this: run_with_screen_reader.sh";
    ASSERT_TRUE(ListeningScreenReader::switchedOn());
    startUpIn(dir.path());
    // A key left by an earlier run would refuse the registration.
    setKeyringKey(std::nullopt);
    theme.emplace();
  }

  void TearDown() override {
    theme.reset();
    leaveStartUp();
  }

  // The first administrator registered, and so signed in and remembered, as a first run leaves
  // things.
  static void registerTheFirstAdministrator() {
    RegisterAdminCubit cubit;
    cubit.onRegisterTap("رضا", nullptr, "احمدی", "Secret123", "admin");
    ASSERT_TRUE(
        eventually([&] { return cubit.state().status != RegisterAdminStatus::init; }, 15000));
    ASSERT_EQ(cubit.state().status, RegisterAdminStatus::navigateToHomePage);
    // The program closed: the next start finds the administrator in the store alone.
    ServiceLocator::instance().unregister<UserAdmin>();
  }

  static HomePage* homeOf(MyApp& app) {
    return qobject_cast<HomePage*>(app.rootNavigator()->currentPage());
  }

  QTemporaryDir dir;
  std::optional<ThemedApp> theme;
};

TEST_F(ScreenReaderHomeFocusTest, AfterARestartStillSignedInTheNameButtonHasTheFocus) {
  registerTheFirstAdministrator();
  const struct {
    const char* when;
    bool focusedOnTheSplashPage;  // else once the home page shows
  } cases[] = {
      {"the window focused while the splash page shows", true},
      {"the window focused once the home page shows", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    ListeningScreenReader reader;
    MyApp app(new SplashScreenPage);
    app.resize(kSmallestWindow);
    app.show();
    if (c.focusedOnTheSplashPage) {
      ASSERT_TRUE(activated(&app));
      ASSERT_NE(qobject_cast<SplashScreenPage*>(app.rootNavigator()->currentPage()), nullptr)
          << "the splash page had gone before the window was focused";
    }
    ASSERT_TRUE(eventually([&] { return homeOf(app) != nullptr; }, 15000));
    if (!c.focusedOnTheSplashPage) {
      ASSERT_TRUE(activated(&app));
    }
    QWidget* nameButton = homeOf(app)->appBar()->adminMenuButton();
    EXPECT_TRUE(eventually([&] { return QApplication::focusWidget() == nameButton; }))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("nothing"));
    EXPECT_TRUE(eventually([&] {
      for (const Heard& event : heard())
        if (event.type == QAccessible::Focus && event.object == nameButton)
          return true;
      return false;
    })) << "the reader was not told";
  }
}

}  // namespace
