/*
 * Signs an administrator in and lays out the sign-in page. A button press hands both field texts
 * and the form to LoginCubit::onRegisterTap, which validates the form, trims the texts, finds the
 * name among all administrators and passes the record to signIn. signIn checks the password
 * against the stored hash, marks the record logged in, replaces the hash when needsRehash reports
 * it and saves the record. Success opens the session and emits navigateToHomePage; every failure
 * past the form check ends in warn, which clears busy_ and emits a warning that the shared
 * start-page listener shows as a toast.
 */
#include "pages/login/login_page.h"

#include <QDebug>
#include <QHBoxLayout>

#include "core/admin_session.h"
#include "core/password_hash.h"
#include "core/validators.h"
#include "database/user_admin_database.h"
#include "pages/start_card.h"
#include "platform/service_locator.h"
#include "r.h"
#include "widgets/text_field_normal.h"
#include "widgets/text_field_password.h"

// Gives the enum's qualified name, e.g. showWarningMessage becomes
// "LoginStatus.showWarningMessage"; the last return gives an empty text for a value outside the
// enum.
QString toString(LoginStatus status) {
  switch (status) {
    case LoginStatus::init:
      return "LoginStatus.init";
    case LoginStatus::showWarningMessage:
      return "LoginStatus.showWarningMessage";
    case LoginStatus::navigateToHomePage:
      return "LoginStatus.navigateToHomePage";
  }
  return {};
}

// Starts in init and takes the administrator database from the locator once, so it must be
// registered before the page is built.
LoginCubit::LoginCubit()
    : Cubit(LoginState{}),
      userAdminDatabase_(ServiceLocator::instance().get<UserAdminDatabase>()) {}

std::optional<QString> LoginCubit::usernameValidator(const std::optional<QString>& v) {
  return Validators::notBlank(v.value_or(QString()));  // a missing text is blank here
}
std::optional<QString> LoginCubit::passwordValidator(const std::optional<QString>& v) {
  return Validators::notBlank(v.value_or(QString()));  // a missing text is blank here
}

void LoginCubit::onRegisterTap(Form* formKey, const QString& password, const QString& username) {
  // busy_ is true only from a passed password check until the update in signIn ends, through
  // success or failure.
  if (busy_)
    return;
  // A null form skips validation; an invalid one returns with no state emitted.
  if (formKey && !formKey->validate())
    return;
  // The lookup and the password check both use the trimBlanks forms of the typed texts.
  const QString name = Validators::trimBlanks(username);
  const QString typed = Validators::trimBlanks(password);
  UserAdminDatabase::Items admins;
  try {
    // A read failure is logged and ends in the generic warning, not in usernameNotFound.
    admins = userAdminDatabase_->getAll();
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
  // Newest first: of two administrators with one name, the newer one signs in.
  for (const auto& admin : admins) {
    // An absent username compares as empty text; only the first matching record is tried, and a
    // later one with the same name is never checked.
    if (admin->username.value_or(QString()) == name)
      return signIn(admin, typed);
  }
  // Reached when no username equals the trimmed name, an empty list included.
  warn(R::strings().usernameNotFound);
}

// Verifies the typed password, then saves the record as logged in, replacing the hash first when
// needsRehash reports the stored one.
void LoginCubit::signIn(const std::shared_ptr<UserAdmin>& admin, const QString& password) {
  // An absent stored password goes to verify as an empty text.
  const QString stored = admin->password.value_or(QString());
  if (!PasswordHash::verify(password, stored))
    return warn(R::strings().wrongPassword);
  // Set only after the password has passed, so a wrong password never blocks later presses.
  busy_ = true;
  // A failed update gives the record back as it was.
  const bool wasLoggedIn = admin->loggedIn;
  admin->loggedIn = true;
  try {
    // The new hash is made from the typed password that has just verified, so it still matches
    // that password.
    if (PasswordHash::needsRehash(stored))
      admin->password = PasswordHash::hash(password);
    userAdminDatabase_->update(admin);
  } catch (const std::exception& e) {
    // A throw from the rehash lands here too, before update, and is undone the same way.
    admin->loggedIn = wasLoggedIn;
    admin->password = stored;
    return fail(QString::fromUtf8(e.what()));
  }
  // Cleared before the session opens, so the page takes presses again if it stays shown.
  busy_ = false;
  // The session opens before the state is emitted, so whatever reacts to navigateToHomePage sees
  // the administrator signed in.
  AdminSession::signIn(admin);
  emitState(state().copyWith(LoginStatus::navigateToHomePage));
}

// Logs the technical cause; the user sees only the generic somethingWentWrong text.
void LoginCubit::fail(const QString& cause) {
  qWarning().noquote() << "sign-in:" << cause;
  warn(R::strings().somethingWentWrong);
}

// Each warning and failure of an attempt past the form check ends here, so busy_ is always
// cleared; the message replaces the state's warning text.
void LoginCubit::warn(const QString& message) {
  busy_ = false;
  emitState(state().copyWith(LoginStatus::showWarningMessage, message));
}

// Builds two 350-wide fields, each centred in its own row, and the start card around them.
LoginPage::LoginPage(QWidget* parent)
    : QWidget(parent),
      _cubit(std::make_unique<LoginCubit>()),
      username_(new TextController(this)),
      password_(new TextController(this)) {
  setObjectName("loginPage");
  const auto& s = R::strings();
  auto* user = new TextFieldNormal(username_, s.username,
                                   {.maxLines = 1, .validator = &LoginCubit::usernameValidator});
  auto* pass = new TextFieldPassword(password_, s.password, 1, &LoginCubit::passwordValidator);
  user->setFixedWidth(350);
  pass->setFixedWidth(350);
  auto* userRow = new QHBoxLayout;
  userRow->addWidget(user, 0, Qt::AlignHCenter);
  auto* passRow = new QHBoxLayout;
  passRow->addWidget(pass, 0, Qt::AlignHCenter);
  // The sign-in card carries the registration heading too.
  formKey_ =
      buildStartCard(this, QSize(500, 350), s.registerAdmin, {userRow, passRow}, s.login, [this] {
        _onLoginTap();
      }).form;
  // Hands every cubit state to the shared start-page listener, which toasts warnings and replaces
  // the page with the home page on success.
  listenToStartPageStates(_cubit.get(), this);
}

// The destructor's body runs before members are destroyed, so the cubit is closed while the
// unique_ptr still holds it.
LoginPage::~LoginPage() {
  _cubit->close();
}

// The form goes in so each press is validated; the texts are passed untrimmed and trimmed in the
// cubit.
void LoginPage::_onLoginTap() {
  _cubit->onRegisterTap(formKey_, password_->text(), username_->text());
}
