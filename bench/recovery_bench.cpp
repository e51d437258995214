// Opening a box of 64 MiB of records (about 240 bytes a frame) with one flipped byte in 1 % of its
// frames, beside the same box undamaged. Every damaged frame is stepped over
// and every other record loads; the goal is about the time of a clean open.
// Then a box of a small record and one of 32 MiB, torn as a crash leaves it:
// after the large record, or inside it; each beside the same box whole.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "frame_file.h"
#include "note_record.h"
#include "pelm/pelm.h"
#include "side_by_side.h"
#include "temp_folder.h"

namespace {

using namespace pelm;

constexpr size_t kBoxSize = size_t{64} << 20;

// The two box files, written once: records of about 240 bytes a frame.
struct Boxes {
  Boxes() {
    facade.registerAdapter(std::make_shared<testing::NoteAdapter>());
    facade.init(folder.path());
    testing::FrameFile file = testing::fileOfFrames(
        kBoxSize,
        [](size_t i) {
          return Frame::valueFrame(Key{static_cast<int64_t>(i)},
                                   Value(std::make_shared<testing::Note>(
                                       testing::noteText(static_cast<int64_t>(i), 80))));
        },
        *cipher, facade);
    testing::writeBytes(folder.file("clean.pelm"), file.bytes);
    const std::vector<uint8_t> clean = file.bytes;
    const std::vector<size_t> damaged =
        testing::flipOneByteInFrames(file, file.starts.size() / 100);
    // Damage in the last frame would be a torn tail, cut at the first open.
    if (!damaged.empty() && damaged.back() + 1 == file.starts.size())
      std::copy(clean.begin() + static_cast<std::ptrdiff_t>(file.starts.back()), clean.end(),
                file.bytes.begin() + static_cast<std::ptrdiff_t>(file.starts.back()));
    testing::writeBytes(folder.file("damaged.pelm"), file.bytes);
    records = file.starts.size();

    const auto addNote = [&](const std::u16string& text) {
      Box<testing::Note> box = facade.openBox<testing::Note>("large", cipher);
      box.add(std::make_shared<testing::Note>(text));
      box.close();
    };
    addNote(u"small");
    const size_t smallFrame = std::filesystem::file_size(folder.file("large.pelm"));
    addNote(std::u16string(32 << 20, u'k'));
    largeWhole = testing::readBytes(folder.file("large.pelm"));
    withTornTail = largeWhole;
    withTornTail.insert(withTornTail.end(), largeWhole.begin(), largeWhole.begin() + 20);
    cutAtNinetyPercent.assign(
        largeWhole.begin(),
        largeWhole.begin() +
            static_cast<std::ptrdiff_t>(smallFrame + (largeWhole.size() - smallFrame) * 9 / 10));
  }

  testing::TempFolder folder{"pelm-recovery-bench"};
  PelmImpl facade;
  std::shared_ptr<PelmAesCipher> cipher = testing::makeCipher();
  size_t records = 0;
  std::vector<uint8_t> largeWhole;
  std::vector<uint8_t> withTornTail;
  std::vector<uint8_t> cutAtNinetyPercent;
};

Boxes& boxes() {
  static Boxes instance;
  return instance;
}

// Opens the box and closes it again; gives the records it held. A damaged
// box reports its recovery on standard output each time.
size_t openAndClose(Boxes& b, const std::string& name) {
  std::ostringstream notices;
  std::streambuf* out = std::cout.rdbuf(notices.rdbuf());
  Box<testing::Note> box = b.facade.openBox<testing::Note>(name, b.cipher);
  std::cout.rdbuf(out);
  const size_t loaded = box.length();
  box.close();
  return loaded;
}

void openBox(benchmark::State& state, const std::string& name) {
  Boxes& b = boxes();
  size_t loaded = 0;
  for (auto _ : state)
    loaded = openAndClose(b, name);
  state.counters["records"] = static_cast<double>(loaded);
  state.counters["of"] = static_cast<double>(b.records);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBoxSize));
}

void BM_OpenCleanBox(benchmark::State& state) {
  openBox(state, "clean");
}
BENCHMARK(BM_OpenCleanBox)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_OpenDamagedBox(benchmark::State& state) {
  openBox(state, "damaged");
}
BENCHMARK(BM_OpenDamagedBox)->Unit(benchmark::kMillisecond)->Iterations(4);

// Each open cuts the torn tail: the file is written again, untimed, first.
void openLargeRecordBox(benchmark::State& state, const std::vector<uint8_t>& image) {
  Boxes& b = boxes();
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    testing::writeBytes(b.folder.file("large.pelm"), image);
    state.ResumeTiming();
    loaded = openAndClose(b, "large");
  }
  state.counters["records"] = static_cast<double>(loaded);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void BM_OpenLargeRecordBox(benchmark::State& state) {
  openLargeRecordBox(state, boxes().largeWhole);
}
BENCHMARK(BM_OpenLargeRecordBox)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_OpenLargeRecordBoxWithTornTail(benchmark::State& state) {
  openLargeRecordBox(state, boxes().withTornTail);
}
BENCHMARK(BM_OpenLargeRecordBoxWithTornTail)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_OpenLargeRecordCutAtNinetyPercent(benchmark::State& state) {
  openLargeRecordBox(state, boxes().cutAtNinetyPercent);
}
BENCHMARK(BM_OpenLargeRecordCutAtNinetyPercent)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
  const bench::Timings timings = bench::runBenchmarks(argc, argv);
  bench::printRatios(
      timings, {{"open 64 MiB, 1 % of frames damaged / undamaged", "BM_OpenDamagedBox/iterations:4",
                 "BM_OpenCleanBox/iterations:4", 1.5},
                {"open a 32 MiB record and a 20-byte torn tail / whole",
                 "BM_OpenLargeRecordBoxWithTornTail/iterations:8",
                 "BM_OpenLargeRecordBox/iterations:8", 3.0},
                {"open a 32 MiB record cut at 90 % / whole",
                 "BM_OpenLargeRecordCutAtNinetyPercent/iterations:8",
                 "BM_OpenLargeRecordBox/iterations:8", 3.0}});
  return 0;
}
