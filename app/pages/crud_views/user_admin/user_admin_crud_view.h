#pragma once

#include <optional>

#include "pages/crud_views/crud_view.h"
#include "pages/crud_views/user_admin/user_admin_crud_cubit.h"

// The administrators' editor: the list opens it with the delete button and the rights
// section, the app bar for the own profile without either.
class UserAdminCrudView : public CrudView<UserAdminCrudCubit> {
 public:
  // `showDeleteButton` and `showPermissions`: none counts as true.
  explicit UserAdminCrudView(bool addMode, Item item = nullptr,
                             std::optional<bool> showDeleteButton = std::nullopt,
                             std::optional<bool> showPermissions = std::nullopt,
                             QWidget* parent = nullptr)
      : CrudView(addMode, std::move(item), {.showDeleteButton = showDeleteButton}, parent,
                 std::make_unique<UserAdminCrudCubit>(showPermissions)) {}

  // The signed-in administrator's own profile.
  static UserAdminCrudView* ownProfile(Item admin) {
    return new UserAdminCrudView(false, std::move(admin), false, false);
  }

  UserAdminRightsSection* rightsSection() const {
    return qobject_cast<UserAdminRightsSection*>(section(QStringLiteral("permission")));
  }
};
