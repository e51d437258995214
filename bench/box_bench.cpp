// Boxes of 1,000 / 10,000 / 100,000 records of about 200 encoded bytes:
// opening and reading everything, adding one record, compacting after half
// the records were replaced; beside them SQLite doing the same work, and the
// floor: reading the file and deciphering its values alone.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "pelm/aes_cipher.h"
#include "pelm/file_system.h"
#include "pelm/pelm.h"
#include "pelm/pelm_object.h"
#include "temp_folder.h"

namespace {

using namespace pelm;
namespace fs = std::filesystem;

class BenchRecord : public PelmObject {
 public:
  explicit BenchRecord(std::u16string text) : text(std::move(text)) {}
  std::u16string text;
};

class BenchRecordAdapter : public TypeAdapter<BenchRecord> {
 public:
  int typeId() const override { return 1; }
  std::shared_ptr<BenchRecord> read(BinaryReader& reader) const override {
    return std::make_shared<BenchRecord>(reader.readString());
  }
  void write(BinaryWriter& writer, const BenchRecord& record) const override {
    writer.writeString(record.text);
  }
};

// Tag, type id, length and 190 characters: about 200 bytes once encoded.
std::u16string recordText(int64_t i) {
  std::u16string text(190, u'a' + static_cast<char16_t>(i % 26));
  for (char c : std::to_string(i))
    text += static_cast<char16_t>(c);
  return text;
}

std::shared_ptr<PelmCipher> benchCipher() {
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(3 * i + 1);
  return std::make_shared<PelmAesCipher>(key);
}

// Prepared files, made once per size and copied back before each run that
// changes them.
class Files {
 public:
  static Files& get() {
    static Files files;
    return files;
  }

  std::string home() const { return home_; }
  PelmImpl& facade() { return facade_; }
  const std::shared_ptr<PelmCipher>& cipher() const { return cipher_; }

  // "plain<n>": n records; "replaced<n>": then the first half of them
  // written again. A box file is frames back to back, so the second is the
  // first followed by the file of the first n / 2 records (written apart so
  // that no compaction runs in between).
  std::string pristine(const std::string& kind, int64_t n) {
    std::string path = home_ + "/pristine-" + kind + std::to_string(n) + ".pelm";
    if (fs::exists(path))
      return path;
    if (kind == "replaced") {
      std::ofstream out(path, std::ios::binary);
      for (const std::string& part : {pristine("plain", n), pristine("plain", n / 2)})
        out << std::ifstream(part, std::ios::binary).rdbuf();
      return path;
    }
    Box<BenchRecord> box = facade_.openBox<BenchRecord>("making", cipher_);
    writeInBatches(box, 0, n);
    box.close();
    fs::rename(home_ + "/making.pelm", path);
    return path;
  }

  // The box "work" as a fresh copy of a prepared file.
  void restore(const std::string& kind, int64_t n) {
    std::string work = home_ + "/work.pelm";
    fs::copy_file(pristine(kind, n), work, fs::copy_options::overwrite_existing);
    // Flushed here, or the first fsync of the run would write the whole copy.
    fileSystem_->open(work, FileMode::writeAtEnd)->sync();
  }

  std::string sqlitePath(int64_t n) {
    std::string path = home_ + "/records" + std::to_string(n) + ".sqlite";
    if (fs::exists(path))
      return path;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE records (id INTEGER PRIMARY KEY, value BLOB)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records (id, value) VALUES (?, ?)", -1, &insert, nullptr);
    std::vector<uint8_t> blob(200, 0x5A);
    for (int64_t i = 0; i < n; ++i) {
      sqlite3_bind_int64(insert, 1, i);
      sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
  }

 private:
  Files() {
    facade_.registerAdapter(std::make_shared<BenchRecordAdapter>());
    facade_.init(home_);
  }

  static void writeInBatches(Box<BenchRecord>& box, int64_t from, int64_t to) {
    constexpr int64_t kBatch = 1000;
    for (int64_t start = from; start < to; start += kBatch) {
      std::vector<std::pair<Key, Value>> entries;
      for (int64_t i = start; i < std::min(to, start + kBatch); ++i)
        entries.emplace_back(i, Value(std::make_shared<BenchRecord>(recordText(i))));
      box.impl()->putAll(std::move(entries));
    }
  }

  testing::TempFolder folder_{"pelm-bench"};
  std::string home_ = folder_.path();
  std::shared_ptr<FileSystem> fileSystem_ = makePosixFileSystem();
  PelmImpl facade_;
  std::shared_ptr<PelmCipher> cipher_ = benchCipher();
};

void BM_BoxOpenReadAllClose(benchmark::State& state) {
  Files& files = Files::get();
  files.restore("plain", state.range(0));
  for (auto _ : state) {
    Box<BenchRecord> box = files.facade().openBox<BenchRecord>("work", files.cipher());
    size_t total = 0;
    for (const Value& value : box.impl()->values())
      total += value.object<BenchRecord>()->text.size();
    benchmark::DoNotOptimize(total);
    box.close();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BoxOpenAddOneClose(benchmark::State& state) {
  Files& files = Files::get();
  for (auto _ : state) {
    state.PauseTiming();
    files.restore("plain", state.range(0));
    state.ResumeTiming();
    Box<BenchRecord> box = files.facade().openBox<BenchRecord>("work", files.cipher());
    box.add(std::make_shared<BenchRecord>(recordText(-1)));
    box.close();
  }
}

void BM_BoxCompactAfterHalfReplaced(benchmark::State& state) {
  Files& files = Files::get();
  for (auto _ : state) {
    state.PauseTiming();
    files.restore("replaced", state.range(0));
    Box<BenchRecord> box = files.facade().openBox<BenchRecord>("work", files.cipher());
    state.ResumeTiming();
    box.compact();
    state.PauseTiming();
    box.close();
    state.ResumeTiming();
  }
}

void BM_SqliteOpenReadAllClose(benchmark::State& state) {
  std::string path = Files::get().sqlitePath(state.range(0));
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, value FROM records", -1, &select, nullptr);
    size_t total = 0;
    while (sqlite3_step(select) == SQLITE_ROW)
      total += static_cast<size_t>(sqlite3_column_bytes(select, 1));
    benchmark::DoNotOptimize(total);
    sqlite3_finalize(select);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SqliteOpenInsertOneClose(benchmark::State& state) {
  std::string path = Files::get().sqlitePath(state.range(0));
  std::vector<uint8_t> blob(200, 0x33);
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records (value) VALUES (?)", -1, &insert, nullptr);
    sqlite3_bind_blob(insert, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE)
      state.SkipWithError("insert failed");
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
}

// The floor under opening: the file read whole and every value deciphered,
// without checksums, decoding or the index.
void BM_FloorReadAndDecrypt(benchmark::State& state) {
  Files& files = Files::get();
  std::string path = files.pristine("plain", state.range(0));
  auto fileSystem = makePosixFileSystem();
  std::vector<uint8_t> plaintext(4096);
  for (auto _ : state) {
    std::vector<uint8_t> bytes = fileSystem->readWhole(path);
    size_t total = 0;
    for (size_t at = 0; at + 4 <= bytes.size();) {
      uint32_t length = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                        static_cast<uint32_t>(bytes[at + 3]) << 24;
      size_t value = at + 4 + 1 + 4;  // integer keys
      size_t valueLength = length - (4 + 1 + 4 + 4);
      if (plaintext.size() < valueLength)
        plaintext.resize(valueLength);
      total += files.cipher()->decrypt(bytes.data(), value, valueLength, plaintext.data());
      at += length;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define RECORD_COUNTS Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_BoxOpenReadAllClose)->RECORD_COUNTS;
BENCHMARK(BM_BoxOpenAddOneClose)->RECORD_COUNTS;
BENCHMARK(BM_BoxCompactAfterHalfReplaced)->RECORD_COUNTS;
BENCHMARK(BM_SqliteOpenReadAllClose)->RECORD_COUNTS;
BENCHMARK(BM_SqliteOpenInsertOneClose)->RECORD_COUNTS;
BENCHMARK(BM_FloorReadAndDecrypt)->RECORD_COUNTS;

}  // namespace
