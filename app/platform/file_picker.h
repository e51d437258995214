#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The platform's open-file dialog for a single file.
class FilePicker {
 public:
  FilePicker() = delete;

  // The chosen file's path, shown only files with one of `extensions` ("pdf"); none when
  // the dialog is cancelled. Modal over `parent`, or over the active window when null.
  static std::optional<QString> pickFile(QWidget* parent, const QString& title,
                                         const QStringList& extensions);

  // Test seam: from now on no dialog shows; each pick takes the next of these answers
  // (none: cancelled), and a pick with no answer left is cancelled.
  static void answerPicksForTesting(QList<std::optional<QString>> answers);
  // Dialogs show again.
  static void stopAnsweringForTesting();
  // The extensions the last pick asked for.
  static QStringList lastExtensionsForTesting();
};
