#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// A circular progress spinner that turns until it goes.
class ProgressSpinner : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressSpinner(const QColor& color, int strokeWidth, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  int strokeWidth_;
  int angle_ = 0;
  QTimer* timer_;
};
