#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "pages/crud_views/crud_field.h"
#include "pages/crud_views/crud_result.h"
#include "platform/cubit.h"
#include "widgets/crud_template.h"
#include "widgets/text_controller.h"

class Form;
class FormField;

struct CrudViewOptions {
  // A space of 30 under the id field (the editors with one field besides the id).
  bool idSpaceBelow = false;
  // None counts as true.
  std::optional<bool> showDeleteButton = {};
  // For a form that can grow taller than the page.
  bool scrollable = false;
};

// What every editor view does without knowing its record kind: the form with its fields in
// a wrap from the right, the frame, the mode changes and the one-shot effects (toasts, the
// dialog, closing with the editor result).
class CrudViewBase : public QWidget {
  Q_OBJECT

 public:
  Form* form() const { return form_; }
  CrudTemplate* crudTemplate() const { return template_; }
  // The field controllers, the id's first when the id field is shown.
  const QList<TextController*>& controllers() const { return controllers_; }

 protected:
  CrudViewBase(bool addMode, CrudViewOptions options, QWidget* parent);

  struct FieldSpec {
    QString label;
    std::optional<QString> initialValue;
    FieldValidator validator;
    std::optional<QStringList> choices;
    TextFieldOptions textOptions;
  };
  struct Handlers {
    CrudTemplate::Action onAddTap, onConfirmDeleteDialogTap, onEditTap, onSaveTap;
  };

  // The first build: the id field (outside add mode), the fields, the frame.
  void buildFrame(std::optional<qint64> id, const std::vector<FieldSpec>& fields, bool enable,
                  bool editMode, PermissionsMapPtr permission, Handlers handlers);
  // A later build: the fields follow `enable`, the buttons the mode; texts stay.
  void applyMode(bool enable, bool editMode);
  bool isBuilt() const { return template_ != nullptr; }
  // The texts of the fields as typed, the id's excepted.
  QStringList fieldTexts() const;

  void showSuccess(const QString& text);
  void showWarning(const QString& text);
  void dismissDeleteDialog();
  // Pops the navigator that holds the editor, when there is one.
  void closeWith(const QVariant& result);

  bool addMode_;

 private:
  QWidget* makeFieldBox(QWidget* field, bool spaceBelow);
  void setFieldEnabled(FormField* field, bool enable);

  CrudViewOptions options_;
  Form* form_ = nullptr;
  CrudTemplate* template_ = nullptr;
  QList<TextController*> controllers_;
  QList<FormField*> fields_;
};

// The editor view of one register, over its state holder `CubitType` (a CrudCubit).
template <class CubitType>
class CrudView : public CrudViewBase {
 public:
  using Cubit = CubitType;
  using State = std::decay_t<decltype(std::declval<Cubit>().state())>;
  using Item = typename State::Item;
  using Status = typename State::Status;

  CrudView(bool addMode, Item item, CrudViewOptions options, QWidget* parent)
      : CrudViewBase(addMode, std::move(options), parent),
        item_(std::move(item)),
        cubit_(std::make_unique<Cubit>()) {
    cubit_->onInitState(item_);
    new CubitConsumer<State>(
        cubit_.get(), this, [this](const State& state) { setStateListener(state); },
        [](const State&, const State& current) { return current.status == Status::initItemData; },
        [this](const State& state) { buildContent(state); });
  }

  ~CrudView() override { cubit_->close(); }

  Cubit& cubit() const { return *cubit_; }
  const Item& item() const { return item_; }

 private:
  void buildContent(const State& state) {
    if (isBuilt()) {
      applyMode(state.enable, state.editMode);
      return;
    }
    std::vector<FieldSpec> specs;
    for (const auto& field : cubit_->fields()) {
      specs.push_back({field.label, state.item ? field.read(*state.item) : std::nullopt,
                       field.validator, field.choices, field.textOptions});
    }
    buildFrame(state.item ? state.item->id : std::nullopt, specs, state.enable, state.editMode,
               cubit_->permission(),
               {.onAddTap = [this] { cubit_->onAddTap(form(), fieldTexts()); },
                .onConfirmDeleteDialogTap = [this] { cubit_->onConfirmDeleteDialogTap(item_); },
                .onEditTap = [this] { cubit_->onEditTap(); },
                .onSaveTap = [this] { cubit_->onSaveTap(form(), item_, fieldTexts()); }});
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
};
