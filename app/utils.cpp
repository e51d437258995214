#include "utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "database/user_admin_database.h"
#include "platform/service_locator.h"

namespace {

std::optional<QString>& appPathOverride() {
  static std::optional<QString> path;
  return path;
}

Utils::Clock& clockOverride() {
  static Utils::Clock clock;
  return clock;
}

// What the program keeps beside itself is for its own account alone.
constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr mode_t kPrivateMode = 0600;

std::function<void()>& afterPathTestHook() {
  static std::function<void()> hook;
  return hook;
}

// Runs a system call again while a signal interrupts it.
template <class Call>
auto retryOnInterrupt(Call call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR)
      return result;
  }
}

// A file descriptor, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { close(); }

  bool isOpen() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // False, with errno set, when the system reports an error at the close (a write that
  // did not reach the file); closing a closed descriptor does nothing.
  bool close() {
    if (fd_ < 0)
      return true;
    return ::close(std::exchange(fd_, -1)) == 0;
  }

 private:
  int fd_;
};

// Reads `from` to its end into `to`; false, with errno set, when a read or write fails.
bool copyAll(int from, int to) {
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const ssize_t got =
        retryOnInterrupt([&] { return ::read(from, buffer.data(), buffer.size()); });
    if (got <= 0)
      return got == 0;
    for (ssize_t written = 0; written < got;) {
      const ssize_t put = retryOnInterrupt(
          [&] { return ::write(to, buffer.data() + written, static_cast<size_t>(got - written)); });
      if (put < 0)
        return false;
      written += put;
    }
  }
}

std::runtime_error notRegularFile(const QString& path) {
  return std::runtime_error("Not a regular file: " + path.toStdString());
}

std::runtime_error copyFailure(const QString& source, const QString& destination, int error) {
  return std::runtime_error("Cannot copy " + source.toStdString() + " to " +
                            destination.toStdString() + ": " + std::strerror(error));
}

// "report.pdf" -> ("report", ".pdf"); a leading dot is not an extension.
std::pair<QString, QString> splitExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot <= 0)
    return {name, QString()};
  return {name.left(dot), name.mid(dot)};
}

qsizetype utf8Length(QStringView text) {
  return text.toUtf8().size();
}

// The longest start of the text within `bytes` of UTF-8, cut between code points.
QString leadingBytes(const QString& text, qsizetype bytes) {
  const QByteArray utf8 = text.toUtf8();
  if (utf8.size() <= bytes)
    return text;
  qsizetype end = bytes;
  while (end > 0 && (static_cast<uchar>(utf8[end]) & 0xC0) == 0x80)  // within a code point
    --end;
  return QString::fromUtf8(utf8.first(end));
}

// "<base><suffix><extension>" within the file system's limit: the base loses
// characters at its end, after `kept` (the upload time), never within it. An
// extension too long to keep beside the kept part is cut like the rest.
QString fittedFileName(const QString& base, qsizetype kept, const QString& suffix,
                       const QString& extension) {
  const qsizetype limit = Utils::kMaxFileNameBytes - utf8Length(suffix);
  if (utf8Length(base) + utf8Length(extension) <= limit)
    return base + suffix + extension;
  const QString prefix = base.left(kept);
  if (utf8Length(prefix) + utf8Length(extension) > limit)
    return leadingBytes(base + extension, limit) + suffix;
  const QString name = base.mid(kept);
  return prefix + leadingBytes(name, limit - utf8Length(prefix) - utf8Length(extension)) + suffix +
         extension;
}

}  // namespace

QString Utils::getAppPath() {
  if (appPathOverride())
    return *appPathOverride();
  // Already absolute with links resolved; never ends in a separator.
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString Utils::getDatabasesPath() {
  return getAppPath() + QDir::separator() + QStringLiteral("databases");
}

QString Utils::getFilesPath() {
  return getAppPath() + QDir::separator() + QStringLiteral("files");
}

QString Utils::getFilePath(const QString& name) {
  return getFilesPath() + QDir::separator() + name;
}

QUrl Utils::getFileUrl(const QString& name) {
  return QUrl::fromLocalFile(getFilePath(name));
}

QString Utils::getUploadFilePath(const QString& name) {
  const QString folder = getFilesPath();
  if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder, kPrivateFolder))
    throw std::runtime_error("Cannot create the folder " + folder.toStdString());
  const QString time = getCurrentTime() + u' ';
  const auto [base, extension] = splitExtension(time + name);
  QString path = folder + QDir::separator() + fittedFileName(base, time.size(), {}, extension);
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = folder + QDir::separator() +
           fittedFileName(base, time.size(), QStringLiteral(" (%1)").arg(n), extension);
  return path;
}

void Utils::copyIntoFiles(const QString& source, const QString& destination) {
  // Follows a link; true only for a regular file, told by its metadata alone, so a pipe or
  // a device already there is never opened.
  if (!QFileInfo(source).isFile())
    throw notRegularFile(source);
  if (const std::function<void()>& hook = afterPathTestHook())
    hook();
  // A link may lead elsewhere by now: what is opened, without waiting for a writer or
  // taking a terminal, is tested again, and only that is read.
  const QByteArray from = QFile::encodeName(source);
  Descriptor in(retryOnInterrupt(
      [&] { return ::open(from.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }));
  if (!in.isOpen())
    throw copyFailure(source, destination, errno);
  struct stat opened {};
  if (::fstat(in.get(), &opened) != 0)
    throw copyFailure(source, destination, errno);
  if (!S_ISREG(opened.st_mode))
    throw notRegularFile(source);
  const int flags = ::fcntl(in.get(), F_GETFL);
  if (flags == -1 || ::fcntl(in.get(), F_SETFL, flags & ~O_NONBLOCK) == -1)
    throw copyFailure(source, destination, errno);

  const QByteArray to = QFile::encodeName(destination);
  Descriptor out(retryOnInterrupt([&] {
    return ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, kPrivateMode);
  }));
  if (!out.isOpen())  // a file already there is someone else's: it stays
    throw copyFailure(source, destination, errno);
  // The umask may have taken bits away from the mode; fchmod sets it whole.
  if (::fchmod(out.get(), kPrivateMode) != 0 || !copyAll(in.get(), out.get()) || !out.close()) {
    const int error = errno;
    out.close();
    ::unlink(to.constData());
    throw copyFailure(source, destination, error);
  }
}

void Utils::makeFoldersPrivate() {
  for (const QString& folder : {getDatabasesPath(), getFilesPath()}) {
    const QFileInfo info(folder);
    // The "user" bits only say what this process may do; the mode is the rest.
    const QFileDevice::Permissions mode =
        info.permissions() &
        ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    if (!info.isDir() || info.isSymLink() || mode == kPrivateFolder)
      continue;
    if (!QFile::setPermissions(folder, kPrivateFolder))
      qWarning().noquote() << QStringLiteral("Cannot make the folder %1 private").arg(folder);
  }
}

std::optional<QString> Utils::storedFilePath(const QString& savedName) {
  // A saved name is one bare file name of this platform: a separator or ".." would lead
  // out of "files", "." is the folder itself, and a NUL would end the name early for the
  // system. Every other character, "\" here among them, is part of the name.
  const bool bareName = !savedName.isEmpty() && savedName != u"." && savedName != u".." &&
                        !savedName.contains(u'/') && !savedName.contains(QDir::separator()) &&
                        !savedName.contains(QChar(u'\0'));
  if (!bareName)
    return std::nullopt;
  const QFileInfo file(getFilePath(savedName));
  if (!file.exists() || !file.isFile() || file.isSymLink())
    return std::nullopt;
  return file.filePath();
}

void Utils::deleteStoredFile(const QString& savedName) {
  const std::optional<QString> path = storedFilePath(savedName);
  if (!path)
    return;
  QFile handle(*path);
  if (!handle.remove())
    throw std::runtime_error("Cannot delete the file " + path->toStdString() + ": " +
                             handle.errorString().toStdString());
}

bool Utils::isUserAdminDatabaseExist() {
  const QString boxName = ServiceLocator::instance().get<UserAdminDatabase>()->boxName();
  const QFileInfo file(getDatabasesPath() + u'/' + boxName + QStringLiteral(".pelm"));
  return file.exists() && file.size() != 0;
}

bool Utils::isTrueDate(const QString& text) {
  // anchoredPattern: "$" alone would also accept a final line break.
  static const QRegularExpression date(
      QRegularExpression::anchoredPattern(
          QStringLiteral(R"(1[34][0-9][0-9]\/([1-9]|1[012])\/([1-9]|[12][0-9]|3[01]))")),
      QRegularExpression::CaseInsensitiveOption);
  return date.match(text).hasMatch();
}

std::vector<uint8_t> Utils::expandTo32Bytes(const std::vector<uint8_t>& bytes) {
  constexpr size_t kKeyLength = 32;
  if (bytes.empty())
    throw std::invalid_argument("An empty password cannot be made into a key.");
  std::vector<uint8_t> result = bytes;
  if (result.size() >= kKeyLength) {
    result.resize(kKeyLength);
    return result;
  }
  // Every box file depends on these positions byte for byte: the position is
  // the missing count (fixed before the loop) modulo the current length.
  const size_t missing = kKeyLength - result.size();
  for (size_t i = 0; i < missing; ++i) {
    const uint8_t copied = result[missing % result.size()];
    result.push_back(copied);
  }
  return result;
}

QString Utils::formatUploadTime(const QDateTime& time) {
  return time.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
}

QString Utils::getCurrentTime() {
  using namespace std::chrono;
  const auto millis = duration_cast<milliseconds>(now().time_since_epoch()).count();
  return formatUploadTime(QDateTime::fromMSecsSinceEpoch(millis));
}

void Utils::setAfterPathTestForTesting(std::function<void()> hook) {
  afterPathTestHook() = std::move(hook);
}

void Utils::setAppPathForTesting(std::optional<QString> path) {
  appPathOverride() = std::move(path);
}

std::chrono::system_clock::time_point Utils::now() {
  const Clock& clock = clockOverride();
  return clock ? clock() : std::chrono::system_clock::now();
}

void Utils::setClockForTesting(Clock clock) {
  clockOverride() = std::move(clock);
}
