#pragma once

#include <QObject>
#include <QString>

// The text of one input, owned by the page: the input shows it and writes into it, and the
// page may change it at any time.
class TextController : public QObject {
  Q_OBJECT

 public:
  explicit TextController(QObject* parent = nullptr) : QObject(parent) {}
  explicit TextController(const QString& text, QObject* parent = nullptr)
      : QObject(parent), text_(text) {}

  const QString& text() const { return text_; }
  void setText(const QString& text) {
    if (text == text_)
      return;
    text_ = text;
    emit textChanged(text_);
  }
  void clear() { setText(QString()); }

 signals:
  void textChanged(const QString& text);

 private:
  QString text_;
};
