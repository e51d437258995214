#include "backend/storage_backend_vm.h"

#include <algorithm>

#include "backend/frame_io_helper.h"
#include "binary/binary_writer_impl.h"
#include "io/buffered_file_reader.h"
#include "io/buffered_file_writer.h"
#include "pelm/error.h"

namespace pelm {

namespace {

constexpr const char* kUnexpectedEof = "Could not compact box: Unexpected EOF.";
// Attempts at taking the lock when its file is replaced under us.
constexpr int kLockAttempts = 3;

// Runs every step, even after one failed, and raises the first failure.
class FirstError {
 public:
  template <class Step>
  void run(Step step) {
    try {
      step();
    } catch (...) {
      if (!error_)
        error_ = std::current_exception();
    }
  }
  void raise() {
    if (error_)
      std::rethrow_exception(error_);
  }

 private:
  std::exception_ptr error_;
};

void requireLength(int64_t length, int64_t lengthRead) {
  if (length != lengthRead)
    throw PelmError(kFileChangedWhileRead);
}

}  // namespace

StorageBackendVm::StorageBackendVm(std::shared_ptr<FileSystem> fileSystem, BoxFiles files,
                                   std::shared_ptr<PelmCipher> cipher,
                                   RecoveryReporter reportRecovery)
    : fileSystem_(std::move(fileSystem)),
      files_(std::move(files)),
      cipher_(std::move(cipher)),
      reportRecovery_(std::move(reportRecovery)) {}

StorageBackendVm::~StorageBackendVm() = default;

void StorageBackendVm::open() {
  readRaf_ = fileSystem_->open(files_.boxFile, FileMode::read);
  writeRaf_ = fileSystem_->open(files_.boxFile, FileMode::writeAtEnd);
  writeOffset_ = writeRaf_->length();
}

void StorageBackendVm::lock() {
  for (int attempt = 1;; ++attempt) {
    // Kept only once locked: a lock file that another process holds is
    // never deleted by us.
    std::unique_ptr<RandomAccessFile> file =
        fileSystem_->open(files_.lockFile, FileMode::writeTruncate);
    file->tryLockExclusive();
    // A process that was closing the box may have deleted the file we
    // locked; a lock on a deleted file guards nothing.
    if (file->isAt(files_.lockFile)) {
      lockRaf_ = std::move(file);
      return;
    }
    file->close();
    if (attempt == kLockAttempts)
      throw FileSystemError("Cannot lock file", files_.lockFile, "it keeps being replaced");
  }
}

void StorageBackendVm::initialize(const TypeRegistry& registry, Keystore& keystore) {
  registry_ = &registry;
  lock();
  const std::optional<std::string> source = findPelmFile(*fileSystem_, files_);
  LoadResult loaded;
  if (source) {
    loaded = FrameIoHelper::framesFromFile(*fileSystem_, *source, keystore, registry, *cipher_);
    // Recovery acts on the file as it was read. A writer that ignores the
    // lock may have added records since, which a cut or a move would take
    // along; checked before the compaction file's fate is settled.
    if (loaded.changesFile())
      requireLength(fileSystem_->fileLength(*source), loaded.fileLength);
  }
  cleanUpAfterLoading(*fileSystem_, files_, source);

  RecoveryReport report{files_.boxFile, loaded.dropped, std::nullopt};
  if (loaded.nothingReadable())
    report.movedAsideTo = moveAsideAndStartEmpty();
  if (!report.dropped.empty())
    reportRecovery_(report);
  open();
  if (std::optional<int64_t> tail = loaded.tornTailOffset()) {
    requireLength(writeRaf_->length(), loaded.fileLength);
    writeRaf_->truncate(*tail);
    writeRaf_->sync();
    writeOffset_ = *tail;
  }
}

std::string StorageBackendVm::freeDamagedPath() const {
  const std::string first = files_.boxFile + ".damaged";
  std::string candidate = first;
  for (int n = 2; fileSystem_->exists(candidate); ++n)
    candidate = first + " (" + std::to_string(n) + ")";
  return candidate;
}

std::string StorageBackendVm::moveAsideAndStartEmpty() {
  std::string movedTo = freeDamagedPath();
  fileSystem_->rename(files_.boxFile, movedTo);
  fileSystem_->createEmpty(files_.boxFile);
  fileSystem_->syncDirectory(files_.folder);
  return movedTo;
}

void StorageBackendVm::discardFailedWrite() {
  try {
    writeRaf_->truncate(writeOffset_);
    writeRaf_->sync();
    tailNeedsCut_ = false;
  } catch (const std::exception&) {
    tailNeedsCut_ = true;
  }
}

void StorageBackendVm::writeFrames(const std::vector<FramePtr>& frames) {
  sync_.syncWrite([&] {
    BinaryWriterImpl writer(*registry_);
    for (const FramePtr& frame : frames)
      frame->length = static_cast<int64_t>(writer.writeFrame(*frame, *cipher_));
    std::span<const uint8_t> bytes = writer.toBytes();
    try {
      if (tailNeedsCut_) {
        writeRaf_->truncate(writeOffset_);
        tailNeedsCut_ = false;
      }
      writeRaf_->write(writeOffset_, bytes.data(), bytes.size());
      writeRaf_->sync();
    } catch (...) {
      discardFailedWrite();
      throw;
    }
    for (const FramePtr& frame : frames) {
      frame->offset = writeOffset_;
      writeOffset_ += *frame->length;
    }
  });
}

void StorageBackendVm::copyLiveFrames(const std::vector<FramePtr>& sorted, RandomAccessFile& out) {
  BufferedFileReader reader(*readRaf_);
  BufferedFileWriter writer(out);
  for (const FramePtr& frame : sorted) {
    if (frame->offset == -1)
      continue;
    if (frame->offset != reader.offset()) {
      if (frame->offset < reader.offset())
        throw PelmError("Could not compact box: frames overlap.");
      size_t gap = static_cast<size_t>(frame->offset - reader.offset());
      if (reader.remainingInBuffer() < gap && reader.loadBytes(gap) < gap)
        throw PelmError(kUnexpectedEof);
      reader.skip(gap);
    }
    size_t length = static_cast<size_t>(*frame->length);
    if (reader.remainingInBuffer() < length && reader.loadBytes(length) < length)
      throw PelmError(kUnexpectedEof);
    writer.write(reader.viewBytes(length));
  }
  writer.flush();
  // The copy must be on stable storage before it replaces the box file.
  out.sync();
}

void StorageBackendVm::compact(const std::vector<FramePtr>& frames) {
  if (compactionScheduled_)
    return;
  compactionScheduled_ = true;
  sync_.syncReadWrite([&] {
    std::vector<FramePtr> sorted = frames;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FramePtr& a, const FramePtr& b) { return a->offset < b->offset; });

    const std::string& compacted = files_.compactionFile;
    auto out = fileSystem_->open(compacted, FileMode::writeTruncate);
    try {
      copyLiveFrames(sorted, *out);
    } catch (...) {
      FirstError ignored;
      ignored.run([&] { out->close(); });
      throw;
    }
    out->close();

    readRaf_->close();
    writeRaf_->close();
    try {
      fileSystem_->rename(compacted, files_.boxFile);
    } catch (...) {
      // The box file is untouched: keep the backend usable over it.
      FirstError ignored;
      ignored.run([&] { open(); });
      throw;
    }

    // From here on the box file is the compacted one.
    int64_t running = 0;
    for (const FramePtr& frame : sorted) {
      if (frame->offset == -1)
        continue;
      frame->offset = running;
      running += *frame->length;
    }
    FirstError first;
    first.run([&] { fileSystem_->syncDirectory(files_.folder); });
    first.run([&] { open(); });
    first.raise();
    compactionScheduled_ = false;
  });
}

void StorageBackendVm::close() {
  sync_.syncReadWrite([&] {
    FirstError first;
    if (readRaf_)
      first.run([&] { readRaf_->close(); });
    if (writeRaf_)
      first.run([&] { writeRaf_->close(); });
    if (lockRaf_) {
      // Deleted while still locked, so that no other process can lock the
      // file in between and then lose it.
      first.run([&] { fileSystem_->remove(files_.lockFile); });
      first.run([&] { lockRaf_->close(); });
    }
    first.raise();
  });
}

}  // namespace pelm
