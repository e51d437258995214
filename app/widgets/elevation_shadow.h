#pragma once

#include <QMargins>
#include <QObject>
#include <QString>

class QWidget;

// The shadow of a raised control, painted by the control's own paint just before it draws
// itself: the control keeps margins() free around its box (a style sheet margin) and the
// shadow fills them. A graphics effect would do the same, but inside a fading page two
// effects paint one widget at once, which Qt refuses.
class ElevationShadow : public QObject {
 public:
  ElevationShadow(QWidget* control, int elevation, qreal cornerRadius);

  // The room the shadow takes around the box, more below it than above; never less than the
  // focus ring needs.
  static QMargins margins(int elevation);
  // That room as a style sheet declaration.
  static QString styleSheetMargin(int elevation);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* control_;
  int elevation_;
  qreal cornerRadius_;
};
