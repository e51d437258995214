#pragma once

#include <QList>
#include <QUrl>

// Hands file addresses to the desktop, which opens each with its default application.
class FileOpener {
 public:
  FileOpener() = delete;

  // Whether the address can be opened: a local file or folder that exists.
  static bool canLaunchUrl(const QUrl& url);
  // Opens the address; the desktop's answer is given back.
  static bool launchUrl(const QUrl& url);

  // Test seam: while recording, addresses are kept instead of going to the desktop, and
  // every launch answers yes.
  static void recordLaunchesForTesting(bool record);
  // The addresses launched while recording, oldest first.
  static QList<QUrl> launchedForTesting();
};
