#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "active_window.h"
#include "crud_test_window.h"
#include "database/account_database.h"
#include "list_test_window.h"
#include "pages/list_pages/accounts/accounts_page.h"
#include "r.h"
#include "themed_app.h"
#include "wait.h"
#include "widgets/paginated_table.h"

// The accounts' list as a keyboard and a mouse user meet it, at the window's smallest size,
// right to left and in the program's theme: twelve accounts, ten rows a page.
class ListTableTest : public NavigatorWindow {
 protected:
  void SetUp() override {
    NavigatorWindow::SetUp();
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(kSmallestWindow);
    for (int i = 1; i <= kRecords; ++i) {
      auto account = std::make_shared<Account>();
      account->type = QStringLiteral("جاری");
      account->bankName = QStringLiteral("ملت");
      account->accountNumber = QString::number(1000 + i);
      account->createdAt = QString::number(i);
      db<AccountDatabase>()->add(account);
    }
    ASSERT_TRUE(activated(&window));
    openShown();
  }

  // The page opened, loaded and faded in: no effect drawn over what the tests look at.
  void openShown() {
    page = openPage<AccountsPage>();
    ASSERT_TRUE(
        eventually([&] { return page->listTemplate() && table() && !page->graphicsEffect(); }));
    QApplication::processEvents();
  }

  PaginatedTable* table() const { return page->listTemplate()->table(); }
  QTableView* view() const { return table()->view(); }
  QAbstractItemModel* model() const { return view()->model(); }
  QHeaderView* header() const { return view()->horizontalHeader(); }

  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QApplication::processEvents();
  }

  void focusTable() {
    view()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(eventually([&] { return view()->hasFocus(); }));
    QApplication::processEvents();
  }

  void toggleSelectMode() {
    auto* button = ListTestWindow::button(page, R::strings().selectSeveral);
    ASSERT_TRUE(button);
    button->click();
    QApplication::processEvents();
  }

  // The account shown on a row of the page, by the id in its first text column.
  DataTableSourceBase* source() const { return table()->source(); }

  std::shared_ptr<Account> accountOn(int row) {
    const int column = table()->showsCheckboxColumn() ? 1 : 0;
    const qint64 id = model()->index(row, column).data().toLongLong();
    for (const auto& account : db<AccountDatabase>()->getAll()) {
      if (account->id == id) {
        return account;
      }
    }
    return nullptr;
  }

  // A cell's box in the viewport, whole, as its column's section spans it.
  QRect section(int row, int column) const {
    return QRect(view()->columnViewportPosition(column), view()->rowViewportPosition(row),
                 view()->columnWidth(column), view()->rowHeight(row));
  }

  // The pointer over a point of the table's rows, as the window system tells of it.
  void hover(QPoint at) {
    QWidget* viewport = view()->viewport();
    QHoverEvent enter(QEvent::HoverEnter, at, viewport->mapToGlobal(at), QPoint(-1, -1));
    QApplication::sendEvent(viewport, &enter);
    QHoverEvent move(QEvent::HoverMove, at, viewport->mapToGlobal(at), at);
    QApplication::sendEvent(viewport, &move);
    QMouseEvent mouse(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &mouse);
    QApplication::processEvents();
  }

  QImage rows() const { return view()->viewport()->grab().toImage(); }

  static constexpr int kRecords = 12;
  AccountsPage* page = nullptr;
  ThemedApp theme;
};

// The bounding box of the pixels in `area` that stand out from its background, as found just
// inside its top edge: a text's or a box's ink.
inline QRect inkIn(const QImage& image, const QRect& area) {
  const QColor background(image.pixel(area.center().x(), area.top() + 2));
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor seen(image.pixel(x, y));
      const int distance = std::abs(seen.red() - background.red()) +
                           std::abs(seen.green() - background.green()) +
                           std::abs(seen.blue() - background.blue());
      if (distance > 96) {
        ink |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

// Text edges are blended with what lies under them: the ink of a text that stays in place may
// grow or shrink by one pixel on a new background.
inline bool inPlace(const QRect& seen, const QRect& before) {
  return std::abs(seen.left() - before.left()) <= 1 &&
         std::abs(seen.right() - before.right()) <= 1 && std::abs(seen.top() - before.top()) <= 1 &&
         std::abs(seen.bottom() - before.bottom()) <= 1;
}

inline bool sameColour(QRgb pixel, const QColor& colour) {
  const QColor seen(pixel);
  return std::abs(seen.red() - colour.red()) <= 2 && std::abs(seen.green() - colour.green()) <= 2 &&
         std::abs(seen.blue() - colour.blue()) <= 2;
}

// A key pressed, and the place (a row, a heading) the keyboard is on after it.
struct KeyStep {
  const char* name;
  int key;
  int place;
};

// Runs only where run_with_screen_reader.sh has switched a screen reader on.
class ScreenReaderListTest : public ListTableTest {};

// The sort arrow in `area` of a heading drawn sorted, told from the same heading drawn unsorted.
struct DrawnArrow {
  QRect bounds;  // invalid when nothing differs
  int darkest = 255;
  bool pointsUp = false;
};

inline DrawnArrow drawnArrow(const QImage& unsorted, const QImage& sorted, const QRect& area) {
  DrawnArrow arrow;
  const auto differs = [&](int x, int y) { return sorted.pixel(x, y) != unsorted.pixel(x, y); };
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (differs(x, y)) {
        arrow.bounds |= QRect(x, y, 1, 1);
        arrow.darkest = std::min(arrow.darkest, qGray(sorted.pixel(x, y)));
      }
    }
  }
  if (!arrow.bounds.isValid())
    return arrow;
  // The head is the wide end of an arrow.
  const auto spread = [&](int y) {
    int first = arrow.bounds.right() + 1;
    int last = arrow.bounds.left() - 1;
    for (int x = arrow.bounds.left(); x <= arrow.bounds.right(); ++x) {
      if (differs(x, y)) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    return last - first + 1;
  };
  const int quarter = arrow.bounds.height() / 4;
  arrow.pointsUp = spread(arrow.bounds.top() + quarter) > spread(arrow.bounds.bottom() - quarter);
  return arrow;
}
