/*
 * Builds a small prepayment editor from CrudState, CrudCubit and CrudView to exercise the frame's
 * field features. A choice listener sets installmentsEnable in the cubit's state, and the
 * installment field is shown only while that flag is set. Other fields test a label size and a
 * custom section that is built once and then updated from the state. TermsCubit counts listener
 * calls and section builds so tests can check how often the frame calls them. Tests move the
 * choice through the combo box, then check visibility, kept and reloaded texts, validation of
 * hidden fields, and widget object names.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "crud_test_window.h"
#include "database/prepayment_database.h"
#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/crud_view.h"
#include "widgets/custom_drop_down_field.h"
#include "widgets/text_field_normal.h"

// The editor frame with what the richer editors need of it: a state of the editor's own,
// a listener on a choice, a field that comes and goes with the state, a label size, and a
// section of the editor's own below the fields. A small editor over prepayments shows it:
// the installment appears only for the title "پروژه".
namespace {

// Adds the flag that decides whether the installment field is shown. Passing TermsState as the
// base's second argument lets the base copyWith produce a TermsState.
struct TermsState : CrudState<Prepayment, TermsState> {
  bool installmentsEnable = false;

  // Sets installmentsEnable only when a value is given; otherwise the copy keeps the flag the base
  // copy carries.
  TermsState copyWith(Status status, Changes changes = {},
                      std::optional<bool> installmentsEnable = {}) const {
    TermsState next = CrudState::copyWith(status, std::move(changes));
    if (installmentsEnable)
      next.installmentsEnable = *installmentsEnable;
    return next;
  }
};

class TermsCubit : public CrudCubit<Prepayment, TermsState> {
 public:
  // The not-empty rule shared by the year and installment fields.
  static constexpr auto rule = &Validators::notEmpty;

  // All permissions are granted, so every button of each mode is shown.
  TermsCubit()
      : CrudCubit(
            ServiceLocator::instance().get<PrepaymentDatabase>(),
            [] { return Permission::allPermissionsGranted(); },
            {Field::digits("year", R::strings().year, &Prepayment::year, rule).withMaxLength(4),
             Field::choice("contractTitle", R::strings().contractTitle, &Prepayment::contractTitle,
                           &Validators::acceptAll, Prepayment::getContractTitles)
                 .onTextChanged([this](const QString& title, const CrudControllers&) {
                   // Counted on each call, so tests can tell an initial write of the record's text
                   // from no call at all.
                   ++titleChanges;
                   // Emits initItemData with the flag true only when the title equals the project
                   // text; any other title turns the flag off.
                   emitState(
                       state().copyWith(Status::initItemData, {}, title == R::strings().project));
                 }),
             Field::digits("firstInstallmentPercent", R::strings().firstInstallmentPercent,
                           &Prepayment::firstInstallmentPercent, rule)
                 .withMaxLength(2)
                 .withLabelSize(13)
                 .shownWhen([](const TermsState& s) { return s.installmentsEnable; }),
             Field::custom("summary", {.build =
                                           [this](const CrudSectionContext<TermsState>& context) {
                                             // Counted to prove the frame calls build once per
                                             // view, not on each state change.
                                             ++sectionsBuilt;
                                             auto* label = new QLabel;
                                             label->setObjectName("summary");
                                             // The build context tells add mode from show mode.
                                             // The update below overwrites this text from the
                                             // state.
                                             label->setText(context.addMode ? "add" : "show");
                                             return static_cast<QWidget*>(label);
                                           },
                                       .update =
                                           [](QWidget* section, const TermsState& s) {
                                             // Follows the state's enable flag, which is false in
                                             // show mode and true after edit is pressed.
                                             static_cast<QLabel*>(section)->setText(
                                                 s.enable ? "editable" : "read only");
                                           }})}) {}

  // Kept in the cubit so tests can read them through view.cubit().
  int titleChanges = 0;
  int sectionsBuilt = 0;
};

// Takes the frame's constructors unchanged: (addMode, item).
class TermsView : public CrudView<TermsCubit> {
 public:
  using CrudView::CrudView;
};

class CrudFrameTest : public EditorWindow {
 protected:
  TermsView* open(bool addMode, std::shared_ptr<Prepayment> item = nullptr) {
    return EditorWindow::open<TermsView>(addMode, std::move(item));
  }

  // Stores a prepayment for year 1402 with the given title and installment. Callers use an empty
  // store, so front() is that record.
  std::shared_ptr<Prepayment> stored(const QString& title, std::optional<qint64> installment) {
    auto record = std::make_shared<Prepayment>();
    record->year = 1402;
    record->contractTitle = title;
    record->firstInstallmentPercent = installment;
    db<PrepaymentDatabase>()->add(record);
    return db<PrepaymentDatabase>()->getAll().front();
  }

  // findText returns -1 for an unknown title, which would clear the choice instead of picking one.
  static void choose(TermsView* view, const QString& title) {
    QComboBox* box = qobject_cast<CustomDropDownField*>(view->field("contractTitle"))->comboBox();
    box->setCurrentIndex(box->findText(title));
  }
  // False when the field was never built (nullptr) or is hidden. isVisibleTo(view) works even for
  // a view that is never shown on screen.
  static bool installmentShown(TermsView* view) {
    FormField* field = view->field("firstInstallmentPercent");
    return field && field->isVisibleTo(view);
  }
  // Assumes the installment field is a TextFieldNormal with a line edit inside.
  static QLineEdit* installment(TermsView* view) {
    return qobject_cast<QLineEdit*>(
        static_cast<TextFieldNormal*>(view->field("firstInstallmentPercent"))->editor());
  }
};

// A view built directly and never shown still runs the listener once for the stored title. The
// installment is then shown at once, filled with 7, disabled, and built once, with its label at
// the 13 px size from withLabelSize.
TEST_F(CrudFrameTest, AShownRecordsChoiceBringsItsFieldAtOnceFilledFromTheRecord) {
  TermsView view(false, stored(R::strings().project, 7));  // not shown, no event run
  EXPECT_EQ(view.cubit().titleChanges, 1) << "the first writing of the record's value";
  EXPECT_TRUE(view.cubit().state().installmentsEnable);
  ASSERT_TRUE(installmentShown(&view));
  EXPECT_EQ(installment(&view)->text(), "7");
  EXPECT_FALSE(installment(&view)->isEnabled());
  EXPECT_EQ(view.findChildren<TextFieldNormal*>("textField:firstInstallmentPercent").size(), 1);
  EXPECT_EQ(view.field("firstInstallmentPercent")
                ->findChild<QLabel*>("textField:firstInstallmentPercent.label")
                ->font()
                .pixelSize(),
            13);
}

// In add mode the empty title does not call the listener, and the installment field is built only
// when it is first shown. Its controller keeps typed text while the field is hidden.
TEST_F(CrudFrameTest, AFieldThatGoesKeepsItsTextAndOneThatComesBackStartsFromTheRecord) {
  auto* view = open(true);
  EXPECT_EQ(view->cubit().titleChanges, 0) << "an empty first text is no change";
  EXPECT_FALSE(installmentShown(view));
  EXPECT_EQ(view->field("firstInstallmentPercent"), nullptr) << "never built yet";

  choose(view, R::strings().project);
  ASSERT_TRUE(installmentShown(view));
  typeInto(installment(view), "12");
  choose(view, R::strings().consultant);
  EXPECT_FALSE(installmentShown(view));
  EXPECT_EQ(view->controller("firstInstallmentPercent")->text(), "12") << "kept while gone";

  choose(view, R::strings().project);
  // When the field comes back, its text is reloaded from the record, which has no installment in
  // add mode, so the earlier "12" is gone.
  EXPECT_EQ(installment(view)->text(), "") << "back from the record: none in add mode";
  typeInto(installment(view), "15");
  // Hiding the field again keeps "15". The add then succeeds without validating the hidden field
  // and stores the kept text.
  choose(view, R::strings().supervisory);
  typeInto(qobject_cast<QLineEdit*>(static_cast<TextFieldNormal*>(view->field("year"))->editor()),
           "1403");
  pressButton(view, "crudAdd");
  ASSERT_TRUE(result.has_value()) << "a field that is gone is not validated";
  EXPECT_EQ(db<PrepaymentDatabase>()->getAll().front()->firstInstallmentPercent, 15)
      << "what was typed before the field went";
}

// In edit mode a field brought back shows the stored 7 and is editable. Clearing it makes the save
// fail, because shown fields are validated.
TEST_F(CrudFrameTest, InEditModeAFieldThatComesBackShowsTheStoredValue) {
  auto* view = open(false, stored(R::strings().consultant, 7));
  EXPECT_FALSE(installmentShown(view));
  pressButton(view, "crudEdit");
  choose(view, R::strings().project);
  ASSERT_TRUE(installmentShown(view));
  EXPECT_EQ(installment(view)->text(), "7");
  EXPECT_TRUE(installment(view)->isEnabled());
  installment(view)->clear();
  pressButton(view, "crudSave");
  EXPECT_FALSE(result.has_value());
  EXPECT_EQ(view->field("firstInstallmentPercent")->errorText(), R::strings().fillEmptyField);
}

// The section is built once and placed at least 50 px below the last field. Its text then changes
// with the state's enable flag, with no rebuild.
TEST_F(CrudFrameTest, ASectionIsBuiltOnceBelowTheFieldsAndFollowsTheState) {
  auto* view = open(false, stored(R::strings().project, 7));
  QWidget* section = view->section("summary");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(view->cubit().sectionsBuilt, 1);
  EXPECT_EQ(static_cast<QLabel*>(section)->text(), "read only");
  const QWidget* field = view->field("firstInstallmentPercent");
  EXPECT_GE(section->mapTo(view, QPoint()).y(),
            field->mapTo(view, QPoint()).y() + field->height() + 50);
  pressButton(view, "crudEdit");
  EXPECT_EQ(static_cast<QLabel*>(section)->text(), "editable");
  EXPECT_EQ(view->cubit().sectionsBuilt, 1);
}

// Widget object names are made from the field key, such as "dropDown:contractTitle" and
// "textField:year.input". Labels and accessible names come from the strings the fields were given.
TEST_F(CrudFrameTest, ObjectNamesComeFromTheRecordFieldsAndLabelsFromTheState) {
  auto* view = open(true);
  EXPECT_NE(view->findChild<CustomDropDownField*>("dropDown:contractTitle"), nullptr);
  EXPECT_NE(view->findChild<QLineEdit*>("textField:year.input"), nullptr);
  EXPECT_EQ(view->field("year")->labelText(), R::strings().year);
  EXPECT_EQ(view->field("year")->accessibleName(), R::strings().year);
}

}  // namespace
