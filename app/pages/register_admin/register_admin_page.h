#pragma once

#include <QWidget>
#include <memory>

#include "pages/start_page_state.h"
#include "platform/cubit.h"

class CustomSecureStorage;
class UserAdminDatabase;
class Form;
class TextController;

enum class RegisterAdminStatus { init, showWarningMessage, navigateToHomePage };
QString toString(RegisterAdminStatus status);

using RegisterAdminState = StartPageState<RegisterAdminStatus>;

// Registers the first system administrator; the password becomes the store key.
class RegisterAdminCubit : public Cubit<RegisterAdminState> {
 public:
  RegisterAdminCubit();

  // Texts as they stand in the fields. A press while a registration runs is ignored.
  void onRegisterTap(const QString& firstName, Form* formKey, const QString& lastName,
                     const QString& password, const QString& username);

  static std::optional<QString> firstNameValidator(const std::optional<QString>& value);
  static std::optional<QString> lastNameValidator(const std::optional<QString>& value);
  static std::optional<QString> usernameValidator(const std::optional<QString>& value);
  static std::optional<QString> passwordValidator(const std::optional<QString>& value);

 private:
  void warn(const QString& message);
  void fail(const QString& cause);

  std::shared_ptr<UserAdminDatabase> userAdminDatabase_;
  std::shared_ptr<CustomSecureStorage> storage_;
  bool busy_ = false;
};

class RegisterAdminPage : public QWidget {
  Q_OBJECT

 public:
  explicit RegisterAdminPage(QWidget* parent = nullptr);
  ~RegisterAdminPage() override;

  RegisterAdminCubit* cubit() const { return _cubit.get(); }
  Form* form() const { return formKey_; }

 private:
  void _onRegisterTap();

  // The established name of a page's state holder, leading underscore included.
  std::unique_ptr<RegisterAdminCubit> _cubit;
  TextController* firstName_;
  TextController* lastName_;
  TextController* username_;
  TextController* password_;
  Form* formKey_ = nullptr;
};
