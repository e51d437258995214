#pragma once

#include <QWidget>

// Shown in place of a register that may not be read.
class AccessDeniedView : public QWidget {
  Q_OBJECT

 public:
  explicit AccessDeniedView(QWidget* parent = nullptr);
};
