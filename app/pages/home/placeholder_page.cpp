/*
 * Shows a centred label reading the given class name, in a right-to-left layout with the theme's
 * body style. The same name also serves as the page's object name and the label's accessible name.
 */
#include "pages/home/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme.h"

PlaceholderPage::PlaceholderPage(const QString& className, QWidget* parent) : QWidget(parent) {
  setObjectName(className);
  setLayoutDirection(Qt::RightToLeft);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(className, this);
  label->setObjectName("placeholderPage.text");
  label->setAccessibleName(className);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(QString("QLabel { %1 }").arg(Theme::bodyMedium().css()));
  layout->addWidget(label);
}
