#pragma once

// The definitions behind Record<Kind, TypeId>. Only the source file of each
// kind includes this header, through RECORD_FIELDS, which instantiates them
// there once.

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <type_traits>
#include <vector>

#include "models/abstract/record.h"
#include "pelm/binary_reader.h"
#include "pelm/binary_writer.h"

namespace record_codec {

// One conversion per kind of field value, between the record and its JSON
// object or store value. Reading raises RecordTypeError for a value that does
// not fit; `key` names the field in that message.
QJsonValue toJson(bool value);
QJsonValue toJson(const Integer& value);
QJsonValue toJson(const Text& value);
QJsonValue toJson(const std::shared_ptr<CustomFile>& file);
QJsonValue toJson(const std::shared_ptr<Permission>& permission);

void fromJson(const QJsonValue& json, const char* key, bool& out);
void fromJson(const QJsonValue& json, const char* key, Integer& out);
void fromJson(const QJsonValue& json, const char* key, Text& out);
void fromJson(const QJsonValue& json, const char* key, std::shared_ptr<CustomFile>& out);
void fromJson(const QJsonValue& json, const char* key, std::shared_ptr<Permission>& out);

pelm::Value toStore(bool value);
pelm::Value toStore(const Integer& value);
pelm::Value toStore(const Text& value);
pelm::Value toStore(const std::shared_ptr<CustomFile>& file);
pelm::Value toStore(const std::shared_ptr<Permission>& permission);
pelm::Value toStore(const PermissionsMapPtr& rights);

void fromStore(const pelm::Value& value, const char* key, bool& out);
void fromStore(const pelm::Value& value, const char* key, Integer& out);
void fromStore(const pelm::Value& value, const char* key, Text& out);
void fromStore(const pelm::Value& value, const char* key, std::shared_ptr<CustomFile>& out);
void fromStore(const pelm::Value& value, const char* key, std::shared_ptr<Permission>& out);
void fromStore(const pelm::Value& value, const char* key, PermissionsMapPtr& out);

// Rights maps are stored but have no JSON form.
template <class Value>
inline constexpr bool kInJson = !std::is_same_v<Value, PermissionsMapPtr>;

}  // namespace record_codec

// The kind's own fields after updatedAt, in declaration order; given by
// RECORD_FIELDS.
template <class Kind>
std::vector<Field<Kind>> ownFields();

template <class Kind, int TypeId>
const FieldTable<Kind>& Record<Kind, TypeId>::fields() {
  static const FieldTable<Kind> table = [] {
    FieldTable<Kind> made;
    made.fields = {
        {"selected", static_cast<bool Kind::*>(&CustomObject::selected)},
        {"id", static_cast<Integer Kind::*>(&CustomObject::id), 0},
        {"createdAt", static_cast<Text Kind::*>(&CustomObject::createdAt), 1},
        {"updatedAt", static_cast<Text Kind::*>(&CustomObject::updatedAt), 2},
    };
    made.storedCount = 3;
    for (Field<Kind> field : ownFields<Kind>()) {
      field.storeIndex = made.storedCount++;
      made.fields.push_back(field);
    }
    return made;
  }();
  return table;
}

template <class Kind, int TypeId>
QJsonObject Record<Kind, TypeId>::toJson() const {
  const Kind& self = static_cast<const Kind&>(*this);
  QJsonObject json;
  for (const Field<Kind>& field : fields().fields) {
    std::visit(
        [&](auto member) {
          if constexpr (record_codec::kInJson<std::decay_t<decltype(self.*member)>>)
            json.insert(QLatin1String(field.name), record_codec::toJson(self.*member));
        },
        field.member);
  }
  return json;
}

template <class Kind, int TypeId>
std::shared_ptr<Kind> Record<Kind, TypeId>::fromJson(const QJsonObject& json) {
  auto record = std::make_shared<Kind>();
  for (const Field<Kind>& field : fields().fields) {
    std::visit(
        [&](auto member) {
          if constexpr (record_codec::kInJson<std::decay_t<decltype(*record.*member)>>)
            record_codec::fromJson(json.value(QLatin1String(field.name)), field.name,
                                   *record.*member);
        },
        field.member);
  }
  return record;
}

template <class Kind, int TypeId>
std::shared_ptr<Kind> Record<Kind, TypeId>::jsonCopy() const {
  const QByteArray text = QJsonDocument(toJson()).toJson(QJsonDocument::Compact);
  return fromJson(QJsonDocument::fromJson(text).object());
}

template <class Kind, int TypeId>
void Record<Kind, TypeId>::writeLayout(pelm::BinaryWriter& writer, const Kind& record) {
  const FieldTable<Kind>& table = fields();
  writer.writeByte(table.storedCount);
  for (const Field<Kind>& field : table.fields) {
    if (field.storeIndex < 0)
      continue;
    writer.writeByte(field.storeIndex);
    std::visit([&](auto member) { writer.write(record_codec::toStore(record.*member)); },
               field.member);
  }
}

template <class Kind, int TypeId>
std::shared_ptr<Kind> Record<Kind, TypeId>::readLayout(pelm::BinaryReader& reader) {
  const FieldTable<Kind>& table = fields();
  // A later entry with the same index wins; indices the kind lacks are read
  // and dropped.
  std::vector<pelm::Value> stored(table.storedCount);
  const int count = reader.readByte();
  for (int entry = 0; entry < count; ++entry) {
    const int index = reader.readByte();
    pelm::Value value = reader.read();
    if (index < table.storedCount)
      stored[index] = std::move(value);
  }
  auto record = std::make_shared<Kind>();
  for (const Field<Kind>& field : table.fields) {
    if (field.storeIndex < 0)
      continue;
    std::visit(
        [&](auto member) {
          record_codec::fromStore(stored[field.storeIndex], field.name, *record.*member);
        },
        field.member);
  }
  return record;
}

// RECORD_FIELDS(Kind, field, ...) in the kind's source file: its own fields,
// by member name (which is also the JSON key), and the one instantiation of
// its JSON form and layout.
#define RECORD_FIELD_(Kind, member) Field<Kind>{#member, &Kind::member},
#define RECORD_PARENS_ ()
#define RECORD_EXPAND_(...) RECORD_EXPAND3_(RECORD_EXPAND3_(RECORD_EXPAND3_(__VA_ARGS__)))
#define RECORD_EXPAND3_(...) RECORD_EXPAND2_(RECORD_EXPAND2_(RECORD_EXPAND2_(__VA_ARGS__)))
#define RECORD_EXPAND2_(...) RECORD_EXPAND1_(RECORD_EXPAND1_(RECORD_EXPAND1_(__VA_ARGS__)))
#define RECORD_EXPAND1_(...) __VA_ARGS__
#define RECORD_EACH_(Kind, member, ...) \
  RECORD_FIELD_(Kind, member) __VA_OPT__(RECORD_EACH_AGAIN_ RECORD_PARENS_(Kind, __VA_ARGS__))
#define RECORD_EACH_AGAIN_() RECORD_EACH_
#define RECORD_FIELDS(Kind, ...)                              \
  template <>                                                 \
  std::vector<Field<Kind>> ownFields<Kind>() {                \
    return {RECORD_EXPAND_(RECORD_EACH_(Kind, __VA_ARGS__))}; \
  }                                                           \
  template class Record<Kind, Kind::kTypeId>
