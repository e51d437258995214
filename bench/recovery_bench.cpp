// Opening a box of 64 MiB of records (about 140 bytes a frame) with one flipped byte in 1 % of its
// frames, beside the same box undamaged. Every damaged frame is stepped over
// and every other record loads; the goal is about the time of a clean open.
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
  }

  testing::TempFolder folder{"pelm-recovery-bench"};
  PelmImpl facade;
  std::shared_ptr<PelmAesCipher> cipher = testing::makeCipher();
  size_t records = 0;
};

Boxes& boxes() {
  static Boxes instance;
  return instance;
}

void openBox(benchmark::State& state, const std::string& name) {
  Boxes& b = boxes();
  size_t loaded = 0;
  for (auto _ : state) {
    // The damaged box reports its recovery on standard output each time.
    std::ostringstream notices;
    std::streambuf* out = std::cout.rdbuf(notices.rdbuf());
    Box<testing::Note> box = b.facade.openBox<testing::Note>(name, b.cipher);
    std::cout.rdbuf(out);
    loaded = box.length();
    box.close();
  }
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

}  // namespace

int main(int argc, char** argv) {
  const bench::Timings timings = bench::runBenchmarks(argc, argv);
  bench::printRatios(
      timings, {{"open 64 MiB, 1 % of frames damaged / undamaged", "BM_OpenDamagedBox/iterations:4",
                 "BM_OpenCleanBox/iterations:4", 1.5}});
  return 0;
}
