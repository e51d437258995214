/*
 * Drives the administrators' editor on top of CrudCubit. onInitState records the shown record,
 * whether it is the signed-in administrator's own, and a rights table that the rights section
 * edits in place. rightsOfSignedIn reads that own-profile flag to decide the save rights, and
 * onSaveTap passes on only a save of the shown record. Inside the store call, beforeStore hashes
 * the typed password and copies the table into the record's rights; takeOverSaved then copies the
 * stored fields back into the shown item.
 */
#include "pages/crud_views/user_admin/user_admin_crud_cubit.h"

#include <exception>

#include "core/admin_session.h"
#include "core/password_hash.h"

namespace {

// Whatever id a saved administrator's rights had before.
constexpr qint64 kSavedPermissionId = 9;

// Flattens a Permission into the section's table: one row per entry in the order the map yields
// them, with [read, write] taken from the pair's readOnly and write flags.
RightsTable tableOf(const Permission& permission) {
  RightsTable table;
  for (const auto& [title, pair] : permission.getPermissionsAsMap())
    table.emplace_back(title, QList<bool>{pair.readOnly, pair.write});
  return table;
}

bool sameAdministrator(const std::shared_ptr<UserAdmin>& a, const std::shared_ptr<UserAdmin>& b) {
  // A null on either side never matches; otherwise both must be the same object, or both must
  // carry an id that tests true and equals the other's. Two new records without ids therefore
  // never match.
  return a && b && (a == b || (a->id && a->id == b->id));
}

}  // namespace

QString UserAdminCrudCubit::usernameTakenMessage() {
  return QStringLiteral("این نام کاربری قبلا ثبت شده است");
}

// The lambdas capture this, so the rights and validators read the cubit's members when they are
// called, not when the cubit is constructed.
UserAdminCrudCubit::UserAdminCrudCubit(std::optional<bool> showPermissions)
    : CrudCubit(
          ServiceLocator::instance().get<UserAdminDatabase>(),
          [this] { return rightsOfSignedIn(); },
          {Field::text("firstName", R::strings().firstName, &UserAdmin::firstName,
                       firstNameValidator),
           Field::text("lastName", R::strings().lastName, &UserAdmin::lastName, lastNameValidator),
           Field::text("username", R::strings().username, &UserAdmin::username,
                       [this](const Validators::Value& v) { return usernameValidator(v); }),
           Field::password("password", R::strings().password,
                           [this](const Validators::Value& v) { return passwordValidator(v); })
               .storedAsTyped()
               .writeTo([this](UserAdmin&, const QString& typed) { typedPassword_ = typed; })
               // The system administrator's password stays as registered.
               .enabledWhen([](const UserAdminCrudState& state) {
                 return !(state.item && state.item->isAdmin);
               }),
           Field::custom("permission",
                         {.build =
                              [this](const CrudSectionContext<UserAdminCrudState>&) {
                                // The section keeps a pointer to rightsTable_, and its toggles
                                // change the table's pairs directly, so pairsOfTable later reads
                                // whatever was pressed.
                                return new UserAdminRightsSection(&rightsTable_);
                              },
                          .update =
                              [](QWidget* section, const UserAdminCrudState& state) {
                                // The toggles take presses only while the state is enabled; a
                                // section of any other type is left alone.
                                if (auto* rights = qobject_cast<UserAdminRightsSection*>(section))
                                  rights->setActive(state.enable);
                              },
                          .spaceAbove = 50})
               .shownWhen([this](const UserAdminCrudState&) { return showPermissions_; })}),
      showPermissions_(showPermissions.value_or(true)) {}

void UserAdminCrudCubit::onInitState(const Item& item, const CrudControllers& controllers) {
  // Kept so that onSaveTap, both validators and beforeStore judge by the record the editor was
  // opened with; null means add mode.
  shown_ = item;
  // Set before the base's init runs, so anything the base asks of rightsOfSignedIn during init
  // already sees it.
  ownProfile_ = sameAdministrator(item, AdminSession::current());
  if (item && item->permission) {
    rightsTable_ = tableOf(*item->permission);
  } else {
    // A new administrator reads every register and writes none.
    UserAdmin fresh;
    // The default record only supplies the list of registers and is discarded once the table is
    // built.
    fresh.permission->setPermissionsAsMap(fresh.permission->getPermissionsAsMap(), true);
    rightsTable_ = tableOf(*fresh.permission);
  }
  CrudCubit::onInitState(item, controllers);
}

void UserAdminCrudCubit::onSaveTap(Form* form, const Item& item, const QStringList& texts) {
  // The comparison is by pointer: a copy of the same record counts as another and stores nothing.
  if (!item || item != shown_)
    return;
  CrudCubit::onSaveTap(form, item, texts);
}

// The system administrator may do everything here; anybody else only look at and save the
// own profile.
PermissionsMapPtr UserAdminCrudCubit::rightsOfSignedIn() const {
  const std::shared_ptr<UserAdmin> admin = AdminSession::current();
  // The system administrator gets full rights, even on the own profile.
  if (admin && admin->isAdmin)
    return Permission::allPermissionsGranted();
  // Read and update only, without create or delete, so the own profile can neither add nor remove
  // administrators.
  if (admin && ownProfile_)
    return std::make_shared<PermissionsMap>(
        PermissionsMap{{Permissions::read, true}, {Permissions::update, true}});
  // An empty map: any other administrator, and a missing session, gets no rights.
  return std::make_shared<PermissionsMap>();
}

Validators::Message UserAdminCrudCubit::usernameValidator(const Validators::Value& value) const {
  // A format failure is returned first, without reading the store.
  if (Validators::Message message = Validators::username(value))
    return message;
  // Both sides are trimmed, so " admin1 " clashes with "admin1".
  const QString name = Validators::trimBlanks(value.value_or(QString()));
  try {
    for (const Item& admin : database().loadAll()) {
      // In add mode, or while shown_ has no id, every stored record counts as another; otherwise
      // the shown record's own name is skipped, so saving it unchanged passes.
      const bool other = !shown_ || !shown_->id || admin->id != shown_->id;
      if (other && Validators::trimBlanks(admin->username.value_or(QString())) == name)
        return usernameTakenMessage();
    }
  } catch (const std::exception&) {
    // Nothing to compare with: the store call that follows fails and says so.
  }
  return std::nullopt;
}

Validators::Message UserAdminCrudCubit::passwordValidator(const Validators::Value& value) const {
  // For an existing record an empty text passes, typedPassword_ stays empty, and beforeStore
  // leaves the stored hash as it is.
  if (shown_ && value.value_or(QString()).isEmpty())
    return std::nullopt;
  return Validators::password(value);
}

UserAdminCrudCubit::Item UserAdminCrudCubit::makeRecord() const {
  // A new administrator starts unselected, signed out, and never as the system administrator.
  auto admin = std::make_shared<UserAdmin>();
  admin->selected = false;
  admin->loggedIn = false;
  admin->isAdmin = false;
  return admin;
}

// The JSON form carries no rights: the copy gets its own copy of the record's, so that the
// record keeps them until the store has the new ones.
UserAdminCrudCubit::Item UserAdminCrudCubit::copyForSave(const UserAdmin& item) const {
  Item copy = item.jsonCopy();
  // A record without rights gets a default Permission, so beforeStore can always write through
  // record.permission.
  copy->permission = item.permission ? std::make_shared<Permission>(*item.permission)
                                     : std::make_shared<Permission>();
  return copy;
}

PermissionPairs UserAdminCrudCubit::pairsOfTable() const {
  PermissionPairs pairs;
  for (const auto& [title, pair] : rightsTable_)
    pairs.append({title, AccessPair{pair.value(0), pair.value(1)}});
  return pairs;
}

// Inside the store call: a failing hash fails the call.
void UserAdminCrudCubit::beforeStore(UserAdmin& record, const UserAdmin* shown) {
  const bool systemAdministrator = shown && shown->isAdmin;
  // Only a non-empty typed password replaces the stored hash, and never the system
  // administrator's, matching the disabled field.
  if (!typedPassword_.isEmpty() && !systemAdministrator)
    record.password = PasswordHash::hash(typedPassword_);
  // The own profile never gives itself rights.
  if (!ownProfile_)
    record.permission->setPermissionsAsMap(pairsOfTable());
  // Only an existing record (shown non-null) gets this id on its rights; a new record keeps the id
  // its copy carries.
  if (shown)
    record.permission->id = kSavedPermissionId;
}

void UserAdminCrudCubit::takeOverSaved(UserAdmin& item, const UserAdmin& stored,
                                       const QStringList&) const {
  // Only these fields are taken back; the item's selection, sign-in and system-administrator flags
  // stay as they were in memory.
  item.firstName = stored.firstName;
  item.lastName = stored.lastName;
  item.username = stored.username;
  item.password = stored.password;
  item.permission = stored.permission;
  item.updatedAt = stored.updatedAt;
}
