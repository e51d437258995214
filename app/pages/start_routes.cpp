#include "pages/start_routes.h"

#include <QLabel>
#include <QVBoxLayout>

#include "pages/admin_session.h"
#include "theme.h"

namespace {

// Stands in for the home page until one is plugged in: greets the signed-in administrator.
QWidget* greetingPage() {
  auto* page = new QWidget;
  page->setObjectName("homePage");
  page->setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(page);
  const auto admin = AdminSession::current();
  const QString name = admin ? QString("%1 %2").arg(admin->firstName.value_or(QString()),
                                                    admin->lastName.value_or(QString()))
                             : QString();
  auto* label = new QLabel(name.trimmed());
  label->setObjectName("homePage.adminName");
  label->setAccessibleName(name.trimmed());
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QString("QLabel { %1 }").arg(Theme::headlineSmall().css()));
  layout->addWidget(label);
  return page;
}

}  // namespace

StartRoutes::PageFactory& StartRoutes::homePage() {
  static PageFactory factory = greetingPage;
  return factory;
}
