#pragma once

#include <QWidget>

// A page still to come: its class name, centred.
class PlaceholderPage : public QWidget {
  Q_OBJECT

 public:
  explicit PlaceholderPage(const QString& className, QWidget* parent = nullptr);
};
