// What damage costs an open, each case beside the open of a box that holds
// the same bytes undamaged:
// - a box of 64 MiB of records (about 240 bytes a frame) with one flipped byte
//   in 1 % of its frames: every damaged frame is stepped over and every other
//   record loads, in about the time of a clean open;
// - a small record and one of 32 or 64 MiB, torn as a crash leaves it: 20
//   bytes of a next frame or 3 stray bytes after the large record, or the
//   large record cut at 90 %;
// - a good frame, 64 MiB of junk (0xff, random or zero bytes) and a good
//   frame, beside a box of the same size of a register's records (about 445
//   bytes a frame): the resync passes the junk for far less than decoding;
// - 16 MiB of a register's records with every other frame damaged.
// The goals hold for the median of each run's iterations.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <span>
#include <sstream>

#include "bench_record.h"
#include "frame_file.h"
#include "note_record.h"
#include "pelm/pelm.h"
#include "side_by_side.h"
#include "temp_folder.h"

namespace {

using namespace pelm;
using bench::BenchRecord;

constexpr size_t kMiB = size_t{1} << 20;
constexpr size_t kBoxSize = 64 * kMiB;
constexpr size_t kJunkSize = 64 * kMiB;
constexpr size_t kEveryOtherDamagedSize = 16 * kMiB;

// A box of a small record and a large one, whole and torn in the ways a crash
// leaves it.
struct LargeRecordImages {
  std::vector<uint8_t> whole;
  std::vector<uint8_t> withTornTail;    // 20 bytes of the next frame after it
  std::vector<uint8_t> withStrayBytes;  // 3 bytes after it
  std::vector<uint8_t> cutAtNinetyPercent;
};

LargeRecordImages largeRecordImages(PelmImpl& facade, const testing::TempFolder& folder,
                                    const std::shared_ptr<PelmAesCipher>& cipher,
                                    size_t textLength) {
  const std::string name = "making-large";
  const auto addNote = [&](const std::u16string& text) {
    Box<testing::Note> box = facade.openBox<testing::Note>(name, cipher);
    box.add(std::make_shared<testing::Note>(text));
    box.close();
  };
  addNote(u"small");
  const size_t smallFrame = std::filesystem::file_size(folder.file(name + ".pelm"));
  addNote(std::u16string(textLength, u'k'));
  LargeRecordImages images;
  images.whole = testing::readBytes(folder.file(name + ".pelm"));
  std::filesystem::remove(folder.file(name + ".pelm"));
  const auto wholeAnd = [&](std::span<const uint8_t> tail) {
    std::vector<uint8_t> image = images.whole;
    image.insert(image.end(), tail.begin(), tail.end());
    return image;
  };
  images.withTornTail = wholeAnd(std::span(images.whole).first(20));
  images.withStrayBytes = wholeAnd(std::array<uint8_t, 3>{0x5a, 0xc3, 0x07});
  images.cutAtNinetyPercent.assign(
      images.whole.begin(),
      images.whole.begin() +
          static_cast<std::ptrdiff_t>(smallFrame + (images.whole.size() - smallFrame) * 9 / 10));
  return images;
}

enum class Junk { ones, random, zeros };

std::vector<uint8_t> junk(Junk kind, size_t size) {
  std::vector<uint8_t> bytes(size, kind == Junk::ones ? 0xff : 0x00);
  if (kind == Junk::random) {
    std::mt19937_64 random(11);
    for (size_t at = 0; at + 8 <= size; at += 8) {
      const uint64_t word = random();
      std::memcpy(bytes.data() + at, &word, sizeof word);
    }
  }
  return bytes;
}

// Every file, written once. The notes and a register's records have type
// ids of their own in two stores over two folders.
struct Boxes {
  Boxes() {
    notes.registerAdapter(std::make_shared<testing::NoteAdapter>());
    notes.init(notesFolder.path());
    records.registerAdapter(std::make_shared<bench::BenchRecordAdapter>());
    records.init(recordsFolder.path());

    testing::FrameFile file = testing::fileOfFrames(
        kBoxSize,
        [](size_t i) {
          return Frame::valueFrame(Key{static_cast<int64_t>(i)},
                                   Value(std::make_shared<testing::Note>(
                                       testing::noteText(static_cast<int64_t>(i), 80))));
        },
        *cipher, notes);
    testing::writeBytes(notesFolder.file("clean.pelm"), file.bytes);
    const std::vector<uint8_t> clean = file.bytes;
    const std::vector<size_t> damaged =
        testing::flipOneByteInFrames(file, file.starts.size() / 100);
    // Damage in the last frame would be a torn tail, cut at the first open.
    if (!damaged.empty() && damaged.back() + 1 == file.starts.size())
      std::copy(clean.begin() + static_cast<std::ptrdiff_t>(file.starts.back()), clean.end(),
                file.bytes.begin() + static_cast<std::ptrdiff_t>(file.starts.back()));
    testing::writeBytes(notesFolder.file("damaged.pelm"), file.bytes);
    noteRecords = file.starts.size();

    large32 = largeRecordImages(notes, notesFolder, cipher, 32 * kMiB);
    large64 = largeRecordImages(notes, notesFolder, cipher, 64 * kMiB);

    const testing::FrameFile sized = recordFrames(2 * kFrameGuess + kJunkSize);
    sameSizeAsJunk = sized.bytes;
    const std::span<const uint8_t> first(sized.bytes.data(), sized.frameEnd(0));
    const std::span<const uint8_t> second(sized.bytes.data() + sized.starts[1],
                                          sized.frameEnd(1) - sized.starts[1]);
    for (Junk kind : {Junk::ones, Junk::random, Junk::zeros}) {
      std::vector<uint8_t>& image = junkBetweenFrames[static_cast<size_t>(kind)];
      const std::vector<uint8_t> stretch = junk(kind, kJunkSize);
      image.assign(first.begin(), first.end());
      image.insert(image.end(), stretch.begin(), stretch.end());
      image.insert(image.end(), second.begin(), second.end());
    }

    testing::FrameFile everyOther = recordFrames(kEveryOtherDamagedSize);
    cleanOfEveryOther = everyOther.bytes;
    std::mt19937 random(5);
    // The last frame stays whole: damage there would be a torn tail.
    for (size_t frame = 1; frame + 1 < everyOther.starts.size(); frame += 2) {
      const size_t length = everyOther.frameEnd(frame) - everyOther.starts[frame];
      everyOther.bytes[everyOther.starts[frame] + random() % length] ^=
          static_cast<uint8_t>(1 + random() % 255);
    }
    everyOtherDamaged = everyOther.bytes;
  }

  testing::FrameFile recordFrames(size_t size) {
    return testing::fileOfFrames(
        size,
        [](size_t i) {
          return Frame::valueFrame(Key{static_cast<int64_t>(i)},
                                   Value(bench::makeRecord(static_cast<int64_t>(i))));
        },
        *cipher, records);
  }

  // About one frame of a register's record, so that the box beside the junk
  // holds as many bytes as the junk and its two frames.
  static constexpr size_t kFrameGuess = 445;

  testing::TempFolder notesFolder{"pelm-recovery-bench-notes"};
  testing::TempFolder recordsFolder{"pelm-recovery-bench-records"};
  PelmImpl notes;
  PelmImpl records;
  std::shared_ptr<PelmAesCipher> cipher = testing::makeCipher();
  size_t noteRecords = 0;
  LargeRecordImages large32;
  LargeRecordImages large64;
  std::vector<uint8_t> sameSizeAsJunk;
  std::array<std::vector<uint8_t>, 3> junkBetweenFrames;
  std::vector<uint8_t> cleanOfEveryOther;
  std::vector<uint8_t> everyOtherDamaged;
};

Boxes& boxes() {
  static Boxes instance;
  return instance;
}

// Opens the box and closes it again; gives the records it held. A damaged
// box reports its recovery on standard output each time.
template <typename E>
size_t openAndClose(PelmImpl& facade, const std::shared_ptr<PelmAesCipher>& cipher,
                    const std::string& name) {
  std::ostringstream notices;
  std::streambuf* out = std::cout.rdbuf(notices.rdbuf());
  Box<E> box = facade.openBox<E>(name, cipher);
  std::cout.rdbuf(out);
  const size_t loaded = box.length();
  box.close();
  return loaded;
}

void openNoteBox(benchmark::State& state, const std::string& name) {
  Boxes& b = boxes();
  bench::IterationTimes times;
  size_t loaded = 0;
  for (auto _ : state) {
    times.start();
    loaded = openAndClose<testing::Note>(b.notes, b.cipher, name);
    times.stop();
  }
  times.report(state);
  state.counters["records"] = static_cast<double>(loaded);
  state.counters["of"] = static_cast<double>(b.noteRecords);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBoxSize));
}

// An open may cut a torn tail: the file is written again, untimed, before each.
template <typename E>
void openImage(benchmark::State& state, PelmImpl& facade, const std::string& folder,
               const std::vector<uint8_t>& image) {
  Boxes& b = boxes();
  bench::IterationTimes times;
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testing::writeBytes(folder + "/image.pelm", image);
    state.ResumeTiming();
    times.start();
    loaded = openAndClose<E>(facade, b.cipher, "image");
    times.stop();
  }
  times.report(state);
  state.counters["records"] = static_cast<double>(loaded);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void openNoteImage(benchmark::State& state, const std::vector<uint8_t>& image) {
  openImage<testing::Note>(state, boxes().notes, boxes().notesFolder.path(), image);
}

void openRecordImage(benchmark::State& state, const std::vector<uint8_t>& image) {
  openImage<BenchRecord>(state, boxes().records, boxes().recordsFolder.path(), image);
}

const LargeRecordImages& largeRecord(int mebibytes) {
  return mebibytes == 32 ? boxes().large32 : boxes().large64;
}

void BM_OpenCleanBox(benchmark::State& state) {
  openNoteBox(state, "clean");
}
BENCHMARK(BM_OpenCleanBox)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_OpenDamagedBox(benchmark::State& state) {
  openNoteBox(state, "damaged");
}
BENCHMARK(BM_OpenDamagedBox)->Unit(benchmark::kMillisecond)->Iterations(4);

// A box of a large record, whole or torn in one of the ways a crash leaves it.
using LargeRecordImage = std::vector<uint8_t> LargeRecordImages::*;

void openLargeRecord(benchmark::State& state, int mebibytes, LargeRecordImage image) {
  openNoteImage(state, largeRecord(mebibytes).*image);
}

void BM_OpenRecordsOfJunkSize(benchmark::State& state) {
  openRecordImage(state, boxes().sameSizeAsJunk);
}
BENCHMARK(BM_OpenRecordsOfJunkSize)->Unit(benchmark::kMillisecond)->Iterations(5);

void openJunkBetweenFrames(benchmark::State& state, Junk kind) {
  openRecordImage(state, boxes().junkBetweenFrames[static_cast<size_t>(kind)]);
}

const std::array<std::pair<const char*, LargeRecordImage>, 4> kLargeRecordCases = {{
    {"BM_OpenLargeRecordBox", &LargeRecordImages::whole},
    {"BM_OpenLargeRecordBoxWithTornTail", &LargeRecordImages::withTornTail},
    {"BM_OpenLargeRecordBoxWithStrayBytes", &LargeRecordImages::withStrayBytes},
    {"BM_OpenLargeRecordCutAtNinetyPercent", &LargeRecordImages::cutAtNinetyPercent},
}};
const std::array<std::pair<const char*, Junk>, 3> kJunkCases = {{
    {"ones", Junk::ones},
    {"random", Junk::random},
    {"zeros", Junk::zeros},
}};

// Named "<case>/32MiB" and "BM_OpenJunkBetweenFrames/<bytes>".
void registerCases() {
  for (const auto& [name, image] : kLargeRecordCases)
    for (int mebibytes : {32, 64})
      benchmark::RegisterBenchmark(
          (std::string(name) + "/" + std::to_string(mebibytes) + "MiB").c_str(), openLargeRecord,
          mebibytes, image)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(8);
  for (const auto& [name, kind] : kJunkCases)
    benchmark::RegisterBenchmark((std::string("BM_OpenJunkBetweenFrames/") + name).c_str(),
                                 openJunkBetweenFrames, kind)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
}

void BM_OpenRecordsClean(benchmark::State& state) {
  openRecordImage(state, boxes().cleanOfEveryOther);
}
BENCHMARK(BM_OpenRecordsClean)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_OpenRecordsEveryOtherDamaged(benchmark::State& state) {
  openRecordImage(state, boxes().everyOtherDamaged);
}
BENCHMARK(BM_OpenRecordsEveryOtherDamaged)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
  registerCases();
  const bench::Timings timings = bench::runBenchmarks(argc, argv);
  std::vector<bench::Ratio> ratios = {{"open 64 MiB, 1 % of frames damaged / undamaged",
                                       "BM_OpenDamagedBox/iterations:4",
                                       "BM_OpenCleanBox/iterations:4", 1.5}};
  for (const char* size : {"32MiB", "64MiB"}) {
    const std::string whole = std::string("BM_OpenLargeRecordBox/") + size + "/iterations:8";
    const auto torn = [&](const char* how, const char* benchmark) {
      ratios.push_back({std::string("open a ") + size + " record " + how + " / whole",
                        std::string(benchmark) + "/" + size + "/iterations:8", whole, 2.0});
    };
    torn("and a 20-byte torn tail", "BM_OpenLargeRecordBoxWithTornTail");
    torn("and 3 stray bytes", "BM_OpenLargeRecordBoxWithStrayBytes");
    torn("cut at 90 %", "BM_OpenLargeRecordCutAtNinetyPercent");
  }
  for (const auto& [kind, bytes] :
       {std::pair{"ones", "0xff"}, {"random", "random"}, {"zeros", "zero"}})
    ratios.push_back({std::string("open 64 MiB of ") + bytes + " bytes between frames / of records",
                      std::string("BM_OpenJunkBetweenFrames/") + kind + "/iterations:5",
                      "BM_OpenRecordsOfJunkSize/iterations:5", 0.25});
  ratios.push_back({"open 16 MiB of records, every other damaged / undamaged",
                    "BM_OpenRecordsEveryOtherDamaged/iterations:8",
                    "BM_OpenRecordsClean/iterations:8", 0});
  bench::printRatios(timings, ratios);
  return 0;
}
