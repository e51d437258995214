#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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
void printError(const std::exception& error);
std::shared_ptr<pelm::PelmCipher> cipherFor(const std::vector<uint8_t>& key);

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
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) {
      return database_detail::isNewer(a->createdAt, b->createdAt);
    });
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
    const std::vector<pelm::Key> keys = keysWithId(open.box, item->id);
    beforeDelete(*item);
    open.box.deleteAll(keys);
    open.box.close();
  }

 protected:
  explicit CustomDatabase(QString boxName) : boxName_(std::move(boxName)) {}

  // The records of the open box as getAll gives them.
  virtual Items listRecords(pelm::Box<T>& box) { return readAll(box); }

  // What a kind keeps in the copy besides its JSON form.
  virtual void completeCopy(const T& /*item*/, T& /*copy*/) const {}
  // Work before the stored record of the item is deleted; its failure keeps
  // the record.
  virtual void beforeDelete(const T& /*item*/) {}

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
    if (!key || pelm::Pelm().isBoxOpen(name))
      return pelm::Pelm().box<T>(name);
    return pelm::Pelm().openBox<T>(name, database_detail::cipherFor(*key));
  }

  // The box's records in key order (a value of another kind is passed over).
  // Records that share an id (a crash between an update's copy and the
  // deletion of its original leaves two) are one record: the later written,
  // under the larger key.
  static Items valuesOf(const pelm::Box<T>& box) {
    Items stored = storedRecords(box);
    std::map<std::optional<qint64>, size_t> lastWithId;
    for (size_t i = 0; i < stored.size(); ++i)
      lastWithId[stored[i]->id] = i;
    Items list;
    list.reserve(lastWithId.size());
    for (size_t i = 0; i < stored.size(); ++i) {
      if (lastWithId[stored[i]->id] == i)
        list.push_back(stored[i]);
    }
    return list;
  }

  static Items readAll(const pelm::Box<T>& box) {
    Items list = valuesOf(box);
    sort(list);
    return list;
  }

  // The store keys of every record with the id (two missing ids are
  // equal), in key order. StateError "No element" when there is none.
  static std::vector<pelm::Key> keysWithId(const pelm::Box<T>& box,
                                           const std::optional<qint64>& id) {
    std::vector<pelm::Key> keys;
    for (const Item& record : storedRecords(box)) {
      if (record->id == id)
        keys.push_back(*record->key());
    }
    if (keys.empty())
      throw StateError("No element");
    return keys;
  }

  // Writes the copy and the deletion of every stored record of the item's
  // id as one batch, the copy first, so that no failure loses the record;
  // returns the copy as stored.
  Item replace(pelm::Box<T>& box, const T& item) {
    const std::vector<pelm::Key> replaced = keysWithId(box, item.id);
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
