#pragma once

#include <QColor>
#include <QIcon>
#include <QPushButton>
#include <functional>
#include <optional>

// A raised button with a white icon before its label. Without an action it is inactive and
// drawn as disabled.
class CustomElevatedIconButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int kIconSize = 20;
  static constexpr int kLabelSize = 12;
  static constexpr int kElevation = 5;
  // As the theme draws the button's box.
  static constexpr qreal kCornerRadius = 4;

  CustomElevatedIconButton(std::optional<QColor> backgroundColor, const QIcon& icon,
                           const QString& label, std::function<void()> onPressed,
                           QWidget* parent = nullptr);

  void setOnPressed(std::function<void()> onPressed);
  QColor backgroundColor() const { return backgroundColor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor backgroundColor_;
  std::function<void()> onPressed_;
};
