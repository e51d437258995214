#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "database/custom_secure_storage.h"
#include "pelm/aes_cipher.h"
#include "pelm/pelm.h"
#include "platform/service_locator.h"

// No element matched (an update or deletion of an id that is not stored).
class StateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace database_detail {

// Newest first: later stamps sort first, compared code unit by code unit; a
// missing stamp counts as the empty text.
bool isNewer(const std::optional<QString>& a, const std::optional<QString>& b);
bool isNewer(QStringView a, QStringView b);
void printError(const std::exception& error);
std::shared_ptr<pelm::PelmCipher> cipherFor(const std::vector<uint8_t>& key);

// The store the databases open their boxes in: the process-wide one, unless a test set
// another (one over a file system that fails on demand, say). Null restores the default.
pelm::PelmImpl& store();
void setStoreForTesting(pelm::PelmImpl* store);

}  // namespace database_detail

// The records of one kind over the kind's box. Every operation opens the box
// (or takes it when it is open), works on it and closes it before it
// returns, on failure too, so no lock is left held between operations. The
// box key comes from the key storage's cache, made when the key was first
// read or written.
template <class T>
class CustomDatabase {
 public:
  using Item = std::shared_ptr<T>;
  using Items = std::vector<Item>;

  virtual ~CustomDatabase() = default;

  const QString& boxName() const { return boxName_; }

  // Every record, newest first. A failure to open the box reaches the
  // caller; a failure after that prints "mylog error:" and the error, and
  // gives an empty list.
  virtual Items getAll() {
    OpenBox open = openBox();
    try {
      return listAndClose(open.box);
    } catch (const std::exception& error) {
      database_detail::printError(error);
      return {};
    }
  }

  // As getAll, but every failure reaches the caller: for those who must tell
  // an unreadable register from an empty one.
  Items loadAll() {
    OpenBox open = openBox();
    return listAndClose(open.box);
  }

  static void sort(Items& list) {
    // Each stamp looked up once, side by side: following every record's pointer at each
    // comparison was most of the sort's time.
    struct Stamped {
      QStringView stamp;
      size_t index;
    };
    std::vector<Stamped> order;
    order.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const std::optional<QString>& stamp = list[i]->createdAt;
      order.push_back({stamp ? QStringView(*stamp) : QStringView(), i});
    }
    std::stable_sort(order.begin(), order.end(), [](const Stamped& a, const Stamped& b) {
      return database_detail::isNewer(a.stamp, b.stamp);
    });
    Items sorted;
    sorted.reserve(list.size());
    for (const Stamped& entry : order)
      sorted.push_back(std::move(list[entry.index]));
    list = std::move(sorted);
  }

  // Gives the item the next id (one more than the greatest stored, or 1) and
  // stores it.
  virtual void add(const Item& item) {
    OpenBox open = openBox();
    item->id = getLastId(open.box) + 1;
    open.box.add(item);
    open.box.close();
  }

  static qint64 getLastId(const pelm::Box<T>& box) {
    qint64 last = 0;
    for (const Item& record : valuesOf(box)) {
      if (record->id)
        last = std::max(last, *record->id);
    }
    return last;
  }

  // Replaces the stored record of the item's id by a copy of the item made
  // through its JSON form, and returns the stored copy. The item itself is
  // neither changed nor stored. StateError "No element" when the id is not
  // stored; nothing is written then.
  virtual Item update(const Item& item) {
    OpenBox open = openBox();
    Item stored = replace(open.box, *item);
    open.box.close();
    return stored;
  }

  // Removes the stored record of the item's id (every frame stored under
  // it). StateError "No element" when the id is not stored.
  virtual void deleteItem(const Item& item) {
    OpenBox open = openBox();
    open.box.deleteAll(keysOf(open.box, *item));
    afterDelete(*item);
    open.box.close();
  }

 protected:
  explicit CustomDatabase(QString boxName) : boxName_(std::move(boxName)) {}

  // The records of the open box as getAll gives them.
  virtual Items listRecords(pelm::Box<T>& box) { return readAll(box); }

  // What a kind keeps in the copy besides its JSON form.
  virtual void completeCopy(const T& /*item*/, T& /*copy*/) const {}
  // Work once the store has deleted the item's record; it cannot undo the
  // deletion, so it must not fail.
  virtual void afterDelete(const T& /*item*/) noexcept {}

  // An open box that is closed when the operation leaves it, also by an
  // error.
  struct OpenBox {
    pelm::Box<T> box;
    explicit OpenBox(pelm::Box<T> b) : box(std::move(b)) {}
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
    ~OpenBox() {
      try {
        box.close();
      } catch (const std::exception& error) {
        database_detail::printError(error);
      }
    }
  };

  OpenBox openBox() { return OpenBox(getBox()); }

  Items listAndClose(pelm::Box<T>& box) {
    Items list = listRecords(box);
    box.close();
    return list;
  }

  // The open box of this kind: opened with a cipher from the stored key, or
  // the store's open box when no key is stored.
  pelm::Box<T> getBox() {
    const std::string name = boxName_.toStdString();
    const auto key = ServiceLocator::instance().get<CustomSecureStorage>()->cachedValueBytes();
    pelm::PelmImpl& store = database_detail::store();
    if (!key || store.isBoxOpen(name))
      return store.box<T>(name);
    return store.openBox<T>(name, database_detail::cipherFor(*key));
  }

  // The box's records in key order (a value of another kind is passed over).
  // Records that share an id (a crash between an update's copy and the
  // deletion of its original leaves two) are one record: the later written,
  // under the larger key. Records without an id share nothing: each is its own.
  static Items valuesOf(const pelm::Box<T>& box) {
    Items stored = storedRecords(box);
    std::unordered_map<qint64, size_t> lastWithId;
    lastWithId.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
      if (const std::optional<qint64>& id = stored[i]->id)
        lastWithId[*id] = i;
    }
    Items list;
    list.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
      const std::optional<qint64>& id = stored[i]->id;
      if (!id || lastWithId[*id] == i)
        list.push_back(std::move(stored[i]));
    }
    return list;
  }

  static Items readAll(const pelm::Box<T>& box) {
    Items list = valuesOf(box);
    sort(list);
    return list;
  }

  // The store keys of the item's record in key order: every frame stored
  // under its id or, for a record without an id, its own key alone (it must
  // still be there, without an id). StateError "No element" when there is none.
  static std::vector<pelm::Key> keysOf(const pelm::Box<T>& box, const T& item) {
    std::vector<pelm::Key> keys;
    if (item.id) {
      for (const Item& record : storedRecords(box)) {
        if (record->id == item.id)
          keys.push_back(*record->key());
      }
    } else if (const std::optional<pelm::Key>& key = item.key(); key && box.containsKey(*key)) {
      const Item record = box.get(*key);
      if (record && !record->id)
        keys.push_back(*key);
    }
    if (keys.empty())
      throw StateError("No element");
    return keys;
  }

  // Writes the copy and the deletion of every stored record of the item's
  // id as one batch, the copy first, so that no failure loses the record;
  // returns the copy as stored.
  Item replace(pelm::Box<T>& box, const T& item) {
    const std::vector<pelm::Key> replaced = keysOf(box, item);
    Item copy = item.jsonCopy();
    completeCopy(item, *copy);
    const int64_t key = box.addAndDeleteAll(copy, replaced);
    return box.get(key);
  }

 private:
  // Every record as stored, in key order, with no two of one id merged.
  static Items storedRecords(const pelm::Box<T>& box) {
    Items list = box.values();
    std::erase(list, nullptr);
    return list;
  }

  QString boxName_;
};
