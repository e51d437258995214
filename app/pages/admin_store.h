#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "models/user_admin.h"

// What the start pages need of the administrators' register. Each call reports once, to
// `done` or to `failed`; nothing is reported once `context` is gone.
class AdminStore {
 public:
  using Admins = std::vector<std::shared_ptr<UserAdmin>>;
  using Failure = std::function<void(const QString& error)>;

  virtual ~AdminStore() = default;

  // Every administrator, newest first.
  virtual void getAll(QObject* context, std::function<void(const Admins&)> done,
                      Failure failed) = 0;
  virtual void add(QObject* context, std::shared_ptr<UserAdmin> admin, std::function<void()> done,
                   Failure failed) = 0;
  virtual void update(QObject* context, std::shared_ptr<UserAdmin> admin,
                      std::function<void()> done, Failure failed) = 0;
  // The administrator still marked as signed in, or null.
  virtual void getLoggedInUser(QObject* context,
                               std::function<void(std::shared_ptr<UserAdmin>)> done,
                               Failure failed) = 0;
};

// The process-wide signed-in administrator, held by the service locator.
namespace AdminSession {

// Replaces an earlier registration.
void signIn(std::shared_ptr<UserAdmin> admin);
std::shared_ptr<UserAdmin> current();

}  // namespace AdminSession
