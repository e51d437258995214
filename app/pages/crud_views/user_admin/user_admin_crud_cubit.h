#pragma once

#include <QString>
#include <optional>

#include "database/user_admin_database.h"
#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/user_admin/user_admin_crud_state.h"
#include "pages/crud_views/user_admin/user_admin_rights_section.h"

// An administrator with names, a unique user name, a password stored only as its hash,
// and the rights table. Only the system administrator adds, deletes and gives rights;
// every administrator may save the own profile, which changes the names and the password
// and never the rights.
class UserAdminCrudCubit : public CrudCubit<UserAdmin> {
 public:
  static constexpr auto firstNameValidator = &Validators::notBlank;
  static constexpr auto lastNameValidator = &Validators::notBlank;
  static QString usernameTakenMessage();

  // `showPermissions`: none counts as true.
  explicit UserAdminCrudCubit(std::optional<bool> showPermissions = std::nullopt);

  void onInitState(const Item& item, const CrudControllers& controllers) override;
  // The family's save, of the record the editor was opened with alone: the rights to save
  // were decided from that record, so any other is left as it is and nothing is stored.
  void onSaveTap(Form* form, const Item& item, const QStringList& texts);

  // U, then a trimmed user name that another administrator holds is refused.
  Validators::Message usernameValidator(const Validators::Value& value) const;
  // P in add mode; otherwise the empty text passes (the stored password stays) and any
  // other text must pass P.
  Validators::Message passwordValidator(const Validators::Value& value) const;

  RightsTable& rightsTable() { return rightsTable_; }
  // The signed-in administrator's own record is shown.
  bool isOwnProfile() const { return ownProfile_; }

 protected:
  Item makeRecord() const override;
  Item copyForSave(const UserAdmin& item) const override;
  void beforeStore(UserAdmin& record, const UserAdmin* shown) override;
  void takeOverSaved(UserAdmin& item, const UserAdmin& stored,
                     const QStringList& texts) const override;

 private:
  PermissionsMapPtr rightsOfSignedIn() const;
  PermissionPairs pairsOfTable() const;

  bool showPermissions_;
  Item shown_;
  bool ownProfile_ = false;
  RightsTable rightsTable_;
  // The password field's text of the add or save under way, hashed in its store call.
  QString typedPassword_;
};
