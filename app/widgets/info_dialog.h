#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CustomTextButton;

// The delete confirmation: the question, an animation, "بله" and "خیر". "بله" runs
// `onConfirm` once and leaves the dialog open (its caller closes it); "خیر" closes it and
// has the focus when the dialog opens. A screen reader meets it as a dialog named by its
// question.
class InfoDialog : public QWidget {
  Q_OBJECT

 public:
  enum class Answer { yes, no };

  static constexpr int kNarrowWindowWidth = 500;
  static constexpr int kWidth = 350;
  static constexpr int kAnimationSize = 150;

  InfoDialog(std::function<void()> onConfirm, const QString& message, const QString& animation,
             QWidget* parent = nullptr);

  // 350 when the window is wider than 500, else 70 % of the window's width.
  static int widthFor(int windowWidth);

  // Test seam: the next dialog shown answers by itself, once control returns to the
  // event loop, as if the button had been pressed.
  static void setNextAnswer(std::optional<Answer> answer);
  static std::optional<Answer> takeNextAnswer();

  void pressYes();
  void pressNo();
  bool hasConfirmed() const { return confirmed_; }

 private:
  std::function<void()> onConfirm_;
  bool confirmed_ = false;
};

// The dimmed barrier over the whole window that holds one shown dialog. Closing it (a tap on
// the barrier, Escape) closes exactly that dialog. While it shows, the focus stays in the
// dialog; when it closes, the focus goes back to the control that had it when it opened.
class NormalDialogRoute : public QWidget {
  Q_OBJECT

 public:
  NormalDialogRoute(QWidget* dialog, QWidget* window);

  QWidget* dialog() const { return dialog_; }
  // Closes this dialog, whatever else has been opened since.
  void dismiss();

  static NormalDialogRoute* of(const QWidget* dialog);

 signals:
  void dismissed();

 protected:
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit();

  QWidget* dialog_;
  QPointer<QWidget> opener_;
  bool dismissed_ = false;
};

// Shows `dialog` over the window of `context` behind a barrier of black at 50 % opacity;
// a tap on the barrier or Escape closes it. The caller keeps the handle to close that very dialog.
QPointer<NormalDialogRoute> showNormalDialog(QWidget* dialog, const QWidget* context);
