#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Where the program keeps its files (everything beside the executable), how
// an uploaded document is named, the typed-date check and the fitting of the
// administrator's password to the 32-byte store key.
class Utils {
 public:
  Utils() = delete;

  // The executable's folder, without a separator at its end.
  static QString getAppPath();
  static QString getDatabasesPath();
  static QString getFilesPath();
  // The path of a stored attachment from its saved name.
  static QString getFilePath(const QString& name);
  // The file address of a stored attachment, made from its path (never by
  // joining texts, so "#", "?" or "%" in a name stay part of the name).
  static QUrl getFileUrl(const QString& name);
  // The path under which a newly picked document is copied: "<time> <name>"
  // in the "files" folder, which is created when missing. A name that is
  // already taken gets " (2)", " (3)", ... before its extension, so an upload
  // never overwrites another. A name part too long for the file system's
  // kMaxFileNameBytes is shortened at whole characters, the extension kept.
  // Raises std::runtime_error when the folder cannot be made.
  static QString getUploadFilePath(const QString& name);
  // The longest file name, in UTF-8 bytes, that the file systems take.
  static constexpr qsizetype kMaxFileNameBytes = 255;
  // Copies a picked document to the path getUploadFilePath gave, readable
  // and writable by this account alone. Only a regular file (or a link to
  // one) is copied: a pipe or a device would block the copy or never end it.
  // The path is tested before it is opened, so one already there is never
  // opened; then it is opened once without waiting, what was opened is tested
  // again and the copy is read from it. Never replaces a file, and leaves no
  // part of a failed copy. Raises std::runtime_error when the copy fails.
  static void copyIntoFiles(const QString& source, const QString& destination);
  // Makes the "databases" and "files" folders private to the account where
  // they exist and are not: a box file is only as safe as its key, and the
  // key is a password. Prints and carries on where that fails.
  static void makeFoldersPrivate();
  // The path of a stored attachment that may be opened or removed: a regular
  // file, not a link, directly inside "files", under a bare saved name (no
  // separator of this platform, no NUL, not "." or ".."). None for anything
  // else, and for a file that is not there.
  static std::optional<QString> storedFilePath(const QString& savedName);
  // Removes a stored attachment by its saved name, only where
  // storedFilePath gives its path; an empty name, or a file that is already
  // gone, counts as removed. Raises std::runtime_error when the file is there
  // and cannot be removed.
  static void deleteStoredFile(const QString& savedName);
  // True when the administrators' box file exists and is not empty.
  static bool isUserAdminDatabaseExist();
  // A whole text of the form year/month/day, years 1300 to 1499.
  static bool isTrueDate(const QString& text);
  // Fits the bytes to exactly 32: cut after 32, or filled by copying earlier
  // positions. Raises std::invalid_argument for no bytes: an empty password
  // is never made into a key.
  static std::vector<uint8_t> expandTo32Bytes(const std::vector<uint8_t>& bytes);

  // The local time as YYYY-MM-DD HH-MM-SS.
  static QString formatUploadTime(const QDateTime& time);

  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The time now, from the system's clock or the one a test set: upload names and record
  // stamps both read it.
  static std::chrono::system_clock::time_point now();

  // Test seams: another folder in place of the executable's, and another clock (an empty one
  // restores the system's).
  static void setAppPathForTesting(std::optional<QString> path);
  static void setClockForTesting(Clock clock);
  // Runs between copyIntoFiles' test of the path and its opening (an empty one runs nothing).
  static void setAfterPathTestForTesting(std::function<void()> hook);

 private:
  static QString getCurrentTime();
};
