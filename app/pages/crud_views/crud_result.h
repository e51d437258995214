#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

#include "models/abstract/custom_object.h"

// The value an editor pops its navigator with: the text "added", a one-entry map from
// "edited" or "deleted" to the record, or nothing when it is left with "بازگشت".
class CrudResult {
 public:
  CrudResult() = delete;

  static QString addedText() { return QStringLiteral("added"); }
  static QString editedKey() { return QStringLiteral("edited"); }
  static QString deletedKey() { return QStringLiteral("deleted"); }

  static QVariant added() { return addedText(); }
  static QVariant edited(std::shared_ptr<CustomObject> record) {
    return entry(editedKey(), std::move(record));
  }
  static QVariant deleted(std::shared_ptr<CustomObject> record) {
    return entry(deletedKey(), std::move(record));
  }

  static bool isAdded(const QVariant& result) {
    return result.typeId() == QMetaType::QString && result.toString() == addedText();
  }
  // The record under "edited" or "deleted", when it is of kind T; else null.
  template <class T>
  static std::shared_ptr<T> editedItem(const QVariant& result) {
    return itemUnder<T>(result, editedKey());
  }
  template <class T>
  static std::shared_ptr<T> deletedItem(const QVariant& result) {
    return itemUnder<T>(result, deletedKey());
  }

 private:
  static QVariant entry(const QString& key, std::shared_ptr<CustomObject> record) {
    return QVariantMap{{key, QVariant::fromValue(std::move(record))}};
  }

  template <class T>
  static std::shared_ptr<T> itemUnder(const QVariant& result, const QString& key) {
    if (result.typeId() != QMetaType::QVariantMap)
      return nullptr;
    const QVariantMap map = result.toMap();
    const auto found = map.find(key);
    if (found == map.end() || !found->canConvert<std::shared_ptr<CustomObject>>())
      return nullptr;
    return std::dynamic_pointer_cast<T>(found->value<std::shared_ptr<CustomObject>>());
  }
};
