#include "models/abstract/record_codec.h"

#include <string>

#include "models/custom_file.h"
#include "models/permission.h"

namespace record_codec {
namespace {

[[noreturn]] void fail(const char* key, const char* expected) {
  throw RecordTypeError(std::string("Field \"") + key + "\" expects " + expected + ".");
}

// A whole number that an int64 holds exactly, whether Qt keeps it as an
// integer or as a binary64; toInteger falls back on its default otherwise,
// so two different defaults tell the cases apart.
std::optional<qint64> jsonInteger(const QJsonValue& json) {
  const qint64 value = json.toInteger(0);
  if (value != json.toInteger(1))
    return std::nullopt;
  return value;
}

}  // namespace

QJsonValue toJson(bool value) {
  return value;
}

QJsonValue toJson(const Integer& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue toJson(const Text& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonValue toJson(const std::shared_ptr<CustomFile>& file) {
  return file ? QJsonValue(file->toJson()) : QJsonValue(QJsonValue::Null);
}

// An administrator always has rights; a missing object is written as the
// default one rather than as something fromJson refuses.
QJsonValue toJson(const std::shared_ptr<Permission>& permission) {
  return permission ? permission->toJson() : Permission().toJson();
}

void fromJson(const QJsonValue& json, const char* key, bool& out) {
  if (!json.isBool())
    fail(key, "a boolean");
  out = json.toBool();
}

void fromJson(const QJsonValue& json, const char* key, Integer& out) {
  if (json.isNull() || json.isUndefined())
    out.reset();
  else if (auto integer = jsonInteger(json))
    out = *integer;
  else
    fail(key, "an integer or null");
}

void fromJson(const QJsonValue& json, const char* key, Text& out) {
  if (json.isNull() || json.isUndefined())
    out.reset();
  else if (json.isString())
    out = json.toString();
  else
    fail(key, "a text or null");
}

void fromJson(const QJsonValue& json, const char* key, std::shared_ptr<CustomFile>& out) {
  if (json.isNull() || json.isUndefined())
    out.reset();
  else if (json.isObject())
    out = CustomFile::fromJson(json.toObject());
  else
    fail(key, "an object or null");
}

void fromJson(const QJsonValue& json, const char* key, std::shared_ptr<Permission>& out) {
  if (!json.isObject())
    fail(key, "an object");
  out = Permission::fromJson(json.toObject());
}

pelm::Value toStore(bool value) {
  return pelm::Value(value);
}

pelm::Value toStore(const Integer& value) {
  return value ? pelm::Value(int64_t{*value}) : pelm::Value();
}

pelm::Value toStore(const Text& value) {
  return value ? pelm::Value(value->toStdU16String()) : pelm::Value();
}

pelm::Value toStore(const std::shared_ptr<CustomFile>& file) {
  return file ? pelm::Value(file) : pelm::Value();
}

// Never written as null: a layout without rights could not be read back.
pelm::Value toStore(const std::shared_ptr<Permission>& permission) {
  return pelm::Value(permission ? permission : std::make_shared<Permission>());
}

pelm::Value toStore(const PermissionsMapPtr& rights) {
  if (!rights)
    return {};
  pelm::Map map;
  map.reserve(rights->entries().size());
  for (const auto& [permission, granted] : rights->entries())
    map.set(pelm::Value(std::make_shared<PermissionsValue>(permission)), pelm::Value(granted));
  return pelm::Value(std::move(map));
}

void fromStore(const pelm::Value& value, const char* key, bool& out) {
  if (!value.is<bool>())
    fail(key, "a boolean");
  out = value.as<bool>();
}

void fromStore(const pelm::Value& value, const char* key, Integer& out) {
  if (value.isNull())
    out.reset();
  else if (value.is<int64_t>())
    out = value.as<int64_t>();
  else
    fail(key, "an integer or null");
}

void fromStore(const pelm::Value& value, const char* key, Text& out) {
  if (value.isNull())
    out.reset();
  else if (value.is<std::u16string>())
    out = QString::fromStdU16String(value.as<std::u16string>());
  else
    fail(key, "a text or null");
}

void fromStore(const pelm::Value& value, const char* key, std::shared_ptr<CustomFile>& out) {
  if (value.isNull())
    out.reset();
  else if (auto file = value.object<CustomFile>())
    out = std::move(file);
  else
    fail(key, "an attached file or null");
}

void fromStore(const pelm::Value& value, const char* key, std::shared_ptr<Permission>& out) {
  auto permission = value.object<Permission>();
  if (!permission)
    fail(key, "the rights of the administrator");
  out = std::move(permission);
}

// The entries are checked here, where the map is read, so that a damaged map
// never reaches a screen that asks it for a right.
void fromStore(const pelm::Value& value, const char* key, PermissionsMapPtr& out) {
  if (value.isNull()) {
    out.reset();
    return;
  }
  if (!value.is<pelm::Map>())
    fail(key, "a map of rights or null");
  auto rights = std::make_shared<PermissionsMap>();
  for (const pelm::MapEntry& entry : value.as<pelm::Map>().entries()) {
    auto permission = entry.key.object<PermissionsValue>();
    if (!permission || !entry.value.is<bool>())
      fail(key, "a map from rights to booleans");
    rights->set(permission->value, entry.value.as<bool>());
  }
  out = std::move(rights);
}

}  // namespace record_codec
