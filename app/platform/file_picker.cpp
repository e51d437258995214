/*
 * Shows the toolkit's open-file dialog, filtered to the given extensions, and turns its answer
 * into an optional path. A process-wide TestAnswers record lets tests skip the dialog by queuing
 * answers, and every pick records the extensions it asked for, whether it is answered from the
 * queue or by the dialog.
 */
#include "platform/file_picker.h"

#include <QApplication>
#include <QFileDialog>

namespace {

// State of the test seam; `next` is used from the front, one entry per pick.
struct TestAnswers {
  bool answering = false;
  QList<std::optional<QString>> next;
  QStringList lastExtensions;
};

TestAnswers& testAnswers() {
  static TestAnswers answers;
  return answers;
}

}  // namespace

std::optional<QString> FilePicker::pickFile(QWidget* parent, const QString& title,
                                            const QStringList& extensions) {
  TestAnswers& answers = testAnswers();
  answers.lastExtensions = extensions;
  if (answers.answering)
    return answers.next.isEmpty() ? std::nullopt : answers.next.takeFirst();
  QStringList patterns;
  for (const QString& extension : extensions)
    patterns << QStringLiteral("*.") + extension;
  // For {"pdf", "docx"} the filter reads "pdf, docx (*.pdf *.docx)".
  const QString filter =
      extensions.join(QStringLiteral(", ")) + QStringLiteral(" (") + patterns.join(u' ') + u')';
  const QString path = QFileDialog::getOpenFileName(parent ? parent : QApplication::activeWindow(),
                                                    title, QString(), filter);
  // The dialog gives an empty path when it is cancelled, and that becomes none.
  if (path.isEmpty())
    return std::nullopt;
  return path;
}

void FilePicker::answerPicksForTesting(QList<std::optional<QString>> answers) {
  testAnswers().answering = true;
  testAnswers().next = std::move(answers);
}

void FilePicker::stopAnsweringForTesting() {
  testAnswers() = {};
}

QStringList FilePicker::lastExtensionsForTesting() {
  return testAnswers().lastExtensions;
}
