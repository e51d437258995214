#pragma once

#include <QWidget>

// Shown while a list loads: an empty area.
class LoadingView : public QWidget {
  Q_OBJECT

 public:
  explicit LoadingView(QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName("loadingView");
  }
};
