#pragma once

#include <QString>
#include <memory>

#include "pages/start_page_state.h"
#include "platform/cubit.h"

class UserAdminDatabase;

// A failed sign-out is told to the administrator with `showWarningMessage`.
enum class HomeStatus {
  init,
  navigateToSplashScreen,
  navigateToUserAdminCrudView,
  showWarningMessage
};
QString toString(HomeStatus status);

using HomeState = StartPageState<HomeStatus>;

// The home page's state holder: the administrator's profile and sign-out.
class HomeCubit : public Cubit<HomeState> {
 public:
  HomeCubit();

  void onEditProfileTap();
  // Marks the signed-in administrator as signed out and stores it, then leaves for the
  // splash page. When the store fails, the record keeps its mark and the page stays.
  void onLogoutTap();
  // The profile was saved: the app bar and the drawer read the administrator again.
  void anItemEdited();

 private:
  std::shared_ptr<UserAdminDatabase> userAdminDatabase_;
  bool signedOut_ = false;
};
