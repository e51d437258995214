// Opening a register's list of 10,000 records (load, table, first paint) and
// sorting it by a Persian column, beside the store's own open-and-read of the
// same box.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "database/abstract/custom_database.h"
#include "database/city_database.h"
#include "database/custom_secure_storage.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pelm/pelm.h"
#include "platform/assets.h"
#include "platform/service_locator.h"
#include "side_by_side.h"
#include "startup.h"
#include "utils.h"

namespace {

// The number of cities written to the box, also counted as the items handled per iteration.
constexpr int kRecords = 10000;

// A throwaway folder beside a pretend executable, holding one city box.
class CityFolder {
 public:
  // dir_ exists before this body runs, so setting the app path first makes the database set-up and
  // the singletons use the temporary folder. The cached password must be set before
  // cachedValueBytes is read for the cipher.
  CityFolder() {
    Utils::setAppPathForTesting(QDir::toNativeSeparators(dir_.path()));
    initPelmDatabase(pelm::Pelm());
    setupSingletons(ServiceLocator::instance());
    auto storage = ServiceLocator::instance().get<CustomSecureStorage>();
    storage->setCachedPasswordForTesting(QStringLiteral("Abcdefgh1"));
    auto cities = ServiceLocator::instance().get<CityDatabase>();
    const std::string name = cities->boxName().toStdString();

    static const QString letters = QStringLiteral("آابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی");
    std::vector<std::pair<pelm::Key, pelm::Value>> entries;
    for (int i = 0; i < kRecords; ++i) {
      auto city = std::make_shared<City>();
      city->id = i + 1;
      // Two leading letters are picked by i*7 and i*13 modulo the letter count, so name order
      // differs from id order. For i = 0 both picks are the first letter, followed by "شهر 0".
      city->name = QString(letters[(i * 7) % letters.size()]) + letters[(i * 13) % letters.size()] +
                   QStringLiteral("شهر ") + QString::number(i);
      // The seconds are i mod 60, padded to two digits: i = 65 gives "10:00:05".
      city->createdAt = QStringLiteral("1403-01-01 10:00:%1").arg(i % 60, 2, 10, QChar('0'));
      // The key is i, while the city's id is i + 1.
      entries.emplace_back(int64_t{i}, pelm::Value(city));
    }
    auto box =
        pelm::Pelm().openBox<City>(name, database_detail::cipherFor(*storage->cachedValueBytes()));
    // All records are written in one putAll. Closing the box then leaves the data in the file for
    // the benchmarks to open.
    box.impl()->putAll(std::move(entries));
    box.close();
  }

 private:
  QTemporaryDir dir_;
};

CityFolder& folder() {
  // Built once, at the first benchmark that needs it, and shared by all three benchmarks.
  static CityFolder instance;
  return instance;
}

void StoreOpenReadAllClose(benchmark::State& state) {
  folder();
  auto cities = ServiceLocator::instance().get<CityDatabase>();
  for (auto _ : state) {
    auto items = cities->getAll();
    benchmark::DoNotOptimize(items.data());
    // Freeing the records is no part of reading them.
    state.PauseTiming();
    items.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(StoreOpenReadAllClose)->Unit(benchmark::kMillisecond);

void ListOpenToFirstPaint(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    // grab() renders the resized page, so the timing runs from construction through the first
    // paint.
    auto page = std::make_unique<CitiesPage>();
    page->resize(1200, 700);
    QPixmap frame = page->grab();
    benchmark::DoNotOptimize(frame.cacheKey());
    // The page shows its records before it goes: its teardown is no part of the first paint.
    state.PauseTiming();
    page.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ListOpenToFirstPaint)->Unit(benchmark::kMillisecond);

void ListSortByPersianName(benchmark::State& state) {
  folder();
  // The page is built once, outside the timed loop, so only the sorting is measured.
  CitiesPage page;
  page.resize(1200, 700);
  bool ascending = true;
  for (auto _ : state) {
    page.cubit().onSort(1, ascending);  // the name column, after the id
    // Sorting flips direction each time, so no call asks for the order that is already shown.
    ascending = !ascending;
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(ListSortByPersianName)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is created, so the widgets render without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initAssets();
  const bench::Timings timings = bench::runBenchmarks(argc, argv);
  bench::printRatios(timings, {{"first paint of 10000 / the store's open + read",
                                "ListOpenToFirstPaint", "StoreOpenReadAllClose", 1.15},
                               {"Persian sort of 10000 / the store's open + read",
                                "ListSortByPersianName", "StoreOpenReadAllClose", 0}});
  // Releases the singletons while the QApplication still exists; app is destroyed only at the
  // return.
  ServiceLocator::instance().reset();
  return 0;
}
