#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Brings the focus into view in a scrolling area, but never moves a control from under a
// held mouse button: a press that gives the focus would otherwise scroll the control away
// before its release, and the click would be lost. A focus from Tab, a key or the program
// is brought into view at once; one from a press once the button is let go (or a key is
// pressed, or the program stops being the active one, so that nothing waits for a release
// that will not come).
class FocusFollower : public QObject {
 public:
  using Reveal = std::function<void(QWidget* focus)>;

  // `reveal` brings the focused control into view; it is called when the focus arrives in
  // `area` or below it, and only while the focus is there. Lives as long as `area`.
  FocusFollower(QWidget* area, Reveal reveal);

  // The focused control changed where it shows (its caret moved, say): into view now, or
  // after the release when the mouse holds it.
  void follow();

 private:
  void onFocusArrived();
  void reveal();

  QWidget* area_;
  Reveal reveal_;
  bool waitingForRelease_ = false;
};
