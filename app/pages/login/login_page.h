#pragma once

#include <QWidget>
#include <memory>

#include "pages/start_page_state.h"
#include "platform/cubit.h"

class Form;
class TextController;
class UserAdmin;
class UserAdminDatabase;

enum class LoginStatus { init, showWarningMessage, navigateToHomePage };
QString toString(LoginStatus status);

using LoginState = StartPageState<LoginStatus>;

// Signs an administrator in by user name and password.
class LoginCubit : public Cubit<LoginState> {
 public:
  LoginCubit();

  // The sign-in (it bears this name). A press while a sign-in runs is ignored.
  void onRegisterTap(Form* formKey, const QString& password, const QString& username);

  static std::optional<QString> usernameValidator(const std::optional<QString>& value);
  static std::optional<QString> passwordValidator(const std::optional<QString>& value);

 private:
  void signIn(const std::shared_ptr<UserAdmin>& admin, const QString& password);
  void fail(const QString& cause);
  void warn(const QString& message);

  std::shared_ptr<UserAdminDatabase> userAdminDatabase_;
  bool busy_ = false;
};

class LoginPage : public QWidget {
  Q_OBJECT

 public:
  explicit LoginPage(QWidget* parent = nullptr);
  ~LoginPage() override;

  LoginCubit* cubit() const { return _cubit.get(); }
  Form* form() const { return formKey_; }

 private:
  void _onLoginTap();

  // The established name of a page's state holder, leading underscore included.
  std::unique_ptr<LoginCubit> _cubit;
  TextController* username_;
  TextController* password_;
  Form* formKey_ = nullptr;
};
