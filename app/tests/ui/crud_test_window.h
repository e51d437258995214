#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "models/user_admin.h"
#include "persian_typing.h"
#include "platform/navigator.h"
#include "platform/service_locator.h"
#include "platform/toast_overlay.h"
#include "tests/core/database_fixture.h"

// Real databases in a throwaway folder, a signed-in administrator with every right, and a
// navigator in a window with its toast overlay: the list pages open on it and push their
// editors over themselves.
class NavigatorWindow : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    admin = std::make_shared<UserAdmin>();
    ServiceLocator::instance().registerSingleton<UserAdmin>(admin);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(navigator);
    window.resize(1200, 700);
    ToastOverlay::install(&window);
    window.show();
  }

  // The editor's button of that name that is not hidden.
  static void pressButton(QWidget* editor, const char* name) {
    for (auto* b : editor->findChildren<QAbstractButton*>(name)) {
      if (!b->isHidden()) {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();  // a mode's new buttons show on the next turn
        return;
      }
    }
    ADD_FAILURE() << "no button " << name;
  }

  static void typeInto(QWidget* input, const QString& text) {
    input->setFocus();
    typeText(input, text);
  }

  template <class Page>
  Page* openPage() {
    auto* page = new Page;
    navigator->push(page);
    QApplication::processEvents();
    return page;
  }

  QString toast() const { return ToastOverlay::of(&window)->currentText(); }

  QWidget window;
  Navigator* navigator = new Navigator(&window);
  std::shared_ptr<UserAdmin> admin;
};

// An editor opened over a stand-in list page, its result kept when it closes.
class EditorWindow : public NavigatorWindow {
 protected:
  void SetUp() override {
    NavigatorWindow::SetUp();
    navigator->push(new QLabel("list"));
  }

  template <class View, class Item = std::nullptr_t>
  View* open(bool addMode, Item item = nullptr) {
    auto* view = new View(addMode, item);
    navigator->push(view, [this](const QVariant& r) { result = r; });
    QApplication::processEvents();
    return view;
  }

  std::optional<QVariant> result;
};
