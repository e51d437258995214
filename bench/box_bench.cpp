// Boxes of 1,000 / 10,000 / 100,000 records of the kind the registers keep:
// ten fields (an id, two stamps, seven Persian texts), 445 bytes a frame.
// Opening and reading every record into objects, adding one record as the
// databases do, compacting; beside them SQLite reading the same rows into the
// same objects and adding one row, and the floor: the file read and every
// value deciphered by OpenSSL's AES-NI code. The ratios come at the end.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

#include "bench_record.h"
#include "pelm/aes_cipher.h"
#include "pelm/file_system.h"
#include "pelm/pelm.h"
#include "pelm/pelm_object.h"
#include "side_by_side.h"
#include "temp_folder.h"

// Heap bytes in use and their high-water mark, counted while `enabled`:
// the memory benchmark turns it on, the timed ones leave it off.
namespace heap {
bool enabled = false;
int64_t inUse = 0;
int64_t peak = 0;

void* allocate(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p)
    throw std::bad_alloc();
  if (enabled) {
    inUse += static_cast<int64_t>(malloc_usable_size(p));
    peak = std::max(peak, inUse);
  }
  return p;
}

void release(void* p) {
  if (p && enabled)
    inUse -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace heap

void* operator new(size_t size) {
  return heap::allocate(size);
}
void* operator new[](size_t size) {
  return heap::allocate(size);
}
void operator delete(void* p) noexcept {
  heap::release(p);
}
void operator delete[](void* p) noexcept {
  heap::release(p);
}
void operator delete(void* p, size_t) noexcept {
  heap::release(p);
}
void operator delete[](void* p, size_t) noexcept {
  heap::release(p);
}

namespace {

using namespace pelm;
namespace fs = std::filesystem;

using bench::BenchRecord;
using bench::BenchRecordAdapter;
using bench::kTextFields;
using bench::makeRecord;

using Records = std::vector<std::shared_ptr<BenchRecord>>;

std::shared_ptr<PelmCipher> benchCipher() {
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(3 * i + 1);
  return std::make_shared<PelmAesCipher>(key);
}

void check(int status, int expected, const char* what) {
  if (status != expected)
    throw std::runtime_error(std::string("sqlite: ") + what);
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
    check(sqlite3_open(path.c_str(), &db), SQLITE_OK, "open");
    std::string create =
        "CREATE TABLE records (id INTEGER PRIMARY KEY, created_at TEXT, "
        "updated_at TEXT";
    for (int f = 0; f < kTextFields; ++f)
      create += ", text" + std::to_string(f) + " TEXT";
    check(sqlite3_exec(db, (create + ")").c_str(), nullptr, nullptr, nullptr), SQLITE_OK, "create");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, "begin");
    sqlite3_stmt* insert = prepareInsert(db);
    for (int64_t i = 0; i < n; ++i) {
      bindRecord(insert, *makeRecord(i));
      check(sqlite3_step(insert), SQLITE_DONE, "insert");
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK, "commit");
    sqlite3_close(db);
    return path;
  }

  // A fresh copy of the prepared database, as "work.sqlite".
  std::string restoreSqlite(int64_t n) {
    std::string work = home_ + "/work.sqlite";
    fs::copy_file(sqlitePath(n), work, fs::copy_options::overwrite_existing);
    fileSystem_->open(work, FileMode::writeAtEnd)->sync();
    return work;
  }

  static sqlite3_stmt* prepareInsert(sqlite3* db) {
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO records VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1,
                             &insert, nullptr),
          SQLITE_OK, "prepare insert");
    return insert;
  }

  static void bindText(sqlite3_stmt* statement, int column, const std::u16string& text) {
    sqlite3_bind_text16(statement, column, text.data(), static_cast<int>(2 * text.size()),
                        SQLITE_STATIC);
  }

  static void bindRecord(sqlite3_stmt* insert, const BenchRecord& record) {
    sqlite3_bind_int64(insert, 1, *record.id);
    bindText(insert, 2, record.createdAt);
    bindText(insert, 3, record.updatedAt);
    for (int f = 0; f < kTextFields; ++f)
      bindText(insert, 4 + f, record.texts[f]);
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
        entries.emplace_back(i, Value(makeRecord(i)));
      box.impl()->putAll(std::move(entries));
    }
  }

  testing::TempFolder folder_{"pelm-bench"};
  std::string home_ = folder_.path();
  std::shared_ptr<FileSystem> fileSystem_ = makePosixFileSystem();
  PelmImpl facade_;
  std::shared_ptr<PelmCipher> cipher_ = benchCipher();
};

Records readBox(Files& files) {
  Box<BenchRecord> box = files.facade().openBox<BenchRecord>("work", files.cipher());
  Records records = box.values();
  box.close();
  return records;
}

void BoxOpenReadAll(benchmark::State& state) {
  Files& files = Files::get();
  files.restore("plain", state.range(0));
  const auto fileBytes = static_cast<double>(fs::file_size(files.home() + "/work.pelm"));
  for (auto _ : state) {
    Records records = readBox(files);
    benchmark::DoNotOptimize(records.data());
  }
  state.counters["frame_bytes"] = fileBytes / static_cast<double>(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The heap an open box holds (its index and records) and the most the open
// took on the way, both as multiples of the file's size.
void BoxOpenMemory(benchmark::State& state) {
  Files& files = Files::get();
  files.restore("plain", state.range(0));
  const auto fileBytes = static_cast<double>(fs::file_size(files.home() + "/work.pelm"));
  double held = 0;
  double peak = 0;
  for (auto _ : state) {
    heap::enabled = true;
    heap::inUse = heap::peak = 0;
    Box<BenchRecord> box = files.facade().openBox<BenchRecord>("work", files.cipher());
    held = static_cast<double>(heap::inUse);
    peak = static_cast<double>(heap::peak);
    heap::enabled = false;
    box.close();
  }
  state.counters["held_per_file"] = held / fileBytes;
  state.counters["peak_per_file"] = peak / fileBytes;
}

void SqliteReadAll(benchmark::State& state) {
  std::string path = Files::get().sqlitePath(state.range(0));
  auto text = [](sqlite3_stmt* select, int column) {
    const auto* units = static_cast<const char16_t*>(sqlite3_column_text16(select, column));
    return std::u16string(units, static_cast<size_t>(sqlite3_column_bytes16(select, column)) / 2);
  };
  for (auto _ : state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), SQLITE_OK, "open");
    sqlite3_stmt* select = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT * FROM records", -1, &select, nullptr), SQLITE_OK,
          "prepare select");
    Records records;
    while (sqlite3_step(select) == SQLITE_ROW) {
      auto record = std::make_shared<BenchRecord>();
      record->id = sqlite3_column_int64(select, 0);
      record->createdAt = text(select, 1);
      record->updatedAt = text(select, 2);
      for (int f = 0; f < kTextFields; ++f)
        record->texts[f] = text(select, 3 + f);
      records.push_back(std::move(record));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    benchmark::DoNotOptimize(records.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor under opening: the file read whole and every value deciphered by
// OpenSSL (AES-NI), without checksums, decoding, objects or the index.
void FloorReadAndDecrypt(benchmark::State& state) {
  Files& files = Files::get();
  std::string path = files.pristine("plain", state.range(0));
  auto fileSystem = makePosixFileSystem();
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(3 * i + 1);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), nullptr);
  std::vector<uint8_t> plaintext(4096);
  for (auto _ : state) {
    std::vector<uint8_t> bytes = fileSystem->readWhole(path);
    size_t total = 0;
    for (size_t at = 0; at + 4 <= bytes.size();) {
      uint32_t length = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                        static_cast<uint32_t>(bytes[at + 3]) << 24;
      const size_t value = at + 4 + 1 + 4;  // integer keys
      const int valueLength = static_cast<int>(length - (4 + 1 + 4 + 4));
      int written = 0;
      int last = 0;
      EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, bytes.data() + value);
      EVP_DecryptUpdate(ctx, plaintext.data(), &written, bytes.data() + value + 16,
                        valueLength - 16);
      EVP_DecryptFinal_ex(ctx, plaintext.data() + written, &last);
      total += static_cast<size_t>(written + last);
      at += length;
    }
    benchmark::DoNotOptimize(total);
  }
  EVP_CIPHER_CTX_free(ctx);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One add as the databases do it: a cipher made from the key, the box
// opened and loaded, the greatest id found, the record appended (and flushed
// to disk), the box closed.
void BoxAddOneAsDatabase(benchmark::State& state) {
  Files& files = Files::get();
  std::array<uint8_t, 32> key{};
  for (size_t i = 0; i < key.size(); ++i)
    key[i] = static_cast<uint8_t>(3 * i + 1);
  for (auto _ : state) {
    state.PauseTiming();
    files.restore("plain", state.range(0));
    auto record = makeRecord(-1);
    state.ResumeTiming();
    Box<BenchRecord> box =
        files.facade().openBox<BenchRecord>("work", std::make_shared<PelmAesCipher>(key));
    int64_t last = 0;
    for (const auto& stored : box.values())
      last = std::max(last, stored->id.value_or(0));
    record->id = last + 1;
    box.add(record);
    box.close();
  }
}

void SqliteAddOne(benchmark::State& state) {
  Files& files = Files::get();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string path = files.restoreSqlite(state.range(0));
    auto record = makeRecord(state.range(0));
    state.ResumeTiming();
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), SQLITE_OK, "open");
    sqlite3_stmt* insert = Files::prepareInsert(db);
    Files::bindRecord(insert, *record);
    check(sqlite3_step(insert), SQLITE_DONE, "insert");
    sqlite3_finalize(insert);
    sqlite3_close(db);
  }
}

void BoxCompactAfterHalfReplaced(benchmark::State& state) {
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

// At least two seconds a run: a single pass over 100,000 records is too noisy
// to compare.
#define RECORD_COUNTS \
  Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0)
BENCHMARK(BoxOpenReadAll)->RECORD_COUNTS;
BENCHMARK(SqliteReadAll)->RECORD_COUNTS;
BENCHMARK(FloorReadAndDecrypt)->RECORD_COUNTS;
BENCHMARK(BoxAddOneAsDatabase)->RECORD_COUNTS;
BENCHMARK(SqliteAddOne)->RECORD_COUNTS;
BENCHMARK(BoxCompactAfterHalfReplaced)->RECORD_COUNTS;
BENCHMARK(BoxOpenMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const bench::Timings timings = bench::runBenchmarks(argc, argv);
  std::vector<bench::Ratio> ratios;
  for (const char* n : {"1000", "10000", "100000"}) {
    const std::string size = std::string("/") + n;
    ratios.push_back({std::string("open + read all ") + n + ": store / SQLite into objects",
                      "BoxOpenReadAll" + size, "SqliteReadAll" + size, 1.0});
  }
  for (const char* n : {"10000", "100000"}) {
    const std::string size = std::string("/") + n;
    ratios.push_back({std::string("open + read all ") + n + ": store / floor (AES-NI read)",
                      "BoxOpenReadAll" + size, "FloorReadAndDecrypt" + size, 0});
  }
  ratios.push_back({"add one, 10000 stored: store / SQLite", "BoxAddOneAsDatabase/10000",
                    "SqliteAddOne/10000", 0});
  bench::printRatios(timings, ratios);
  return 0;
}
