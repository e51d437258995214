// Decoding maps that a file shapes against the hash of their keys, each
// beside a plain map of the same size: integer keys spaced by a power of two
// beyond any table's slot count or by the bucket count of a standard table,
// and maps nested as keys over one long list.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>

#include "binary_test_support.h"
#include "pelm/type_registry.h"
#include "side_by_side.h"

namespace {

using namespace pelm;

constexpr uint32_t kEntries = 100000;
// A generic list of 4 Mi nulls: a 4 MiB frame.
constexpr uint32_t kNulls = 4 << 20;

void decodeEach(benchmark::State& state, const testing::Bytes& bytes) {
  TypeRegistryImpl registry;
  for (auto _ : state) {
    BinaryReaderImpl reader(bytes, registry);
    Value value = reader.read();
    benchmark::DoNotOptimize(value);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The bucket count of a standard unordered map made ready for the keys: keys
// spaced by it share a bucket of a table of prime size under an unkeyed hash.
int64_t standardBucketCount() {
  std::unordered_map<int64_t, int64_t> table;
  table.reserve(kEntries);
  return static_cast<int64_t>(table.bucket_count());
}

// range(0): the spacing of the keys.
void IntKeyMap(benchmark::State& state) {
  decodeEach(state, testing::intKeyMap(kEntries, state.range(0)));
}
BENCHMARK(IntKeyMap)
    ->Arg(1)
    ->Arg(int64_t{1} << 32)
    ->Arg(standardBucketCount())
    ->Unit(benchmark::kMillisecond);

// range(0): how many maps are nested as keys over the list.
void NestedMapKeys(benchmark::State& state) {
  decodeEach(state, testing::nestedMapKeys(static_cast<int>(state.range(0)), kNulls));
}
BENCHMARK(NestedMapKeys)->Arg(1)->Arg(254)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  const bench::Timings timings = bench::runBenchmarks(argc, argv);
  bench::printRatios(timings,
                     {
                         {"100,000 integer keys: spaced by 2^32 / plain", "IntKeyMap/4294967296",
                          "IntKeyMap/1", 2.0},
                         {"100,000 integer keys: spaced by a std bucket count / plain",
                          "IntKeyMap/" + std::to_string(standardBucketCount()), "IntKeyMap/1", 2.0},
                         {"maps as keys over 4 Mi nulls: 254 deep / 1", "NestedMapKeys/254",
                          "NestedMapKeys/1", 2.0},
                     });
  return 0;
}
