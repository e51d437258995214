#pragma once

#include <memory>
#include <string>

#include "backend/box_files.h"
#include "backend/storage_backend.h"
#include "io/read_write_sync.h"
#include "pelm/cipher.h"
#include "pelm/file_system.h"
#include "pelm/recovery.h"

namespace pelm {

inline constexpr const char* kFileChangedWhileRead =
    "Cannot open box: its file changed while it was read. Is another program writing it?";

// The box on disk: the box file, its lock file and, while compacting, the
// compaction file beside them.
class StorageBackendVm : public StorageBackend {
 public:
  StorageBackendVm(std::shared_ptr<FileSystem> fileSystem, BoxFiles files,
                   std::shared_ptr<PelmCipher> cipher,
                   RecoveryReporter reportRecovery = printRecovery);
  ~StorageBackendVm() override;

  const std::string& path() const override { return files_.boxFile; }
  bool supportsCompaction() const override { return true; }
  // Takes the lock before anything else: a box that another process holds,
  // or whose frames this key cannot read, is left exactly as it was.
  void initialize(const TypeRegistry& registry, Keystore& keystore) override;
  void writeFrames(const std::vector<FramePtr>& frames) override;
  void compact(const std::vector<FramePtr>& frames) override;
  void close() override;

  int64_t writeOffset() const { return writeOffset_; }

 private:
  // Opens the read and write handles; the write offset becomes the file's
  // length.
  void open();
  void lock();
  // "<box file>.damaged", or with " (2)", " (3)", ... when that is taken.
  std::string freeDamagedPath() const;
  // Keeps a file of which nothing could be read whole, under another name,
  // and gives the box an empty file; returns where the file went.
  std::string moveAsideAndStartEmpty();
  // Takes back what a failed write may have left after the write offset, so
  // that no frame of a batch reported failed can come back at the next open.
  void discardFailedWrite();
  void copyLiveFrames(const std::vector<FramePtr>& sorted, RandomAccessFile& out);

  std::shared_ptr<FileSystem> fileSystem_;
  BoxFiles files_;
  std::shared_ptr<PelmCipher> cipher_;
  RecoveryReporter reportRecovery_;
  ReadWriteSync sync_;
  std::unique_ptr<RandomAccessFile> readRaf_;
  std::unique_ptr<RandomAccessFile> writeRaf_;
  std::unique_ptr<RandomAccessFile> lockRaf_;
  int64_t writeOffset_ = 0;
  const TypeRegistry* registry_ = nullptr;
  bool compactionScheduled_ = false;
  // A failed write whose bytes could not be cut off yet.
  bool tailNeedsCut_ = false;
};

}  // namespace pelm
