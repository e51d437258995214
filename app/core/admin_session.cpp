/*
 * Keeps the signed-in administrator as the service locator's UserAdmin singleton, which each
 * sign-in replaces.
 */
#include "core/admin_session.h"

#include "platform/service_locator.h"

namespace AdminSession {

void signIn(std::shared_ptr<UserAdmin> admin) {
  auto& locator = ServiceLocator::instance();
  // Unregistering first lets a later sign-in take the place of an earlier registration.
  if (locator.isRegistered<UserAdmin>())
    locator.unregister<UserAdmin>();
  locator.registerSingleton<UserAdmin>(std::move(admin));
}

std::shared_ptr<UserAdmin> current() {
  auto& locator = ServiceLocator::instance();
  return locator.isRegistered<UserAdmin>() ? locator.get<UserAdmin>() : nullptr;
}

}  // namespace AdminSession
