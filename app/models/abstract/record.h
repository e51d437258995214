#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "models/abstract/custom_object.h"
#include "models/permissions.h"
#include "pelm/type_adapter.h"

class CustomFile;
class Permission;

// Optional fields of a record, as the forms and the store see them.
using Text = std::optional<QString>;
using Integer = std::optional<qint64>;

// One field of a record kind: its JSON key, the member that holds it and its
// index in the stored layout (-1: held in memory and JSON only). Rights maps
// are stored only.
template <class Kind>
struct Field {
  using Member =
      std::variant<bool Kind::*, Integer Kind::*, Text Kind::*, std::shared_ptr<CustomFile> Kind::*,
                   std::shared_ptr<Permission> Kind::*, PermissionsMapPtr Kind::*>;

  const char* name;
  Member member;
  int storeIndex = -1;
};

// The fields of a kind in declaration order; the stored ones are numbered
// from id (0) without gaps.
template <class Kind>
struct FieldTable {
  std::vector<Field<Kind>> fields;
  int storedCount = 0;
};

// What each record kind shares: its JSON form and its stored layout, both
// driven by the kind's field table. The table and the members below are
// defined once per kind by RECORD_FIELDS (models/abstract/record_codec.h).
template <class Kind, int TypeId>
class Record : public CustomObject {
 public:
  static constexpr int kTypeId = TypeId;

  static const FieldTable<Kind>& fields();

  QJsonObject toJson() const override;
  // Raises RecordTypeError when a value does not fit its field.
  static std::shared_ptr<Kind> fromJson(const QJsonObject& json);
  // A new record read back from this one's JSON form written as JSON text:
  // no box, no key, no transient links.
  std::shared_ptr<Kind> jsonCopy() const;

  static void writeLayout(pelm::BinaryWriter& writer, const Kind& record);
  // Raises RecordTypeError for a value of the wrong kind, and the reader's
  // range error when the bytes end early.
  static std::shared_ptr<Kind> readLayout(pelm::BinaryReader& reader);
};

// The store adapter of a record kind.
template <class Kind>
class RecordAdapter : public pelm::TypeAdapter<Kind> {
 public:
  int typeId() const override { return Kind::kTypeId; }
  std::shared_ptr<Kind> read(pelm::BinaryReader& reader) const override {
    return Kind::readLayout(reader);
  }
  void write(pelm::BinaryWriter& writer, const Kind& record) const override {
    Kind::writeLayout(writer, record);
  }
};
