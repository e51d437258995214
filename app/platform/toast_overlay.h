#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QVariantAnimation;
class QTimer;

// One overlay over the whole window that shows one toast at a time in its centre, above all
// pages. It takes no pointer input: clicks pass through to the page below.
class ToastOverlay : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kGrowMs = 500;
  static constexpr int kFadeMs = 300;

  // Makes the overlay of `window` (or returns the one it has).
  static ToastOverlay* install(QWidget* window);
  // The overlay of the window that holds `context`, else the one installed last.
  static ToastOverlay* of(const QWidget* context);

  // Dismisses the toast on screen, then shows `text` in `color` for `durationMs`.
  void showToast(const QString& text, const QColor& color, int durationMs);
  void dismiss();

  // The toast on screen: its text ("" when none), colour and display time.
  QString currentText() const;
  QColor currentColor() const { return color_; }
  int currentDurationMs() const { return durationMs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ToastOverlay(QWidget* window);
  void layoutToast(qreal scale);
  void fadeOut();

  QLabel* label_;
  QTimer* stayTimer_;
  QPointer<QVariantAnimation> animation_;
  QColor color_;
  int durationMs_ = 0;
};
