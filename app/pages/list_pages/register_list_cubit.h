#pragma once

#include <memory>

#include "models/permission.h"
#include "models/user_admin.h"
#include "pages/list_pages/list_page_cubit.h"
#include "platform/service_locator.h"

// The signed-in administrator, or null when nobody has signed in.
std::shared_ptr<UserAdmin> signedInAdmin();

// A rights map in which nothing is granted.
PermissionsMapPtr noPermissionsGranted();

// The state holder of one register over its database Db: records load through
// getAll, deletions through deleteItem, rights through the signed-in
// administrator's map for the register.
template <typename T, typename S, typename Db>
class RegisterListCubit : public ListPageCubit<T, S> {
 public:
  using typename ListPageCubit<T, S>::Items;
  using typename ListPageCubit<T, S>::Record;
  using RightsGetter = PermissionsMapPtr (Permission::*)() const;

  RegisterListCubit(RightsGetter rights, ListSearch<T> search)
      : database(ServiceLocator::instance().get<Db>()),
        rights_(rights),
        search_(std::move(search)) {}

  PermissionsMapPtr permission() const override {
    const auto admin = signedInAdmin();
    if (!admin || !admin->permission) {
      return noPermissionsGranted();
    }
    return ((*admin->permission).*rights_)();
  }

  const std::shared_ptr<Db> database;

 protected:
  // The form of reading that reports failure: an unreadable register must not look empty.
  Items loadAll() override { return database->loadAll(); }
  void deleteRecord(const Record& record) override { database->deleteItem(record); }
  const ListSearch<T>& search() const override { return search_; }

 private:
  RightsGetter rights_;
  ListSearch<T> search_;
};
