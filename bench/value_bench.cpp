// Writing and reading one record-sized value: a map of twelve fields as the
// record adapters store them.
#include <benchmark/benchmark.h>

#include <limits>
#include <string>
#include <vector>

#include "binary/binary_reader_impl.h"
#include "binary/binary_writer_impl.h"
#include "pelm/builtin_adapters.h"
#include "pelm/type_registry.h"

namespace {

using namespace pelm;

// Mixes small integers, a price beyond the 32-bit range, Latin and Persian texts and a DateTime,
// so one value crosses several tags, including an adapter-written date-time.
Value recordLikeValue() {
  Map record;
  record.set(Value(u"id"), Value(1042));
  record.set(Value(u"createdAt"), Value(u"2024-06-11 10:42:13.512304"));
  record.set(Value(u"updatedAt"), Value(u"2024-06-12 08:01:55.000117"));
  record.set(Value(u"title"), Value(u"قرارداد احداث ساختمان اداری شهرستان"));
  record.set(Value(u"contractor"), Value(u"شرکت عمران و آبادانی پارس"));
  record.set(Value(u"number"), Value(u"۱۴۰۲/۱۲۳۴۵"));
  record.set(Value(u"date"), Value(u"1402/7/15"));
  record.set(Value(u"price"), Value(int64_t{125'000'000'000}));
  record.set(Value(u"prepaymentPercent"), Value(25));
  record.set(Value(u"year"), Value(1402));
  record.set(Value(u"description"),
             Value(u"تمدید مدت قرارداد به مدت شش ماه با موافقت کارفرما و دستگاه نظارت"));
  record.set(Value(u"signedAt"), Value(DateTime{1'697'360'400'000'000, false}));
  return Value(std::move(record));
}

// The registry needs the built-in adapters because the record's DateTime is written and read
// through one of them.
struct Fixture {
  Fixture() { registerBuiltinAdapters(registry); }
  TypeRegistryImpl registry;
  Value value = recordLikeValue();
};

// The writer is rebuilt in each iteration, so its construction and a fresh buffer are timed with
// every write.
void BM_WriteRecordValue(benchmark::State& state) {
  Fixture fixture;
  size_t bytes = 0;
  for (auto _ : state) {
    BinaryWriterImpl writer(fixture.registry);
    writer.write(fixture.value);
    // Every iteration encodes the same value, so the size kept from the last one is the size of
    // each.
    bytes = writer.toBytes().size();
    benchmark::DoNotOptimize(writer.toBytes().data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // Throughput is iterations times the encoded size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteRecordValue);

void BM_ReadRecordValue(benchmark::State& state) {
  Fixture fixture;
  // Encoding happens once before the timed loop, so only decoding is measured.
  BinaryWriterImpl writer(fixture.registry);
  writer.write(fixture.value);
  const std::vector<uint8_t> bytes(writer.toBytes().begin(), writer.toBytes().end());
  for (auto _ : state) {
    // A new reader per iteration starts again at the first byte.
    BinaryReaderImpl reader(bytes, fixture.registry);
    Value value = reader.read();
    benchmark::DoNotOptimize(value);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadRecordValue);

// A map of keys that never compare equal (NaN) beside one of distinct texts:
// both grow linearly with the entry count.
std::vector<uint8_t> encodedMap(int64_t entries, bool nanKeys) {
  // A bare registry suffices: the map holds only numbers and texts, which need no adapter.
  TypeRegistryImpl registry;
  Map map;
  map.reserve(static_cast<size_t>(entries));
  for (int64_t i = 0; i < entries; ++i) {
    const std::string number = std::to_string(i);
    map.set(nanKeys ? Value(std::numeric_limits<double>::quiet_NaN())
                    : Value(std::u16string(number.begin(), number.end())),
            Value(i));
  }
  BinaryWriterImpl writer(registry);
  writer.write(Value(std::move(map)));
  return {writer.toBytes().begin(), writer.toBytes().end()};
}

void BM_ReadMapOfManyKeys(benchmark::State& state) {
  TypeRegistryImpl registry;
  // The second argument picks the key kind: 0 for text keys, 1 for NaN keys.
  const bool nanKeys = state.range(1) != 0;
  const std::vector<uint8_t> bytes = encodedMap(state.range(0), nanKeys);
  for (auto _ : state) {
    BinaryReaderImpl reader(bytes, registry);
    Value value = reader.read();
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(nanKeys ? "NaN keys" : "text keys");
  // Items are map entries: 100000 entries over 50 iterations count 5,000,000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Four runs, 10000 and 100000 entries each with text and NaN keys, named like
// "BM_ReadMapOfManyKeys/10000/1".
BENCHMARK(BM_ReadMapOfManyKeys)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
// The library's own main runs what the command line selects with its default console reporter.
BENCHMARK_MAIN();
