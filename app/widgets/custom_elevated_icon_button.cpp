#include "widgets/custom_elevated_icon_button.h"

#include "theme.h"
#include "widgets/elevation_shadow.h"

CustomElevatedIconButton::CustomElevatedIconButton(std::optional<QColor> backgroundColor,
                                                   const QIcon& icon, const QString& label,
                                                   std::function<void()> onPressed, QWidget* parent)
    : QPushButton(icon, label, parent), backgroundColor_(backgroundColor.value_or(Theme::primary)) {
  setObjectName("button:" + label);
  setAccessibleName(label);
  setProperty("role", "elevated");
  setIconSize(QSize(kIconSize, kIconSize));
  setCursor(Qt::PointingHandCursor);
  // The same colour in every state of the button, with room for its shadow around it.
  setStyleSheet(QString("QPushButton { %1 } QPushButton:enabled { background: %2; }")
                    .arg(ElevationShadow::styleSheetMargin(kElevation), backgroundColor_.name()));
  new ElevationShadow(this, kElevation, kCornerRadius);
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
