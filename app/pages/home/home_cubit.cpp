/*
 * Holds the home page's status. Each tap emits a new state, and the page reacts to its status;
 * anItemEdited emits init so that the page reads the administrator again. Sign-out first stores
 * the signed-in record with its sign-in flag cleared and only then leaves. If that store fails,
 * the flag is rolled back and a warning state is emitted instead.
 */
#include "pages/home/home_cubit.h"

#include <QDebug>
#include <exception>

#include "core/admin_session.h"
#include "database/user_admin_database.h"
#include "platform/service_locator.h"
#include "r.h"

QString toString(HomeStatus status) {
  // Gives each status a readable name; a value outside the enum yields an empty text.
  switch (status) {
    case HomeStatus::init:
      return "HomeStatus.init";
    case HomeStatus::navigateToSplashScreen:
      return "HomeStatus.navigateToSplashScreen";
    case HomeStatus::navigateToUserAdminCrudView:
      return "HomeStatus.navigateToUserAdminCrudView";
    case HomeStatus::showWarningMessage:
      return "HomeStatus.showWarningMessage";
  }
  return {};
}

HomeCubit::HomeCubit()
    : Cubit(HomeState{}), userAdminDatabase_(ServiceLocator::instance().get<UserAdminDatabase>()) {}

void HomeCubit::onEditProfileTap() {
  emitState(state().copyWith(HomeStatus::navigateToUserAdminCrudView));
}

void HomeCubit::onLogoutTap() {
  // A second press while the splash page takes over signs out nothing more.
  if (signedOut_)
    return;
  if (const auto admin = AdminSession::current()) {
    const bool wasLoggedIn = admin->loggedIn;
    admin->loggedIn = false;
    try {
      userAdminDatabase_->update(admin);
    } catch (const std::exception& e) {
      // Not stored: the record in memory stays as the store has it.
      admin->loggedIn = wasLoggedIn;
      qWarning().noquote() << "sign-out:" << e.what();
      emitState(state().copyWith(HomeStatus::showWarningMessage, R::strings().somethingWentWrong));
      return;
    }
  }
  // Set only after a successful store, or when no one is signed in, so a failed attempt can be
  // tried again.
  signedOut_ = true;
  emitState(state().copyWith(HomeStatus::navigateToSplashScreen));
}

void HomeCubit::anItemEdited() {
  emitState(state().copyWith(HomeStatus::init));
}
