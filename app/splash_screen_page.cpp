/*
 * Shows the start screen: a picture, the title and a spinner on the left, and the logo on the
 * right. Two seconds after construction it leaves for the page that the stored state calls for.
 * The delayed call first records the running version beside the executable, logging and ignoring
 * any failure. It then reads the key storage asynchronously, and its answer goes to route, which
 * compares the key with whether the administrators' store exists and replaces this page through
 * the enclosing Navigator. Each failure after the version step ends in fail, which logs the cause
 * and shows a toast.
 */
#include "splash_screen_page.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/admin_session.h"
#include "database/custom_secure_storage.h"
#include "database/user_admin_database.h"
#include "pages/login/login_page.h"
#include "pages/register_admin/register_admin_page.h"
#include "pages/start_routes.h"
#include "platform/assets.h"
#include "platform/navigator.h"
#include "platform/service_locator.h"
#include "r.h"
#include "theme.h"
#include "utils.h"
#include "widgets/custom_toast.h"
#include "widgets/gradient_page.h"
#include "widgets/progress_spinner.h"

namespace {

// Builds a fixed-size image label whose pixmap is scaled to the given box whatever the image's own
// size, so the monitor image always takes 400×300. The same name serves as object name and
// accessible name.
QLabel* picture(const QString& asset, QSize size, const QString& name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setAccessibleName(name);
  label->setFixedSize(size);
  label->setScaledContents(true);  // stretched to fill its box
  label->setPixmap(QPixmap(assetPath(asset)));
  return label;
}

}  // namespace

SplashScreenPage::SplashScreenPage(QWidget* parent) : QWidget(parent) {
  setObjectName("splashScreenPage");
  // This page keeps the left-to-right direction.
  setLayoutDirection(Qt::LeftToRight);
  // The gradient fills the whole page: the outer layout has no margins, and all content is laid on
  // the background widget, not on the page itself.
  auto* background = new GradientPage(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(background);

  auto* row = new QHBoxLayout(background);
  row->setContentsMargins(15, 15, 15, 15);
  row->setSpacing(0);

  auto* left = new QVBoxLayout;
  // Equal stretches above and below centre the image, title and spinner vertically in the left
  // column.
  left->addStretch(1);
  left->addWidget(picture(R::images().monitorImage, QSize(400, 300), "monitorImage"), 0,
                  Qt::AlignHCenter);
  left->addSpacing(50);
  auto* title = new QLabel(R::strings().appTitle);
  title->setObjectName("splashTitle");
  title->setStyleSheet(
      "QLabel { color: white; font-size: 30px; font-weight: 700; "
      "background: transparent; }");
  title->setAlignment(Qt::AlignCenter);
  left->addWidget(title);
  left->addSpacing(30);
  left->addWidget(new ProgressSpinner(Qt::white, 4), 0, Qt::AlignHCenter);
  left->addStretch(1);

  // Both columns get stretch factor 1, so they share the width equally on either side of the
  // 50-pixel gap.
  row->addLayout(left, 1);
  row->addSpacing(50);
  auto* right = new QVBoxLayout;
  right->addWidget(picture(R::images().logo, QSize(300, 500), "logo"), 0, Qt::AlignCenter);
  row->addLayout(right, 1);

  // The delay starts at construction, so the spinner shows for kDelayMs from the moment the page
  // is built.
  startTime();
}

void SplashScreenPage::startTime() {
  // With this page as the context object, Qt drops the call if the page is destroyed before the
  // delay ends, so navigationPage never runs on a deleted page.
  QTimer::singleShot(kDelayMs, this, &SplashScreenPage::navigationPage);
}

// Removes every dot, then requires the rest to be one optional sign and digits with optional
// surrounding spaces. For example, "2.0.1" becomes 201 and " 3 " becomes 3, while "2.0-beta" fails
// the pattern. A value beyond qint64 passes the pattern but fails toLongLong and gives none.
std::optional<qint64> SplashScreenPage::versionNumber(const QString& text) {
  static const QRegularExpression number(
      QRegularExpression::anchoredPattern(R"(\s*[+-]?[0-9]+\s*)"));
  QString digits = text;
  digits.remove('.');
  if (!number.match(digits).hasMatch())
    return std::nullopt;
  bool ok = false;
  const qint64 value = digits.trimmed().toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  return value;
}

void SplashScreenPage::checkAppVersion() {
  const QString path = Utils::getAppPath() + QDir::separator() + kVersionFileName;
  const std::optional<qint64> appNumber = versionNumber(QCoreApplication::applicationVersion());
  // When the running version gives no number, the record is neither read nor written.
  if (!appNumber)
    return;
  if (QFile::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      throw std::runtime_error(("cannot read " + path).toStdString());
    const std::optional<qint64> stored = versionNumber(QString::fromUtf8(file.readAll()));
    // An existing record is replaced only when the running number is strictly greater. A stored
    // 201 stays for a running 200 or 201, and an unparsable stored value also stays.
    if (!stored || *appNumber <= *stored)
      return;
  }
  // QSaveFile writes to a temporary file and replaces the record only on commit, so a failed write
  // leaves the old record whole. Each of the three failures raises.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(QByteArray::number(*appNumber)) < 0 ||
      !out.commit())
    throw std::runtime_error(("cannot write " + path).toStdString());
}

void SplashScreenPage::navigationPage() {
  try {
    checkAppVersion();
  } catch (const std::exception& e) {
    // Nothing reads the version record; the start goes on without it.
    qWarning() << "version record:" << e.what();
  }
  auto& locator = ServiceLocator::instance();
  // Both services are looked up during routing, so a missing registration stops the start with a
  // toast instead of a failed lookup later.
  if (!locator.isRegistered<CustomSecureStorage>() || !locator.isRegistered<UserAdminDatabase>())
    return fail("the key storage or the administrators' register is not set up");
  // The read answers through callbacks. A returned key counts only as presence, whatever its
  // value, and an error message goes straight to fail.
  locator.get<CustomSecureStorage>()->read(
      this, [this](const std::optional<QString>& key) { routeWith(key.has_value()); },
      [this](const QString& error) { fail(error); });
}

void SplashScreenPage::routeWith(bool keyPresent) {
  // route can raise from the file check or the administrators' database. Catching here turns that
  // into a toast, since route runs inside the storage's callback.
  try {
    route(keyPresent);
  } catch (const std::exception& e) {
    fail(QString::fromUtf8(e.what()));
  }
}

void SplashScreenPage::route(bool keyPresent) {
  const bool storeExists = Utils::isUserAdminDatabaseExist();
  // Key and store must agree: both present means an existing installation, and both absent means a
  // first run. One without the other cannot be routed.
  if (storeExists != keyPresent)
    return fail(inconsistentStart(keyPresent));
  if (!storeExists)
    return replaceWith(new RegisterAdminPage);
  auto admin = ServiceLocator::instance().get<UserAdminDatabase>()->getLoggedInUser();
  // A store with nobody marked signed in leads to sign-in. Otherwise that administrator becomes
  // the session's and the home page opens without a login.
  if (!admin)
    return replaceWith(new LoginPage);
  AdminSession::signIn(std::move(admin));
  // homePage() returns a factory, and the second call invokes it to build the page.
  replaceWith(StartRoutes::homePage()());
}

void SplashScreenPage::replaceWith(QWidget* page) {
  // Without a navigator above this page nothing takes ownership of the new page, so it is deleted
  // here instead of leaked.
  if (Navigator* navigator = Navigator::of(this)) {
    navigator->replace(page);
  } else {
    delete page;
  }
}

// Why the key and the administrators' store do not go together. A locked keyring reads as
// one without the key, so that case names it.
QString SplashScreenPage::inconsistentStart(bool keyPresent) {
  // The message names the store file as the databases folder, the database's box name and ".pelm",
  // with the platform's separators.
  const QString store = QDir::toNativeSeparators(
      Utils::getDatabasesPath() + QDir::separator() +
      ServiceLocator::instance().get<UserAdminDatabase>()->boxName() + ".pelm");
  const QString entry =
      QString("\"%1\" of the keyring service \"%2\"")
          .arg(CustomSecureStorage::kEntryName, CustomSecureStorage::kServiceName);
  if (keyPresent)
    return QString(
               "the keyring holds the key %1, but the administrators' store %2 is missing "
               "or empty (a moved executable or a removed data folder?)")
        .arg(entry, store);
  return QString(
             "the administrators' store %1 exists, but the keyring gives no key %2: the "
             "keyring is locked, or the key was removed")
      .arg(store, entry);
}

// A start that cannot go on says so instead of hanging on the spinner.
void SplashScreenPage::fail(const QString& cause) {
  // noquote prints the cause as plain text in the log. The user sees only the generic message.
  qWarning().noquote() << "start-up:" << cause;
  showToastWarning(this, R::strings().somethingWentWrong);
}
