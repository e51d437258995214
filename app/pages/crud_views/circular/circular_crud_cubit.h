#pragma once

#include <QString>
#include <optional>

#include "database/circular_database.h"
#include "pages/crud_views/circular/circular_crud_state.h"
#include "pages/crud_views/crud_cubit.h"

class UploadView;

// A circular with at most one attached document (.pdf or .docx). A picked document and
// the removal mark wait for "اضافه کردن" or "ثبت"; then the document is copied into the
// "files" folder, the store is written, and only after that is the replaced or removed
// copy deleted. A store call that fails takes the new copy away again.
class CircularCrudCubit : public RegisterCrudCubit<Circular, CircularDatabase, CircularCrudState> {
 public:
  // Larger numbers do not survive the store's binary64 integers.
  static constexpr int kMaxNumberDigits = 15;

  static constexpr auto nameValidator = &Validators::notBlank;
  static constexpr auto issuanceAuthorityValidator = &Validators::notBlank;
  static constexpr auto dateValidator = &Validators::date;
  static constexpr auto fileValidator = &Validators::acceptAll;
  // Not blank, and at most kMaxNumberDigits digits after the leading zeros.
  static Validators::Message numberValidator(const Validators::Value& value);
  static QString numberTooLongMessage();

  CircularCrudCubit();

  void onInitState(const Item& item, const CrudControllers& controllers) override;

  // The document row's actions; `controller` is the row's file-name controller.
  void onUploadFileTap(TextController* controller);
  void onDeleteFileTap(TextController* controller);
  void onOpenFileTap(const Item& item);
  void onOpenFileDirectoryTap();

  const std::optional<QString>& pickedFile() const { return pickedFile_; }
  bool isFileDeleted() const { return isFileDeleted_; }

 protected:
  void beforeStore(Circular& record, const Circular* shown) override;
  void afterStore(Circular& record, const Circular* shown, bool stored) override;
  void takeOverSaved(Circular& item, const Circular& stored,
                     const QStringList& texts) const override;

 private:
  UploadView* buildUploadView(const CrudSectionContext<CircularCrudState>& context);
  bool granted(Permissions right) const;
  bool isAddMode() const { return !shown_; }
  // Copies the picked document into "files" and attaches it to the circular.
  void _copyFile(Circular& circular);
  void open(const QString& path);

  Item shown_;
  std::optional<QString> pickedFile_;
  bool isFileDeleted_ = false;
  // Of the store call under way: the copy it made, and the stored copy to delete once
  // the store has the circular without it.
  QString newCopyPath_;
  std::optional<QString> replacedSavedName_;
};
