#pragma once

#include <QDebug>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "database/abstract/custom_database.h"
#include "models/permission.h"
#include "models/user_admin.h"
#include "pages/crud_views/crud_field.h"
#include "pages/crud_views/crud_state.h"
#include "pages/crud_views/record_stamp.h"
#include "platform/cubit.h"
#include "platform/service_locator.h"
#include "r.h"
#include "widgets/form.h"
#include "widgets/text_controller.h"

// Where an editor reads its register's rights map from, at each use.
using PermissionSource = std::function<PermissionsMapPtr()>;
using PermissionSection = PermissionsMapPtr (Permission::*)() const;
// The register's section of the signed-in administrator's rights (every right when the
// section is missing); no right at all when nobody is signed in.
PermissionSource signedInPermission(PermissionSection section);

// The state holder of one editor over records T: the mode changes, add, save and delete
// with their stamps, toasts and results. Each action checks its right where it runs, runs
// once at a time, and none runs after the editor has given its result. A failed store call
// changes no record that the opener holds: the editor stays open with a warning.
//
// An editor's state holder derives from it and hands it the register's database, rights
// and fields (see CrudField); its validators are its own static members named after the
// fields. The texts of the add and save operations are every field's controller text as
// typed, in the order of the fields, shown or not. What an editor does beyond the frame
// goes into the virtual steps below: the records it makes and fills, what happens just
// before the store call (inside it: a failure there is a failed store call) and how a
// saved copy is taken over into the opener's record, and what follows the store call. An
// editor that reads another register when it opens overrides `onInitState` from `listenToFields` and `emitModeState`, keeping
// the loaded records in its own state (a shared list, so that every copy holds the same).
//
//   class CreditCrudCubit : public RegisterCrudCubit<Credit, CreditDatabase> {
//    public:
//     static constexpr auto typeValidator = &Validators::choiceRequired;
//     CreditCrudCubit()
//         : RegisterCrudCubit(&Permission::credit,
//                             {Field::choice("type", R::strings().creditType, &Credit::type,
//                                            typeValidator, Credit::getTypes), ...}) {}
//   };
template <class T, class State = CrudState<T>>
class CrudCubit : public Cubit<State> {
 public:
  using Item = std::shared_ptr<T>;
  using Status = typename State::Status;
  using Field = CrudField<T, State>;
  using Fields = std::vector<Field>;
  using Cubit<State>::state;
  using Cubit<State>::emitState;

  CrudCubit(std::shared_ptr<CustomDatabase<T>> database, PermissionSource permission, Fields fields)
      : Cubit<State>(State{}),
        database_(std::move(database)),
        permission_(std::move(permission)),
        fields_(std::move(fields)) {}

  const Fields& fields() const { return fields_; }
  PermissionsMapPtr permission() const { return permission_ ? permission_() : nullptr; }

  virtual ~CrudCubit() = default;

  // Attaches the fields' text listeners, then emits the first state of the mode.
  virtual void onInitState(const Item& item, const CrudControllers& controllers) {
    listenToFields(controllers);
    emitModeState(item);
  }

  void onEditTap() {
    if (finished_ || !granted(Permissions::update))
      return;
    emitState(state().copyWith(Status::initItemData, {.editMode = true, .enable = true}));
  }

  // `texts`: the fields' texts as typed, in the order of fields().
  void onAddTap(Form* form, const QStringList& texts) {
    if (!canAct(Permissions::create) || !validate(form))
      return;
    Item record = makeRecord();
    fill(*record, texts);
    record->createdAt = RecordStamp::now();
    record->updatedAt = RecordStamp::now();
    const bool stored = runStoreCall([&] {
      beforeStore(*record, nullptr);
      database_->add(record);
    });
    afterStore(*record, nullptr, stored);
    if (!stored)
      return;
    emitState(state().copyWith(Status::showSuccessMessage,
                               {.successMessage = R::strings().registeredSuccessfully}));
    finish(state().copyWith(Status::itemAdded, {.item = record}));
  }

  // The new values go into a copy that is stored; `item`, the opener's record, takes
  // them only once the store has them.
  void onSaveTap(Form* form, const Item& item, const QStringList& texts) {
    if (!item || !canAct(Permissions::update) || !validate(form))
      return;
    Item copy = copyForSave(*item);
    fill(*copy, texts);
    const QString stamp = RecordStamp::now();
    copy->updatedAt = stamp;
    const bool stored = runStoreCall([&] {
      beforeStore(*copy, item.get());
      database_->update(copy);
    });
    afterStore(*copy, item.get(), stored);
    if (!stored)
      return;
    takeOverSaved(*item, *copy, texts);
    emitState(state().copyWith(Status::showSuccessMessage,
                               {.successMessage = R::strings().editedSuccessfully}));
    finish(state().copyWith(Status::itemEdited));
  }

  void onConfirmDeleteDialogTap(const Item& item) {
    if (!item || !canAct(Permissions::deleteRecords))
      return;
    // A failed deletion closes the confirmation too: its "بله" acts only once.
    if (!runStoreCall([&] { database_->deleteItem(item); })) {
      emitState(state().copyWith(Status::dismissDeleteDialog));
      return;
    }
    emitState(state().copyWith(Status::showSuccessMessage,
                               {.successMessage = R::strings().deletedSuccessfully}));
    emitState(state().copyWith(Status::dismissDeleteDialog));
    finish(state().copyWith(Status::itemDeleted, {.item = item}));
  }

 protected:
  CustomDatabase<T>& database() const { return *database_; }

  // The family's first state: add mode without a record, view mode with one.
  void emitModeState(const Item& item) {
    if (!item) {
      emitState(state().copyWith(Status::initItemData, {.editMode = false, .enable = true}));
      return;
    }
    emitState(
        state().copyWith(Status::initItemData, {.editMode = false, .enable = false, .item = item}));
  }

  // Each field's `onTextChanged`, on its controller, for as long as the holder is open.
  void listenToFields(const CrudControllers& controllers) {
    for (const Field& field : fields_) {
      TextController* controller = controllers[field.name];
      if (!field.onText || !controller)
        continue;
      QObject::connect(
          controller, &TextController::textChanged, controller,
          [closed = this->closedFlag(), onText = field.onText, controllers](const QString& text) {
            if (!*closed)
              onText(text, controllers);
          });
    }
  }

  virtual Item makeRecord() const { return std::make_shared<T>(); }
  // A record of the same id and values that the store may be given in place of `item`.
  virtual Item copyForSave(const T& item) const { return item.jsonCopy(); }
  // Writes the typed texts into the record, field by field.
  virtual void fill(T& record, const QStringList& texts) const {
    for (size_t i = 0; i < fields_.size(); ++i)
      fields_[i].store(record, i < size_t(texts.size()) ? texts[qsizetype(i)] : QString());
  }
  // Runs inside the store call, after the record is filled and stamped: `record` is the
  // new record (add) or the copy to be stored (save, `shown` the opener's record). Throwing
  // makes it a failed store call.
  virtual void beforeStore(T& record, const T* shown) {
    Q_UNUSED(record);
    Q_UNUSED(shown);
  }
  // After the store call of an add or a save, with the record `beforeStore` was given:
  // `stored` tells whether the call succeeded. Undo work outside the store here.
  virtual void afterStore(T& record, const T* shown, bool stored) {
    Q_UNUSED(record);
    Q_UNUSED(shown);
    Q_UNUSED(stored);
  }
  // After a stored save: the opener's record takes the saved values.
  virtual void takeOverSaved(T& item, const T& stored, const QStringList& texts) const {
    fill(item, texts);
    item.updatedAt = stored.updatedAt;
  }

 private:
  bool granted(Permissions right) const {
    const PermissionsMapPtr map = permission();
    return map && (*map)[right];
  }

  bool canAct(Permissions right) const { return !finished_ && !busy_ && granted(right); }

  static bool validate(Form* form) { return !form || form->validate(); }

  template <class Call>
  bool runStoreCall(Call&& call) {
    busy_ = true;
    try {
      call();
    } catch (const std::exception& error) {
      busy_ = false;
      qWarning().noquote() << "editor store call failed:" << error.what();
      emitState(state().copyWith(Status::showWarningMessage,
                                 {.warningMessage = R::strings().somethingWentWrong}));
      return false;
    }
    busy_ = false;
    return true;
  }

  void finish(State last) {
    finished_ = true;
    emitState(std::move(last));
  }

  std::shared_ptr<CustomDatabase<T>> database_;
  PermissionSource permission_;
  Fields fields_;
  bool busy_ = false;
  bool finished_ = false;
};

// The state holder of a register whose database the service locator holds as `Database`,
// with the signed-in administrator's `section` of rights.
template <class T, class Database, class State = CrudState<T>>
class RegisterCrudCubit : public CrudCubit<T, State> {
 public:
  RegisterCrudCubit(PermissionSection section, typename CrudCubit<T, State>::Fields fields)
      : CrudCubit<T, State>(ServiceLocator::instance().get<Database>(), signedInPermission(section),
                            std::move(fields)) {}
};
