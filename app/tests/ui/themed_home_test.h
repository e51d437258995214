#pragma once

#include <QGraphicsOpacityEffect>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "active_window.h"
#include "core/admin_session.h"
#include "home_test_window.h"
#include "models/register_traits.h"
#include "models/user_admin.h"
#include "tests/core/database_fixture.h"
#include "themed_app.h"
#include "wait.h"

// Real databases, the application's theme as it runs (fonts, palette, style sheet: the
// sizes of what the editors draw depend on it), and a signed-in system administrator; the
// theme is put back afterwards.
class ThemedHomeTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    theme_.emplace();
    admin = std::make_shared<UserAdmin>();
    admin->firstName = "زهرا";
    admin->lastName = "کاظمی";
    admin->isAdmin = true;
    AdminSession::signIn(admin);
  }

  void TearDown() override {
    theme_.reset();
    DatabaseTest::TearDown();
  }

  static bool fadesEnded(QWidget* root) {
    for (auto* w : root->findChildren<QWidget*>())
      if (qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()))
        return false;
    return true;
  }

  // The register's editor pushed from its list page, chosen in the drawer, once its fade
  // has ended: for the first listed record when `row`, else to add. The page's and the
  // editor's headers must be included where this is used.
  template <class Kind>
  typename RegisterTraits<Kind>::Editor* openEditor(HomeTestWindow& ui, bool row) {
    using Page = typename RegisterTraits<Kind>::ListPage;
    using View = typename RegisterTraits<Kind>::Editor;
    ui.choose(R::strings().*RegisterTraits<Kind>::title);
    auto* page = dynamic_cast<Page*>(ui.content());
    if (!page)
      return nullptr;
    if (row && page->cubit().itemsInDatabase()->empty())
      return nullptr;
    if (row)
      page->cubit().onItemTap(page->cubit().itemsInDatabase()->front());
    else
      page->cubit().onAddTap();
    if (!eventually([&] { return dynamic_cast<View*>(ui.content()) != nullptr; }))
      return nullptr;
    if (!eventually([&] { return fadesEnded(ui.app()); }))
      return nullptr;
    return dynamic_cast<View*>(ui.content());
  }

  // A record stored through its register's list page, chosen in the drawer, which then lists
  // it; null when that page does not show.
  template <class Kind>
  std::shared_ptr<Kind> storeListed(HomeTestWindow& ui,
                                    const std::function<void(Kind&)>& dress = {}) {
    using Page = typename RegisterTraits<Kind>::ListPage;
    ui.choose(R::strings().*RegisterTraits<Kind>::title);
    auto* page = dynamic_cast<Page*>(ui.content());
    if (!page)
      return nullptr;
    auto record = std::make_shared<Kind>();
    record->createdAt = QStringLiteral("2024-05-01 10:00:00.000");
    if (dress)
      dress(*record);
    page->cubit().database->add(record);
    page->cubit().onInitSate();
    return record;
  }

  std::shared_ptr<UserAdmin> admin;

 private:
  std::optional<ThemedApp> theme_;
};

// The same with the home window open and active at the window's smallest size, where the
// keyboard's focus is watched.
class ActiveHomeWindowTest : public ThemedHomeTest {
 protected:
  void SetUp() override {
    ThemedHomeTest::SetUp();
    ui = std::make_unique<HomeTestWindow>(kSmallestWindow);
    ASSERT_TRUE(activated(ui->app()));
  }

  void TearDown() override {
    ui.reset();
    ThemedHomeTest::TearDown();
  }

  std::unique_ptr<HomeTestWindow> ui;
};
