#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>
#include <stdexcept>

#include "pelm/error.h"
#include "pelm/pelm_object.h"

// A record read from JSON or from the store whose values do not fit its
// fields. Distinct from the store's own PelmError and its short-read error.
class RecordTypeError : public pelm::TypeError {
 public:
  using pelm::TypeError::TypeError;
};

// The base of every record: a stored object (its box, its key and
// deleteFromBox) plus the four fields every record kind starts with. Records
// are shared (std::shared_ptr) between the lists, the table sources and the
// editors.
class CustomObject : public pelm::PelmObject {
 public:
  // Chosen in a list; memory and JSON form only, never stored.
  bool selected = false;
  std::optional<qint64> id;
  std::optional<QString> createdAt;
  std::optional<QString> updatedAt;

  virtual QJsonObject toJson() const = 0;
};
