#include "platform/file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace {

struct Recorder {
  bool recording = false;
  QList<QUrl> launched;
};

Recorder& recorder() {
  static Recorder r;
  return r;
}

}  // namespace

// The toolkit has no "can this be opened" test of its own; a local address that leads
// nowhere is the case to catch.
bool FileOpener::canLaunchUrl(const QUrl& url) {
  return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
}

bool FileOpener::launchUrl(const QUrl& url) {
  if (recorder().recording) {
    recorder().launched.append(url);
    return true;
  }
  return QDesktopServices::openUrl(url);
}

void FileOpener::recordLaunchesForTesting(bool record) {
  recorder() = {.recording = record, .launched = {}};
}

QList<QUrl> FileOpener::launchedForTesting() {
  return recorder().launched;
}
