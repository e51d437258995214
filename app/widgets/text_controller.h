#pragma once

#include <QObject>
#include <QString>

#include "core/one_line_text.h"

// The text of one input, owned by the page: the input shows it and writes into it, and the
// page may change it at any time. The controller of a one-line input holds one line: every
// text it is given, by the input or by the page, has its line breaks turned into blanks.
class TextController : public QObject {
  Q_OBJECT

 public:
  explicit TextController(QObject* parent = nullptr) : QObject(parent) {}
  explicit TextController(const QString& text, QObject* parent = nullptr)
      : QObject(parent), text_(text) {}

  const QString& text() const { return text_; }
  void setText(const QString& text) {
    const QString taken = oneLine_ ? OneLineText::of(text) : text;
    if (taken == text_)
      return;
    text_ = taken;
    emit textChanged(text_);
  }
  void clear() { setText(QString()); }

  // Set by a one-line input; the text held so far is made one line too.
  void setOneLine(bool oneLine) {
    oneLine_ = oneLine;
    setText(text_);
  }

 signals:
  void textChanged(const QString& text);

 private:
  QString text_;
  bool oneLine_ = false;
};
