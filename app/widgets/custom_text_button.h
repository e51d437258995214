#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLinearGradient>
#include <functional>

// The confirmation dialog's button: white with a label in `primaryColor` at rest, the
// gradient with a white label only while it is held down. The keyboard's focus shows as a
// ring along its edge.
class CustomTextButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kWidth = 100;
  static constexpr int kVerticalPadding = 5;
  static constexpr int kLabelSize = 20;
  static constexpr int kRadius = 20;

  // `gradient` runs across the button: its stops matter, its coordinates are taken as
  // fractions of the button.
  CustomTextButton(std::function<void()> onTap, const QLinearGradient& gradient,
                   const QString& text, const QColor& primaryColor, QWidget* parent = nullptr);

  QColor fillColor() const { return color_; }
  QColor textColor() const { return textColor_; }
  bool isShowingGradient() const { return gradientShown_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void setHeld(bool held);

  std::function<void()> onTap_;
  QLinearGradient gradient_;
  QColor primaryColor_;
  QColor color_ = Qt::white;
  QColor textColor_;
  bool gradientShown_ = false;
};
