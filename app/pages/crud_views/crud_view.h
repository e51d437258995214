#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "pages/crud_views/crud_field.h"
#include "pages/crud_views/crud_form_layout.h"
#include "pages/crud_views/crud_result.h"
#include "platform/cubit.h"
#include "widgets/crud_template.h"
#include "widgets/form.h"
#include "widgets/text_controller.h"

class QVBoxLayout;

struct CrudViewOptions {
  // A space of 30 under the id field (the editors with one field besides the id).
  bool idSpaceBelow = false;
  // None counts as true.
  std::optional<bool> showDeleteButton = {};
  CrudFormLayout::Alignment wrap = CrudFormLayout::Alignment::start;
};

// What every editor view does without knowing its record kind: the form with the id field
// and the fields in a wrap from the right, the sections below it, the frame, and the
// one-shot effects (toasts, the dialog, closing with the editor result).
class CrudViewBase : public QWidget {
  Q_OBJECT

 public:
  Form* form() const { return form_; }
  CrudTemplate* crudTemplate() const { return template_; }
  // The field controllers, the id's first when the id field is shown.
  const QList<TextController*>& controllers() const { return controllers_; }
  // The controller of the field of that record name; null for no such field.
  TextController* controller(const QString& name) const { return fieldControllers_[name]; }
  // The input drawn for the field of that record name ("id" for the id field); null while
  // the field has never been shown.
  FormField* field(const QString& name) const;
  QWidget* section(const QString& name) const;

 protected:
  CrudViewBase(bool addMode, CrudViewOptions options, QWidget* parent);

  // What one field shows in one state.
  struct FieldLook {
    CrudFieldKind kind;
    QString label;
    FieldValidator validator;
    std::optional<int> maxLength;
    std::optional<int> labelSize;
    QStringList options;
    bool enabled;
    bool shown;
  };
  struct Handlers {
    CrudTemplate::Action onAddTap, onConfirmDeleteDialogTap, onEditTap, onSaveTap;
  };

  // One controller per field (and first the id's, outside add mode), before anything runs.
  void makeControllers(const QStringList& fieldNames);
  const CrudControllers& fieldControllers() const { return fieldControllers_; }
  // The first build: the form with the id field (outside add mode) and the frame.
  void buildFrame(std::optional<qint64> id, bool editMode, PermissionsMapPtr permission,
                  Handlers handlers);
  bool isBuilt() const { return template_ != nullptr; }
  // Brings field `index` in line with `look`: made when first shown (writing `initialValue`
  // into its controller), hidden when it goes, and on coming back started again from
  // `initialValue`; a field that stays keeps its text.
  void syncField(int index, const FieldLook& look,
                 const std::function<std::optional<QString>()>& initialValue);
  bool hasSection(int index) const { return entries_[size_t(index)].section != nullptr; }
  void addSection(int index, QWidget* section, int spaceAbove);
  QWidget* sectionAt(int index) const;
  void showSection(int index, bool shown);
  TextController* controllerAt(int index) const { return entries_[size_t(index)].controller; }
  // After every build: the buttons of the mode, and Tab over what the form now holds.
  void finishBuild(bool editMode);
  // The texts of every field's controller as typed, the id's excepted, shown or not.
  QStringList fieldTexts() const;

  void showSuccess(const QString& text);
  void showWarning(const QString& text);
  void dismissDeleteDialog();
  // Pops the navigator that holds the editor, when there is one.
  void closeWith(const QVariant& result);

  bool addMode_;

 private:
  struct Entry {
    QString name;
    TextController* controller = nullptr;
    FormField* field = nullptr;
    QWidget* wrapped = nullptr;  // what stands in the wrap: the field's box or the field
    QWidget* section = nullptr;  // a section's holder
    bool shown = false;
  };

  FormField* makeField(const Entry& entry, const FieldLook& look,
                       std::optional<QString> initialValue);
  QWidget* makeFieldBox(QWidget* field, bool spaceBelow);
  void setFieldEnabled(FormField* field, bool enable);
  int wrapPosition(int index) const;

  CrudViewOptions options_;
  Form* form_ = nullptr;
  QVBoxLayout* formColumn_ = nullptr;
  CrudFormLayout* wrap_ = nullptr;
  CrudTemplate* template_ = nullptr;
  FormField* idField_ = nullptr;
  QList<TextController*> controllers_;
  CrudControllers fieldControllers_;
  std::vector<Entry> entries_;
};

// The editor view of one register, over its state holder `CubitType` (a CrudCubit). It
// makes the controllers, starts the state holder, and at every state whose status is
// initItemData brings the form in line with it: fields come and go, labels and options
// follow the state, the buttons follow the mode. A state emitted while the form is being
// built (a listener that the build's first texts set off) is taken right after that build.
//
// A kind's view is this over its state holder, with its options where they differ; the
// kind's list page opens it once the register's traits name it as the `Editor` and the page
// header includes the view's header:
//
//   class CreditCrudView : public CrudView<CreditCrudCubit> {
//    public:
//     using CrudView::CrudView;
//   };
template <class CubitType>
class CrudView : public CrudViewBase {
 public:
  using Cubit = CubitType;
  using State = std::decay_t<decltype(std::declval<Cubit>().state())>;
  using Item = typename State::Item;
  using Status = typename State::Status;

  // `cubit`: a state holder made by the kind's view; none makes a default one.
  explicit CrudView(bool addMode, Item item = nullptr, CrudViewOptions options = {},
                    QWidget* parent = nullptr, std::unique_ptr<Cubit> cubit = nullptr)
      : CrudViewBase(addMode, std::move(options), parent),
        item_(std::move(item)),
        cubit_(cubit ? std::move(cubit) : std::make_unique<Cubit>()) {
    QStringList names;
    for (const auto& field : cubit_->fields())
      names.append(field.name);
    makeControllers(names);
    new CubitConsumer<State>(
        cubit_.get(), this, [this](const State& state) { onState(state); }, nullptr, nullptr);
    cubit_->onInitState(item_, fieldControllers());
    if (!isBuilt())
      build(cubit_->state());
  }

  ~CrudView() override { cubit_->close(); }

  Cubit& cubit() const { return *cubit_; }
  const Item& item() const { return item_; }

 private:
  void onState(const State& state) {
    if (building_) {
      pending_.push_back(state);
      return;
    }
    setStateListener(state);
    if (state.status == Status::initItemData)
      build(state);
  }

  void build(const State& state) {
    building_ = true;
    buildContent(state);
    building_ = false;
    while (!pending_.empty()) {
      const State next = std::move(pending_.front());
      pending_.pop_front();
      onState(next);
    }
  }

  void buildContent(const State& state) {
    if (!isBuilt()) {
      buildFrame(state.item ? state.item->id : std::nullopt, state.editMode, cubit_->permission(),
                 {.onAddTap = [this] { cubit_->onAddTap(form(), fieldTexts()); },
                  .onConfirmDeleteDialogTap = [this] { cubit_->onConfirmDeleteDialogTap(item_); },
                  .onEditTap = [this] { cubit_->onEditTap(); },
                  .onSaveTap = [this] { cubit_->onSaveTap(form(), item_, fieldTexts()); }});
    }
    const auto& fields = cubit_->fields();
    for (int i = 0; i < int(fields.size()); ++i) {
      const auto& field = fields[size_t(i)];
      if (field.kind == CrudFieldKind::section) {
        if (!hasSection(i)) {
          addSection(i,
                     field.section.build({controllerAt(i), state, addMode_, cubit_->permission()}),
                     field.section.spaceAbove);
        }
        showSection(i, field.isShown(state));
        if (field.section.update)
          field.section.update(sectionAt(i), state);
        continue;
      }
      syncField(
          i,
          {.kind = field.kind,
           .label = field.labelIn(state),
           .validator = field.validator,
           .maxLength = field.maxLength,
           .labelSize = field.labelSize,
           .options = field.kind == CrudFieldKind::choice ? field.optionsIn(state) : QStringList(),
           .enabled = field.isEnabled(state),
           .shown = field.isShown(state)},
          [&] { return field.initialValue(state); });
    }
    finishBuild(state.editMode);
  }

  void setStateListener(const State& state) {
    switch (state.status) {
      case Status::showSuccessMessage:
        showSuccess(state.successMessage);
        break;
      case Status::showWarningMessage:
        showWarning(state.warningMessage);
        break;
      case Status::dismissDeleteDialog:
        dismissDeleteDialog();
        break;
      case Status::itemAdded:
        closeWith(CrudResult::added());
        break;
      case Status::itemEdited:
        closeWith(CrudResult::edited(state.item));
        break;
      case Status::itemDeleted:
        closeWith(CrudResult::deleted(state.item));
        break;
      default:
        break;
    }
  }

  Item item_;
  std::unique_ptr<Cubit> cubit_;
  bool building_ = false;
  std::deque<State> pending_;
};
