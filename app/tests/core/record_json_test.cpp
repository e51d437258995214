/*
 * Runs the JSON form of every record kind through typed tests, then pins the rules of particular
 * kinds. Records are built with the fixtures, copied with jsonCopy or read with fromJson, and
 * compared on the json route, where rights maps come back fully granted. Mistyped input must raise
 * RecordTypeError, keys with no field are ignored, and missing keys become missing fields.
 */
#include <QJsonArray>
#include <QJsonDocument>

#include "record_fixtures.h"

using fixtures::Route;

template <class Kind>
class RecordJsonTest : public ::testing::Test {};
TYPED_TEST_SUITE(RecordJsonTest, AllRecordKinds);

// A default record writes selected as false and id as JSON null rather than leaving the key out.
TYPED_TEST(RecordJsonTest, NewRecordHasOnlyDefaults) {
  TypeParam record;
  EXPECT_FALSE(record.selected);
  EXPECT_FALSE(record.id);
  EXPECT_FALSE(record.createdAt);
  EXPECT_FALSE(record.updatedAt);
  const QJsonObject json = record.toJson();
  EXPECT_EQ(json.value("selected"), QJsonValue(false));
  EXPECT_TRUE(json.value("id").isNull());
}

TYPED_TEST(RecordJsonTest, EveryFieldSetSurvivesJsonText) {
  auto source = fixtures::fullRecord<TypeParam>();
  auto copy = source->jsonCopy();
  ASSERT_NE(source, copy);
  fixtures::expectSameRecord(*source, *copy, Route::json);
}

TYPED_TEST(RecordJsonTest, EveryFieldMissingSurvivesJsonText) {
  auto source = fixtures::emptyRecord<TypeParam>();
  fixtures::expectSameRecord(*source, *source->jsonCopy(), Route::json);
}

TYPED_TEST(RecordJsonTest, MissingKeysReadAsMissingFields) {
  // Only the administrator has keys that cannot be missing (loggedIn, isAdmin and a permission
  // object), as AdministratorNeedsRightsAndFlags shows. Every other kind must accept selected
  // alone.
  QJsonObject json{{"selected", true}};
  if constexpr (std::is_same_v<TypeParam, UserAdmin>) {
    json.insert("loggedIn", false);
    json.insert("isAdmin", false);
    json.insert("permission", Permission().toJson());
  }
  // emptyRecord keeps the administrator's default permission. On the json route its maps are
  // compared with the fully granted map, so the default Permission sent above matches.
  auto expected = fixtures::emptyRecord<TypeParam>();
  expected->selected = true;
  fixtures::expectSameRecord(*expected, *TypeParam::fromJson(json), Route::json);
}

TYPED_TEST(RecordJsonTest, SelectedMustBeABoolean) {
  // Starting from a full record, selected is removed, then set to null, then set to 1. Each must
  // be refused: no default is assumed and a number is not taken as true.
  QJsonObject json = fixtures::fullRecord<TypeParam>()->toJson();
  json.remove("selected");
  EXPECT_THROW(TypeParam::fromJson(json), RecordTypeError);
  json.insert("selected", QJsonValue::Null);
  EXPECT_THROW(TypeParam::fromJson(json), RecordTypeError);
  json.insert("selected", 1);
  EXPECT_THROW(TypeParam::fromJson(json), RecordTypeError);
}

TYPED_TEST(RecordJsonTest, KeysWithoutFieldsAreIgnored) {
  QJsonObject json = TypeParam().toJson();
  json.insert("noSuchField", QJsonArray{1, 2});
  EXPECT_NO_THROW(TypeParam::fromJson(json));
}

// The JSON value of an integer field: only a whole number within the int64
// range is one.
TEST(RecordJsonIntegers, AcceptsOnlyIntegralNumbersInRange) {
  struct Case {
    QJsonValue json;
    std::optional<qint64> expected;  // nullopt: refused
  };
  // Whole-valued doubles such as -7.0 are accepted. -2^63 maps to the int64 minimum, while +2^63
  // is one past the maximum and is refused, as are fractions, strings, booleans and objects.
  const Case cases[] = {
      {QJsonValue(7), 7},
      {QJsonValue(-7.0), -7},
      {QJsonValue(qint64{1} << 53), qint64{1} << 53},
      {QJsonValue(std::numeric_limits<qint64>::max()), std::numeric_limits<qint64>::max()},
      {QJsonValue(-0x1p63), std::numeric_limits<qint64>::min()},
      {QJsonValue(0x1p63), std::nullopt},
      {QJsonValue(1e300), std::nullopt},
      {QJsonValue(1.5), std::nullopt},
      {QJsonValue("7"), std::nullopt},
      {QJsonValue(true), std::nullopt},
      {QJsonValue(QJsonObject()), std::nullopt},
  };
  for (const Case& c : cases) {
    // QJsonDocument serializes only arrays and objects, so the value is wrapped in a one-element
    // array to print it in the trace.
    SCOPED_TRACE(QJsonDocument(QJsonArray{c.json}).toJson().toStdString());
    const QJsonObject json{{"selected", false}, {"id", c.json}};
    if (c.expected)
      EXPECT_EQ(City::fromJson(json)->id, *c.expected);
    else
      EXPECT_THROW(City::fromJson(json), RecordTypeError);
  }
}

// 2^53 + 1 = 9007199254740993 has no exact double; the nearest is 9007199254740992. Equal values
// after the text form therefore show that the integer is not read back through a double.
TEST(RecordJsonIntegers, LargeIntegersSurviveJsonText) {
  for (qint64 value : {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                       (qint64{1} << 53) + 1}) {
    City city;
    city.id = value;
    EXPECT_EQ(city.jsonCopy()->id, value);
  }
}

TEST(RecordJson, TextFieldsRefuseOtherTypes) {
  for (const QJsonValue& wrong : {QJsonValue(5), QJsonValue(false), QJsonValue(QJsonArray())}) {
    const QJsonObject json{{"selected", false}, {"name", wrong}};
    EXPECT_THROW(City::fromJson(json), RecordTypeError);
  }
}

// QJsonObject::keys returns the keys in sorted order, hence the alphabetical list.
TEST(RecordJson, NewCityHasFiveKeys) {
  const QJsonObject json = City().toJson();
  EXPECT_EQ(json.keys(), (QStringList{"createdAt", "id", "name", "selected", "updatedAt"}));
  for (const char* key : {"id", "createdAt", "updatedAt", "name"})
    EXPECT_TRUE(json.value(key).isNull()) << key;
}

// A file is written as a nested object or as null. Reading builds a new CustomFile, refuses a
// plain string, and treats a missing key as no file.
TEST(RecordJson, CircularFileIsANestedObjectOrNull) {
  Circular circular;
  EXPECT_TRUE(circular.toJson().value("file").isNull());
  EXPECT_FALSE(circular.jsonCopy()->file);

  circular.file = CustomFile::init("c", 3, "real.pdf", "saved.pdf", "u");
  const QJsonObject file = circular.toJson().value("file").toObject();
  EXPECT_EQ(file.keys(),
            (QStringList{"createdAt", "id", "realName", "savedName", "selected", "updatedAt"}));
  auto copy = circular.jsonCopy();
  ASSERT_TRUE(copy->file);
  EXPECT_NE(copy->file, circular.file);
  fixtures::expectSameRecord(*circular.file, *copy->file, Route::json);

  QJsonObject json = circular.toJson();
  json.insert("file", "saved.pdf");
  EXPECT_THROW(Circular::fromJson(json), RecordTypeError);
  json.remove("file");
  EXPECT_FALSE(Circular::fromJson(json)->file);
}

// A link keeps its id through the JSON form; the linked record is the
// database's to fill in again.
template <class Kind, class Linked>
void expectLinkNotCopied(Integer Kind::*linkId, std::shared_ptr<Linked> Kind::*linked,
                         const char* key) {
  // Taking member pointers lets one helper check any link and its id on any kind.
  SCOPED_TRACE(key);
  Kind record;
  record.*linkId = 4;
  record.*linked = std::make_shared<Linked>();
  EXPECT_FALSE(record.toJson().contains(key));
  auto copy = record.jsonCopy();
  EXPECT_EQ((*copy).*linkId, 4);
  EXPECT_FALSE((*copy).*linked);
}

TEST(RecordJson, LinkedRecordsAreNotCopied) {
  expectLinkNotCopied(&ContractDocument::contractId, &ContractDocument::contract, "contract");
  expectLinkNotCopied(&LegalDeduction::creditId, &LegalDeduction::credit, "credit");
}

// The copy keeps the permission's id but not its maps. The null cityMap and the withdrawn account
// read right come back as AccessPair{false, true} like every other entry, the same pair a new
// administrator holds.
TEST(RecordJson, AdministratorCopyGetsEveryRight) {
  UserAdmin admin;
  admin.firstName = "علی";
  admin.username = "ali";
  admin.password = "secret123";
  admin.loggedIn = true;
  admin.isAdmin = true;
  admin.permission->id = 9;
  admin.permission->cityMap = nullptr;
  admin.permission->accountMap->set(Permissions::read, false);

  auto copy = admin.jsonCopy();
  EXPECT_EQ(copy->firstName, admin.firstName);
  EXPECT_EQ(copy->username, admin.username);
  EXPECT_EQ(copy->password, admin.password);
  EXPECT_TRUE(copy->loggedIn);
  EXPECT_TRUE(copy->isAdmin);
  ASSERT_TRUE(copy->permission);
  EXPECT_NE(copy->permission, admin.permission);
  EXPECT_EQ(copy->permission->id, 9);
  for (const auto& [title, pair] : copy->permission->getPermissionsAsMap())
    EXPECT_EQ(pair, (AccessPair{false, true})) << title.toStdString();
}

TEST(RecordJson, AdministratorNeedsRightsAndFlags) {
  const QJsonObject complete = UserAdmin().toJson();
  ASSERT_NO_THROW(UserAdmin::fromJson(complete));
  struct Case {
    const char* key;
    QJsonValue value;  // undefined: key removed
  };
  const Case cases[] = {
      {"permission", QJsonValue::Undefined}, {"permission", QJsonValue::Null},
      {"permission", QJsonValue(1)},         {"loggedIn", QJsonValue::Undefined},
      {"loggedIn", QJsonValue::Null},        {"isAdmin", QJsonValue("true")},
  };
  // Each case breaks one key of an otherwise valid administrator: a removed, null or numeric
  // permission, a removed or null loggedIn, or a string isAdmin.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QJsonObject json = complete;
    if (c.value.isUndefined())
      json.remove(c.key);
    else
      json.insert(c.key, c.value);
    EXPECT_THROW(UserAdmin::fromJson(json), RecordTypeError);
  }
}

TEST(RecordJson, NewAdministratorHasEveryRight) {
  UserAdmin admin;
  EXPECT_FALSE(admin.loggedIn);
  EXPECT_FALSE(admin.isAdmin);
  ASSERT_TRUE(admin.permission);
  for (const auto& [title, pair] : admin.permission->getPermissionsAsMap())
    EXPECT_EQ(pair, (AccessPair{false, true})) << title.toStdString();
}
