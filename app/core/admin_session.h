#pragma once

#include <memory>

#include "models/user_admin.h"

// The process-wide signed-in administrator, held by the service locator.
namespace AdminSession {

// Replaces an earlier registration.
void signIn(std::shared_ptr<UserAdmin> admin);
// Null when nobody has signed in.
std::shared_ptr<UserAdmin> current();

}  // namespace AdminSession
