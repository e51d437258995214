#pragma once

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include "my_app.h"
#include "pages/home/home_page.h"
#include "platform/navigator.h"
#include "widgets/drawer_menu.h"

// The main window with the home page as its first page, as the start pages leave it.
class HomeTestWindow {
 public:
  explicit HomeTestWindow(QSize size = {1280, 800}) : home_(new HomePage) {
    app_ = std::make_unique<MyApp>(home_);
    app_->resize(size);
    app_->show();
    QApplication::processEvents();
  }
  ~HomeTestWindow() { HomePage::profileEditor() = nullptr; }

  MyApp* app() const { return app_.get(); }
  HomePage* home() const { return home_; }
  DrawerMenu* drawer() const { return home_->drawer(); }
  Navigator* inner() const { return HomePage::navigatorKey(); }
  QWidget* content() const { return inner() ? inner()->currentPage() : nullptr; }

  // Opens the group when `title` lies in it, then clicks the entry as a user would.
  void choose(const QString& title) const {
    MenuButton* button = drawer()->entry(title);
    if (!button)
      return;
    if (button->isSubItem())
      drawer()->setGroupExpanded(true);
    QApplication::processEvents();
    if (auto* scroll = drawer()->findChild<QScrollArea*>("drawerScroll"))
      scroll->ensureWidgetVisible(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->surfaceRect().center());
    QApplication::processEvents();
  }

  // The titles of the entries the drawer shows once its group is open.
  QStringList shownEntries() const {
    drawer()->setGroupExpanded(true);
    QStringList shown;
    for (const QString& title : drawer()->entryTitles()) {
      if (MenuButton* b = drawer()->entry(title); b && b->isVisibleTo(drawer()))
        shown << title;
    }
    return shown;
  }

  QStringList selectedEntries() const {
    QStringList selected;
    for (const QString& title : drawer()->entryTitles()) {
      if (drawer()->isSelected(title) || drawer()->entry(title)->selected())
        selected << title;
    }
    return selected;
  }

 private:
  HomePage* home_;
  std::unique_ptr<MyApp> app_;
};
