/*
 * Registers the first system administrator and lays out the registration page. A press hands the
 * four texts and the form to RegisterAdminCubit::onRegisterTap, which validates the form, builds a
 * trimmed UserAdmin with isAdmin and loggedIn set and a hashed password, and then runs a callback
 * chain on the secure storage: containsKey, a write of the trimmed password as the key, the
 * database add, and finally the session and navigateToHomePage. Each callback is wrapped by
 * whileOpen. An existing key ends in a warning, and a failed add removes the key again before the
 * failure is reported through warn, which also clears busy_.
 */
#include "pages/register_admin/register_admin_page.h"

#include <QDebug>
#include <QHBoxLayout>
#include <stdexcept>

#include "core/admin_session.h"
#include "core/password_hash.h"
#include "core/validators.h"
#include "database/custom_secure_storage.h"
#include "database/user_admin_database.h"
#include "pages/start_card.h"
#include "platform/service_locator.h"
#include "r.h"
#include "widgets/text_field_normal.h"
#include "widgets/text_field_password.h"

// Same naming as the sign-in statuses, e.g. init becomes "RegisterAdminStatus.init"; a value
// outside the enum gives an empty text.
QString toString(RegisterAdminStatus status) {
  switch (status) {
    case RegisterAdminStatus::init:
      return "RegisterAdminStatus.init";
    case RegisterAdminStatus::showWarningMessage:
      return "RegisterAdminStatus.showWarningMessage";
    case RegisterAdminStatus::navigateToHomePage:
      return "RegisterAdminStatus.navigateToHomePage";
  }
  return {};
}

// The database is fetched now; the secure storage only on the first press that gets past hashing.
RegisterAdminCubit::RegisterAdminCubit()
    : Cubit(RegisterAdminState{}),
      userAdminDatabase_(ServiceLocator::instance().get<UserAdminDatabase>()) {}

std::optional<QString> RegisterAdminCubit::firstNameValidator(const std::optional<QString>& v) {
  return Validators::notBlank(v.value_or(QString()));  // a missing text is blank here
}
std::optional<QString> RegisterAdminCubit::lastNameValidator(const std::optional<QString>& v) {
  return Validators::notBlank(v.value_or(QString()));  // a missing text is blank here
}
// The user name and password rules are left to Validators, which receive the optional as it is.
std::optional<QString> RegisterAdminCubit::usernameValidator(const std::optional<QString>& v) {
  return Validators::username(v);
}
std::optional<QString> RegisterAdminCubit::passwordValidator(const std::optional<QString>& v) {
  return Validators::password(v);
}

// Only starts the registration; its outcome arrives later through the storage callbacks, as a
// warning or navigateToHomePage.
void RegisterAdminCubit::onRegisterTap(const QString& firstName, Form* formKey,
                                       const QString& lastName, const QString& password,
                                       const QString& username) {
  // busy_ stays true from before the storage check until warn or the success callback clears it,
  // so repeated presses start no second chain.
  if (busy_)
    return;
  // A null form skips validation; an invalid one returns with no state emitted.
  if (formKey && !formKey->validate())
    return;
  // A pointer to trimBlanks under a shorter name, applied to each field.
  const auto trimmed = &Validators::trimBlanks;
  auto admin = std::make_shared<UserAdmin>();
  admin->firstName = trimmed(firstName);
  admin->lastName = trimmed(lastName);
  admin->username = trimmed(username);
  // Set at creation because the administrator is signed straight in once the add succeeds.
  admin->isAdmin = true;
  admin->loggedIn = true;
  // This trimmed text is both hashed into the record and written unchanged as the storage key.
  const QString key = trimmed(password);
  try {
    // Hashing runs before the storage is touched, so a throw here leaves nothing to undo and busy_
    // has not yet been set.
    admin->password = PasswordHash::hash(key);
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // Looked up on first need and kept for later presses.
  if (!storage_)
    storage_ = ServiceLocator::instance().get<CustomSecureStorage>();
  busy_ = true;

  // The callbacks are built in reverse order of running, since each captures by value the ones it
  // calls; this one serves storage failures before the administrator exists, which need no
  // undoing.
  auto onFailure = whileOpen([this](const QString& error) { fail(error); });
  // The last step, reached only after the add succeeded.
  auto added = whileOpen([this, admin] {
    busy_ = false;
    AdminSession::signIn(admin);
    emitState(state().copyWith(RegisterAdminStatus::navigateToHomePage));
  });
  // Without the administrator the key is of no use: take it out again, so that the next
  // start offers the registration again.
  auto notAdded = whileOpen([this](const QString& error) {
    // The add error is reported whether the removal succeeds or not; if it fails too, both causes
    // are joined with "; ".
    storage_->write(nullptr, std::nullopt, whileOpen([this, error] { fail(error); }),
                    whileOpen([this, error](const QString& e) { fail(error + "; " + e); }));
  });
  // Runs once the key is stored: adds the administrator and routes a throw to notAdded so the key
  // is taken out.
  auto keyWritten = whileOpen([this, admin, added, notAdded] {
    try {
      userAdminDatabase_->add(admin);
    } catch (const std::exception& e) {
      // The exception text is read as UTF-8 so non-ASCII causes stay readable in the log.
      return notAdded(QString::fromUtf8(e.what()));
    }
    added();
  });
  // The chain starts here: an existing key refuses the registration with the generic warning and
  // leaves the stored key as it is.
  storage_->containsKey(nullptr, whileOpen([this, key, keyWritten, onFailure](bool exists) {
                          if (exists)
                            return warn(R::strings().somethingWentWrong);
                          // Only when no key exists is the trimmed password written, continuing in
                          // keyWritten or onFailure.
                          storage_->write(nullptr, key, keyWritten, onFailure);
                        }),
                        onFailure);
}

// Every failed attempt ends here, clearing busy_ so the next press is taken.
void RegisterAdminCubit::warn(const QString& message) {
  busy_ = false;
  emitState(state().copyWith(RegisterAdminStatus::showWarningMessage, message));
}

// Logs the cause; the user sees only somethingWentWrong.
void RegisterAdminCubit::fail(const QString& cause) {
  qWarning().noquote() << "registration:" << cause;
  warn(R::strings().somethingWentWrong);
}

// Builds two rows of two fields, names then account, each the theme's form-field width, 30 apart
// and centred by stretches on both sides.
RegisterAdminPage::RegisterAdminPage(QWidget* parent)
    : QWidget(parent),
      _cubit(std::make_unique<RegisterAdminCubit>()),
      firstName_(new TextController(this)),
      lastName_(new TextController(this)),
      username_(new TextController(this)),
      password_(new TextController(this)) {
  setObjectName("registerAdminPage");
  const auto& s = R::strings();
  // The theme's size is converted to int for setFixedWidth.
  const int width = static_cast<int>(R::size().formFieldWidth);
  // Fixes a field's width and returns it, so a new field can be wrapped inline in addWidget.
  auto field = [width](QWidget* w) {
    w->setFixedWidth(width);
    return w;
  };
  auto* names = new QHBoxLayout;
  names->addStretch(1);
  names->addWidget(field(
      new TextFieldNormal(firstName_, s.firstName,
                          {.maxLines = 1, .validator = &RegisterAdminCubit::firstNameValidator})));
  names->addSpacing(30);
  names->addWidget(field(
      new TextFieldNormal(lastName_, s.lastName,
                          {.maxLines = 1, .validator = &RegisterAdminCubit::lastNameValidator})));
  names->addStretch(1);
  auto* account = new QHBoxLayout;
  account->addStretch(1);
  account->addWidget(field(
      new TextFieldNormal(username_, s.username,
                          {.maxLines = 1, .validator = &RegisterAdminCubit::usernameValidator})));
  account->addSpacing(30);
  account->addWidget(field(
      new TextFieldPassword(password_, s.password, 1, &RegisterAdminCubit::passwordValidator)));
  account->addStretch(1);

  formKey_ =
      buildStartCard(this, QSize(650, 400), s.registerAdmin, {names, account}, s.signUp, [this] {
        _onRegisterTap();
      }).form;
  // Hands every cubit state to the shared start-page listener for toasts and the move to the home
  // page.
  listenToStartPageStates(_cubit.get(), this);
}

// Closes the cubit while the unique_ptr still holds it, since the body runs before members are
// destroyed.
RegisterAdminPage::~RegisterAdminPage() {
  _cubit->close();
}

// The texts go in untrimmed; the cubit trims them.
void RegisterAdminPage::_onRegisterTap() {
  _cubit->onRegisterTap(firstName_->text(), formKey_, lastName_->text(), password_->text(),
                        username_->text());
}
