#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// An SVG asset drawn at a fixed size.
class SvgIcon : public QWidget {
  Q_OBJECT

 public:
  SvgIcon(const QString& assetName, QSize size, QWidget* parent = nullptr);

  bool isValid() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer* renderer_;
};
