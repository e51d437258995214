#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>

#include "active_window.h"
#include "models/custom_file.h"
#include "pages/list_pages/accounts/accounts_page.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"
#include "pages/list_pages/buildings/buildings_page.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/consumable_materials/consumable_materials_page.h"
#include "pages/list_pages/contract_documents/contract_documents_page.h"
#include "pages/list_pages/contracts/contracts_page.h"
#include "pages/list_pages/credits/credits_page.h"
#include "pages/list_pages/form_models/form_models_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "pages/list_pages/offices/offices_page.h"
#include "pages/list_pages/prepayments/prepayments_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/list_pages/users/users_page.h"
#include "pages/list_pages/wages/wages_page.h"
#include "pages/list_pages/warranties/warranties_page.h"
#include "r.h"
#include "shown_part.h"
#include "themed_home_test.h"
#include "wheel.h"
#include "widgets/form.h"
#include "widgets/text_field_normal.h"
#include "widgets/upload_view.h"

// Every editor at the window's smallest size, in each mode and with the messages of a
// refused add or save under its fields: whatever it holds can be scrolled into view, nothing
// stands over anything else, the focus brings its field into view, and Tab goes "بازگشت",
// the form in its order, the frame's buttons, then out to the rest of the window.
namespace {

// A stored record that makes its editor show all it can: a project's installments, a
// contract's third type, the controls of a stored document.
template <class Kind>
void dress(Kind&) {}
void dress(Prepayment& prepayment) {
  prepayment.contractTitle = R::strings().project;
}
void dress(Contract& contract) {
  contract.firstType = R::strings().inTrust;
}
void dress(Circular& circular) {
  circular.file = CustomFile::init("2024-05-01 10:00:00.000", 1, QStringLiteral("بخشنامه.pdf"),
                                   QStringLiteral("2024-05-01 10-00-00 بخشنامه.pdf"),
                                   "2024-05-01 10:00:00.000");
}

// Lets posted layouts (one turn per level of widgets) and the frame's queued work run; a
// bounded number of turns.
void settle() {
  for (int i = 0; i < 12; ++i)
    QApplication::processEvents();
}

QString nameOf(const QWidget* widget) {
  if (!widget)
    return QStringLiteral("<none>");
  return widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName();
}

std::string namesOf(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* w : widgets)
    names << nameOf(w);
  return names.join(" > ").toStdString();
}

template <class T>
T* enclosing(QWidget* widget, const QWidget* stop) {
  for (QWidget* w = widget; w && w != stop; w = w->parentWidget())
    if (auto* found = qobject_cast<T*>(w))
      return found;
  return nullptr;
}

template <class Kind>
class EditorReachTest : public ThemedHomeTest {
 protected:
  using View = typename RegisterTraits<Kind>::Editor;
  using Page = typename RegisterTraits<Kind>::ListPage;

  void SetUp() override {
    ThemedHomeTest::SetUp();
    ui = std::make_unique<HomeTestWindow>(kSmallestWindow);
  }

  void TearDown() override {
    ui.reset();
    ThemedHomeTest::TearDown();
  }

  View* openStored() {
    if (!this->template storeListed<Kind>(*ui, [](Kind& record) { dress(record); }))
      return nullptr;
    return this->template openEditor<Kind>(*ui, true);
  }

  static QScrollArea* scrollOf(View* view) { return view->crudTemplate()->scrollArea(); }
  static QWidget* contentOf(View* view) { return scrollOf(view)->widget(); }

  static void press(View* view, const char* name) {
    auto* button = view->crudTemplate()->template findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  // Every field (its label and message with it) and every button of the form and the frame.
  static QList<QWidget*> controlsOf(View* view) {
    QWidget* content = contentOf(view);
    QList<QWidget*> controls;
    for (FormField* field : content->findChildren<FormField*>())
      if (field->isVisible())
        controls << field;
    for (QAbstractButton* button : content->findChildren<QAbstractButton*>())
      if (button->isVisible() && !enclosing<FormField>(button, content))
        controls << button;
    return controls;
  }

  // Each control is brought into view whole, and no two of them share a pixel.
  void expectEverythingReachable(View* view, const char* mode) {
    SCOPED_TRACE(mode);
    QScrollArea* scroll = scrollOf(view);
    QWidget* content = contentOf(view);
    const QList<QWidget*> controls = controlsOf(view);
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* control : controls) {
      scroll->ensureWidgetVisible(control, 0, 0);
      settle();
      EXPECT_EQ(shownPart(control, scroll->viewport()), rectIn(control, scroll->viewport()))
          << nameOf(control).toStdString() << " cannot be brought into view whole";
      if (auto* field = qobject_cast<FormField*>(control)) {
        auto* message = field->findChild<QLabel*>(field->objectName() + ".error");
        if (message && message->isVisible()) {
          EXPECT_GE(message->height(), message->heightForWidth(message->width()))
              << nameOf(control).toStdString() << ": its message is cut";
        }
      }
    }
    for (qsizetype i = 0; i < controls.size(); ++i)
      for (qsizetype j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(rectIn(controls[i], content).intersects(rectIn(controls[j], content)))
            << nameOf(controls[i]).toStdString() << " and " << nameOf(controls[j]).toStdString()
            << " overlap";

    // Only as tall as its content, never squeezed below it; the bar beside it, not on it.
    auto* panel = content->findChild<QWidget*>("crudPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), panel->heightForWidth(panel->width()));
    EXPECT_EQ(panel->width(), view->width() - 16) << "the bar takes none of the frame's width";
    auto* bar = scroll->findChild<QScrollBar*>("crudScrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->isVisible(), scroll->verticalScrollBar()->maximum() > 0);
    EXPECT_LE(bar->width(), 8) << "a thin bar";
    if (bar->isVisible()) {
      EXPECT_FALSE(rectIn(bar, view).intersects(rectIn(panel, view)));
    }

    if (auto* upload = content->findChild<UploadView*>()) {
      int fieldsBottom = 0;
      for (FormField* field : content->findChildren<FormField*>())
        if (field->isVisible() && !upload->isAncestorOf(field))
          fieldsBottom = std::max(fieldsBottom, rectIn(field, content).bottom());
      EXPECT_GE(rectIn(upload, content).top() - fieldsBottom - 1, 50)
          << "the attachment row stands 50 below the fields";
    }
  }

  // The widgets that Tab should stop at, in reading order: line by line from the top, right
  // to left on a line; a field's parts go with the field's line.
  static QList<QWidget*> expectedTabStops(View* view) {
    QWidget* content = contentOf(view);
    QWidget* form = view->crudTemplate()->form();
    QList<QWidget*> inForm, frame;
    const auto takesFocus = [](const QWidget* w) {
      return !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus);
    };
    for (QWidget* w : content->findChildren<QWidget*>()) {
      if (!w->isVisible() || !w->isEnabled() || !takesFocus(w))
        continue;
      bool part = false;  // of a compound input
      for (QWidget* up = w->parentWidget(); up && up != content && !part; up = up->parentWidget())
        part = takesFocus(up);
      if (part || w->objectName() == "crudBack")
        continue;
      (form->isAncestorOf(w) ? inForm : frame) << w;
    }
    const auto key = [content](QWidget* w) {
      QWidget* anchor = enclosing<FormField>(w, content);
      const QRect r = rectIn(w, content);
      return std::pair(rectIn(anchor ? anchor : w, content).top(), -r.right());
    };
    const auto before = [&key](QWidget* a, QWidget* b) { return key(a) < key(b); };
    std::stable_sort(inForm.begin(), inForm.end(), before);
    std::stable_sort(frame.begin(), frame.end(), before);
    return QList<QWidget*>{content->findChild<QWidget*>("crudBack")} + inForm + frame;
  }

  // The control that a focus on `widget` should bring into view.
  static QWidget* revealedFor(QWidget* widget, View* view) {
    FormField* field = enclosing<FormField>(widget, contentOf(view));
    return field ? static_cast<QWidget*>(field) : widget;
  }

  void expectShown(QWidget* widget, View* view, const char* how) {
    QWidget* viewport = scrollOf(view)->viewport();
    QWidget* target = revealedFor(widget, view);
    EXPECT_EQ(shownPart(target, viewport), rectIn(target, viewport))
        << nameOf(target).toStdString() << " not brought into view by " << how;
  }

  // From "بازگشت" Tab visits the expected stops, each brought into view, then leaves.
  void expectTabFollowsTheFrame(View* view, const char* mode) {
    SCOPED_TRACE(mode);
    const QList<QWidget*> expected = expectedTabStops(view);
    QScrollArea* scroll = scrollOf(view);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    expected.front()->setFocus(Qt::TabFocusReason);
    settle();
    expectShown(expected.front(), view, "focusing it");
    QList<QWidget*> visited{QApplication::focusWidget()};
    QWidget* after = nullptr;
    for (qsizetype i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      settle();
      QWidget* now = QApplication::focusWidget();
      if (!now || !view->isAncestorOf(now)) {
        after = now;
        break;
      }
      visited << now;
      expectShown(now, view, "Tab");
    }
    EXPECT_EQ(namesOf(visited), namesOf(expected));
    EXPECT_NE(after, nullptr) << "after the frame's buttons Tab goes on to the window";
    if (getenv("DEBUG_CHAIN")) {
      QWidget* w = expected.back();
      for (int i = 0; i < 400; ++i) {
        w = w->nextInFocusChain();
        if (w->focusPolicy() & Qt::TabFocus || w->isWindow())
          qDebug() << w << w->focusPolicy() << w->isVisible() << w->isEnabled()
                   << view->isAncestorOf(w);
      }
    }
  }

  // A click into a text input or a focus set by the program brings the field into view
  // from the other end of the editor.
  void expectFocusBringsIntoView(View* view, const char* mode) {
    SCOPED_TRACE(mode);
    QScrollBar* bar = scrollOf(view)->verticalScrollBar();
    QWidget* content = contentOf(view);
    for (QWidget* w : expectedTabStops(view)) {
      const bool upperHalf = rectIn(w, content).center().y() < content->height() / 2;
      bar->setValue(upperHalf ? bar->maximum() : 0);
      settle();
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        settle();
        expectShown(w, view, "a click");
        bar->setValue(upperHalf ? bar->maximum() : 0);
        settle();
      }
      w->clearFocus();
      w->setFocus(Qt::OtherFocusReason);
      settle();
      expectShown(w, view, "setFocus");
    }
  }

  void expectAll(View* view, const char* mode) {
    expectEverythingReachable(view, mode);
    expectTabFollowsTheFrame(view, mode);
    expectFocusBringsIntoView(view, mode);
  }

  // The page puts an empty text into every field (the id's excepted).
  static void emptyEveryField(View* view) {
    const auto& controllers = view->controllers();
    for (qsizetype i = 1; i < controllers.size(); ++i)
      controllers[i]->setText(QString());
    settle();
  }

  std::unique_ptr<HomeTestWindow> ui;
};

using AllEditors =
    testing::Types<Account, AnnualTradingLevel, Building, Circular, City, ConsumableMaterial,
                   Contract, ContractDocument, Credit, FormModel, LegalDeduction, Office,
                   Prepayment, User, UserAdmin, Wage, Warranty>;
TYPED_TEST_SUITE(EditorReachTest, AllEditors);

TYPED_TEST(EditorReachTest, AddModeAndARefusedAdd) {
  auto* view = this->template openEditor<TypeParam>(*this->ui, false);
  ASSERT_NE(view, nullptr);
  this->expectAll(view, "add");
  this->press(view, "crudAdd");
  ASSERT_EQ(this->ui->content(), view) << "an empty form is refused";
  this->expectAll(view, "refused add");
}

TYPED_TEST(EditorReachTest, ViewModeEditModeAndARefusedSave) {
  auto* view = this->openStored();
  ASSERT_NE(view, nullptr);
  this->expectAll(view, "view");

  // The wheel scrolls an editor taller than the space, wherever it is turned.
  QScrollBar* bar = this->scrollOf(view)->verticalScrollBar();
  if (bar->maximum() > 0) {
    bar->setValue(0);
    turnWheel(static_cast<TextFieldNormal*>(view->field("id"))->editor(), 1);
    EXPECT_GT(bar->value(), 0) << "the wheel over a field scrolls the editor";
  }

  // Entering edit mode puts the focus in the first field it made editable, wherever the
  // editor was scrolled to, and brings that field into view.
  bar->setValue(bar->maximum());
  settle();
  this->press(view, "crudEdit");
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  const QList<QWidget*> stops = this->expectedTabStops(view);
  ASSERT_GT(stops.size(), 1);
  EXPECT_EQ(nameOf(focus).toStdString(), nameOf(stops[1]).toStdString())
      << "the first stop after \"بازگشت\"";
  this->expectShown(focus, view, "\"ویرایش\"");
  this->expectAll(view, "edit");

  this->emptyEveryField(view);
  this->press(view, "crudSave");
  ASSERT_EQ(this->ui->content(), view) << "an empty form is refused";
  this->expectAll(view, "refused save");
}

}  // namespace
