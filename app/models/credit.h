#pragma once

#include <QStringList>

#include "models/abstract/record.h"
#include "r.h"

// A credit line that funds projects.
class Credit : public Record<Credit, 7> {
 public:
  Text type, supplyPlace, group;

  // The choices of a text field, a new list on every call.
  static QStringList getTypes() {
    return R::texts({&R::Strings::developmental, &R::Strings::nonDevelopmental});
  }
  static QStringList getSupplyPlaces() {
    return R::texts({&R::Strings::kaviraBased, &R::Strings::provincial});
  }
  static QStringList getGroups() {
    return R::texts({&R::Strings::current, &R::Strings::acquisition, &R::Strings::developmental,
                     &R::Strings::organizing, &R::Strings::side, &R::Strings::treasuryBonds,
                     &R::Strings::resourceServices, &R::Strings::otherResources});
  }
};

class CreditAdapter : public RecordAdapter<Credit> {};
