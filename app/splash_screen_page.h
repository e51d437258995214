#pragma once

#include <QString>
#include <QWidget>
#include <optional>

// The first page of every run: title, picture, logo and a spinner for 2 seconds, then the
// version record and the routing to registration, sign-in or the home page.
class SplashScreenPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDelayMs = 2000;
  static constexpr const char* kVersionFileName = "version.txt";

  explicit SplashScreenPage(QWidget* parent = nullptr);

  // Records the running version in "version.txt" beside the executable unless the file
  // holds a greater number. Raises std::runtime_error when the file cannot be written.
  static void checkAppVersion();
  // The version with every "." removed, as a whole number; none when it is no number.
  static std::optional<qint64> versionNumber(const QString& text);

 private:
  void startTime();
  void navigationPage();
  void routeWith(bool keyPresent);
  void route(bool keyPresent);
  void replaceWith(QWidget* page);
  void fail(const QString& cause);
  static QString inconsistentStart(bool keyPresent);
};
