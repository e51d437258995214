#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "database/abstract/custom_database.h"
#include "platform/service_locator.h"

// A database whose records refer to records of another register by id
// (linkId) and get the linked record attached in memory (linked) when they
// are listed. A link to a record that is gone is cleared, in the list and in
// the store. When the linked register cannot be read, nothing is attached
// and no link is cleared: an unreadable register is not an empty one.
template <class T, class LinkedDatabase, auto linkId, auto linked>
class RelinkingDatabase : public CustomDatabase<T> {
  using Base = CustomDatabase<T>;

 public:
  // Every record, newest first, each with its linked record attached. A
  // failure to open this box reaches the caller; a failure after that gives
  // an empty list.
  typename Base::Items getAll() override {
    typename Base::OpenBox open = Base::openBox();
    try {
      return Base::listAndClose(open.box);
    } catch (const std::exception&) {
      return {};
    }
  }

 protected:
  using Base::Base;

  typename Base::Items listRecords(pelm::Box<T>& box) override {
    std::optional<typename LinkedDatabase::Items> linkedRecords;
    try {
      linkedRecords = ServiceLocator::instance().get<LinkedDatabase>()->loadAll();
    } catch (const std::exception&) {
      // Unreadable: the links stay as they are.
    }
    typename Base::Items list = Base::valuesOf(box);
    if (linkedRecords) {
      for (const typename Base::Item& record : list)
        relink(box, *record, *linkedRecords);
    }
    Base::sort(list);
    return list;
  }

 private:
  void relink(pelm::Box<T>& box, T& record, const typename LinkedDatabase::Items& candidates) {
    const std::optional<qint64> id = record.*linkId;
    if (!id)
      return;
    for (const auto& candidate : candidates) {
      if (candidate && candidate->id == id) {
        record.*linked = candidate;
        return;
      }
    }
    record.*linkId = std::nullopt;
    Base::replace(box, record);
  }
};
