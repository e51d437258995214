#include "widgets/custom_elevated_icon_button.h"

#include <QGraphicsDropShadowEffect>

#include "theme.h"

CustomElevatedIconButton::CustomElevatedIconButton(std::optional<QColor> backgroundColor,
                                                   const QIcon& icon, const QString& label,
                                                   std::function<void()> onPressed, QWidget* parent)
    : QPushButton(icon, label, parent), backgroundColor_(backgroundColor.value_or(Theme::primary)) {
  setObjectName("button:" + label);
  setAccessibleName(label);
  setProperty("role", "elevated");
  setIconSize(QSize(kIconSize, kIconSize));
  setCursor(Qt::PointingHandCursor);
  // The same colour in every state of the button.
  setStyleSheet(QString("QPushButton:enabled { background: %1; }").arg(backgroundColor_.name()));
  auto* shadow = new QGraphicsDropShadowEffect(this);  // elevation 5
  shadow->setBlurRadius(10);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, 90));
  setGraphicsEffect(shadow);
  connect(this, &QPushButton::clicked, this, [this] {
    if (onPressed_)
      onPressed_();
  });
  setOnPressed(std::move(onPressed));
}

void CustomElevatedIconButton::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  setEnabled(static_cast<bool>(onPressed_));
}
