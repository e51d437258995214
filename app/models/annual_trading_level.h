#pragma once

#include <QStringList>

#include "models/abstract/record.h"
#include "r.h"

// The government's trading level of one year, in million rials.
class AnnualTradingLevel : public Record<AnnualTradingLevel, 1> {
 public:
  Text year, tradingLevel, price;

  // The choices of a text field, a new list on every call.
  static QStringList getTradingLevels() {
    return R::texts({&R::Strings::large, &R::Strings::medium, &R::Strings::small});
  }
};

class AnnualTradingLevelAdapter : public RecordAdapter<AnnualTradingLevel> {};
