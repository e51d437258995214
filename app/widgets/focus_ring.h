#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <functional>
#include <utility>

// The ring that shows which control has the keyboard's focus: 2 px, dark enough to stand
// out on white, on the page behind the controls and on the buttons' own colours. On a dark
// ground (the app bar's green) it is drawn in a light colour instead.
namespace FocusRing {

inline const QColor kColor{0x21, 0x21, 0x21};
inline constexpr qreal kWidth = 2;
// The ring stands one pixel clear of the box it goes round.
inline constexpr qreal kGap = 1;
// What a control keeps free round its box for the ring.
inline constexpr int kRoom = 3;

// The ring's middle line round a box with rounded corners, kGap clear of it.
QPainterPath around(const QRectF& box, qreal radius);
// The ring's middle line just inside a box with rounded corners and a border of `border` px.
QPainterPath inside(const QRectF& box, qreal radius, qreal border = 0);
void paint(QPainter& painter, const QPainterPath& middleLine, const QColor& color = kColor);

// The ring's middle line for a control, in the control's coordinates.
using Path = std::function<QPainterPath(const QWidget& control)>;
// For a control that fills its box: the ring just inside it.
inline Path insideTheBox(qreal radius) {
  return [radius](const QWidget& control) { return inside(QRectF(control.rect()), radius); };
}

}  // namespace FocusRing

// A control of the toolkit that draws the ring over itself while it has the focus. It keeps its
// class's name, so what is set up for that class (style sheets, accessibility) still holds.
template <class Control>
class WithFocusRing : public Control {
 public:
  template <class... Args>
  explicit WithFocusRing(FocusRing::Path path, Args&&... args)
      : Control(std::forward<Args>(args)...), path_(std::move(path)) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    Control::paintEvent(event);
    if (!this->hasFocus())
      return;
    QPainter painter(this);
    FocusRing::paint(painter, path_(*this));
  }

 private:
  FocusRing::Path path_;
};
