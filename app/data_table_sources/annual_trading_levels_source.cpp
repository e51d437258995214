/*
 * Builds the trading levels' list columns: id, year, level and price. Year and price sort by value
 * when their text parses as an integer. The level sorts with a missing value read as "null". The
 * year cell shows "null" when missing, while the price cell shows nothing.
 */
#include "data_table_sources/annual_trading_levels_source.h"

#include "r.h"

namespace {

using C = Columns<AnnualTradingLevel>;
using Field = Text AnnualTradingLevel::*;

// A year or a price: a plain number sorts by value ("999" before "1000"); any
// other text sorts as stored.
SourceColumn<AnnualTradingLevel> numberText(ColumnHead head, Field field, bool nullCell) {
  return {std::move(head),
          [field, nullCell](const AnnualTradingLevel& item) {
            const Text& value = item.*field;
            return value ? *value : (nullCell ? QStringLiteral("null") : QString());
          },
          [field](const AnnualTradingLevel& item) -> SortKey {
            const Text& value = item.*field;
            if (!value) {
              return {};
            }
            bool ok = false;
            // Blanks around the number are dropped for the key only, so " 42" sorts as 42 while
            // its cell still shows " 42".
            const qint64 number = value->trimmed().toLongLong(&ok, 10);
            if (ok) {
              return number;
            }
            // Text that does not parse becomes a text key, and natural order puts every text after
            // every number.
            return *value;
          }};
}

// The trading level sorts by its text form, which reads "null" when missing.
SourceColumn<AnnualTradingLevel> tradingLevel(ColumnHead head) {
  SourceColumn<AnnualTradingLevel> column =
      C::text(std::move(head), &AnnualTradingLevel::tradingLevel);
  column.key = [](const AnnualTradingLevel& item) -> SortKey {
    // Replaces the key from C::text, which would give nothing for a missing level and so sort it
    // first.
    return item.tradingLevel.value_or(QStringLiteral("null"));
  };
  return column;
}

}  // namespace

std::vector<SourceColumn<AnnualTradingLevel>> AnnualTradingLevelsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), numberText(t.year, &AnnualTradingLevel::year, true), tradingLevel(t.level),
          numberText(t.amountMillionRials, &AnnualTradingLevel::price, false)};
}

AnnualTradingLevelsSource::AnnualTradingLevelsSource(std::shared_ptr<Items> items,
                                                     ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
