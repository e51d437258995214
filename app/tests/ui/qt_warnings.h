#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

// The warnings Qt prints while it is alive. The offscreen platform's notice that it cannot
// pass size hints on to a window system is no fault of the program.
class QtWarnings {
 public:
  QtWarnings() : previous_(qInstallMessageHandler(&QtWarnings::record)) { printed().clear(); }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  static std::string text() { return printed().join('\n').toStdString(); }
  static bool contains(const QString& part) { return printed().join('\n').contains(part); }

 private:
  static QStringList& printed() {
    static QStringList lines;
    return lines;
  }
  static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains("propagateSizeHints"))
      printed() << message;
  }
  QtMessageHandler previous_;
};
