/*
 * Checks the binary store encoding of records. StoreCodec owns a type registry filled by
 * registerRecordAdapters and runs values through the library's writer and reader. Its roundTrip
 * encodes a record, decodes it and asks for the same kind back. Typed tests round-trip every kind
 * on the store route and check the entry order. The plain tests compare with layouts built by the
 * small byte builders, and expect RecordTypeError for mistyped values and std::out_of_range for
 * short input.
 */
#include <cstring>

#include "binary/binary_reader_impl.h"
#include "binary/binary_writer_impl.h"
#include "models/abstract/record_codec.h"
#include "models/adapters.h"
#include "record_fixtures.h"

using fixtures::Route;
using Bytes = std::vector<uint8_t>;

namespace {

// The store's value encoding over the application's adapters.
class StoreCodec {
 public:
  // The adapters must be registered before the first encode or decode, so the constructor does it
  // and every test gets a ready codec.
  StoreCodec() { registerRecordAdapters(registry_); }

  Bytes encode(const pelm::Value& value) const {
    pelm::BinaryWriterImpl writer(registry_);
    writer.write(value);
    auto bytes = writer.toBytes();
    return Bytes(bytes.begin(), bytes.end());
  }
  pelm::Value decode(const Bytes& bytes) const {
    pelm::BinaryReaderImpl reader(bytes, registry_);
    return reader.read();
  }
  // A null result from object<Kind>() is reported here as reading back another kind; callers still
  // assert on the result.
  template <class Kind>
  std::shared_ptr<Kind> roundTrip(const std::shared_ptr<Kind>& record) const {
    auto read = decode(encode(pelm::Value(record))).template object<Kind>();
    EXPECT_TRUE(read) << "read back as another kind";
    return read;
  }
  const pelm::TypeRegistryImpl& registry() const { return registry_; }

 private:
  pelm::TypeRegistryImpl registry_;
};

// Hand-made layouts: a tag byte, a field count, then index and value pairs.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes nullValue() {
  return {0x00};
}
// An integer is stored as tag 0x01 followed by the eight bytes of a double in host byte order, so
// integerValue(7) writes 7.0.
Bytes integerValue(double number) {
  Bytes bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(bytes.data() + 1, &number, 8);
  return bytes;
}
// Tag 0x04, then a four-byte length with only its first byte set, then the UTF-8 bytes. It fits
// only texts shorter than 256 bytes, since the length is cast to one byte.
Bytes textValue(const std::string& utf8) {
  const auto n = static_cast<uint8_t>(utf8.size());
  return Bytes{0x04, n, 0, 0, 0} + Bytes(utf8.begin(), utf8.end());
}
Bytes boolValue(bool value) {
  return {0x03, static_cast<uint8_t>(value)};
}
Bytes entry(uint8_t index, const Bytes& value) {
  return Bytes{index} + value;
}

// Tags are the registered type id plus 32, as the adapter test checks: City is 4, Permission 12
// and UserAdmin 15.
constexpr uint8_t kCityTag = 36;
constexpr uint8_t kPermissionTag = 44;
constexpr uint8_t kUserAdminTag = 47;

}  // namespace

template <class Kind>
class RecordLayoutTest : public ::testing::Test {
 protected:
  StoreCodec codec;
};
TYPED_TEST_SUITE(RecordLayoutTest, AllRecordKinds);

// fullRecord sets every bool, so selected starts true. The store route then expects it back false,
// which would prove nothing if it had started false.
TYPED_TEST(RecordLayoutTest, EveryFieldSetSurvivesTheStore) {
  auto source = fixtures::fullRecord<TypeParam>();
  ASSERT_TRUE(source->selected);
  auto read = this->codec.roundTrip(source);
  ASSERT_TRUE(read);
  EXPECT_NE(read, source);
  fixtures::expectSameRecord(*source, *read, Route::store);
}

TYPED_TEST(RecordLayoutTest, EveryFieldMissingSurvivesTheStore) {
  auto source = fixtures::emptyRecord<TypeParam>();
  auto read = this->codec.roundTrip(source);
  ASSERT_TRUE(read);
  fixtures::expectSameRecord(*source, *read, Route::store);
}

// An empty record still writes an entry for each stored field. After the tag and count, each index
// from 0 to count - 1 appears once and in order, reader.read() steps over its value, and nothing
// may be left over.
TYPED_TEST(RecordLayoutTest, WritesEveryFieldInIndexOrder) {
  const Bytes bytes = this->codec.encode(pelm::Value(fixtures::emptyRecord<TypeParam>()));
  const int count = TypeParam::fields().storedCount;
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes[0], TypeParam::kTypeId + 32);
  EXPECT_EQ(bytes[1], count);
  // Read it back entry by entry: each index in turn, then its value.
  pelm::BinaryReaderImpl reader(bytes, this->codec.registry());
  reader.skip(2);
  for (int index = 0; index < count; ++index) {
    EXPECT_EQ(reader.readByte(), index);
    reader.read();
  }
  EXPECT_EQ(reader.availableBytes(), 0u);
}

TEST(RecordLayout, CityBytes) {
  StoreCodec codec;
  auto city = std::make_shared<City>();
  city->id = 7;
  city->name = "A";
  const Bytes expected{0x24, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1C, 0x40,
                       0x01, 0x00, 0x02, 0x00, 0x03, 0x04, 0x01, 0x00, 0x00, 0x00, 0x41};
  EXPECT_EQ(codec.encode(pelm::Value(city)), expected);
  auto read = codec.decode(expected).object<City>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->id, 7);
  EXPECT_EQ(read->name, "A");
  EXPECT_FALSE(read->createdAt);
}

TEST(RecordLayout, RightsMapBytes) {
  StoreCodec codec;
  const auto rights = std::make_shared<PermissionsMap>(PermissionsMap{
      {Permissions::create, true},
      {Permissions::read, true},
      {Permissions::update, false},
      {Permissions::deleteRecords, false},
  });
  const Bytes expected{0x0B, 0x04, 0x00, 0x00, 0x00, 0x34, 0x00, 0x03, 0x01, 0x34, 0x01,
                       0x03, 0x01, 0x34, 0x02, 0x03, 0x00, 0x34, 0x03, 0x03, 0x00};
  EXPECT_EQ(codec.encode(record_codec::toStore(rights)), expected);
  PermissionsMapPtr read;
  record_codec::fromStore(codec.decode(expected), "city", read);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, *rights);
}

// The size covers the tag plus 359 bytes, and bytes[1] is the stored field count of 19. Adding a
// field or a right changes what this test sees.
TEST(RecordLayout, NewPermissionIs359BytesAfterItsTag) {
  StoreCodec codec;
  const Bytes bytes = codec.encode(pelm::Value(std::make_shared<Permission>()));
  ASSERT_EQ(bytes.size(), 1u + 359u);
  EXPECT_EQ(bytes[0], kPermissionTag);
  EXPECT_EQ(bytes[1], 19);
  EXPECT_EQ(Bytes(bytes.begin() + 2, bytes.begin() + 8),
            (Bytes{0x00, 0x00, 0x01, 0x00, 0x02, 0x00}));
}

// A byte outside 0 to 3 reads as create, and writing it back gives create's own byte. So 7 or 255
// is not kept: 255 comes out as the byte of create.
TEST(RecordLayout, UnknownRightByteReadsAsCreate) {
  StoreCodec codec;
  const struct {
    uint8_t byte;
    Permissions right;
  } cases[] = {{0, Permissions::create}, {1, Permissions::read},
               {2, Permissions::update}, {3, Permissions::deleteRecords},
               {7, Permissions::create}, {255, Permissions::create}};
  for (const auto& c : cases) {
    auto read = codec.decode({0x34, c.byte}).object<PermissionsValue>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value, c.right);
    EXPECT_EQ(codec.encode(pelm::Value(read)), (Bytes{0x34, static_cast<uint8_t>(c.right)}));
  }
}

// A null file still takes the last entry, its index followed by a null value. A set file is
// written inline: 50 is CustomFile's id 18 plus 32, and 5 is its stored count.
TEST(RecordLayout, CircularFileIsNestedOrNull) {
  StoreCodec codec;
  auto circular = std::make_shared<Circular>();
  Bytes bytes = codec.encode(pelm::Value(circular));
  EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), (Bytes{0x07, 0x00}));

  circular->file = CustomFile::init(std::nullopt, 1, "a.pdf", "b.pdf", std::nullopt);
  bytes = codec.encode(pelm::Value(circular));
  const Bytes fileBytes = codec.encode(pelm::Value(circular->file));
  ASSERT_EQ(fileBytes[0], 50);
  ASSERT_EQ(fileBytes[1], 5);
  EXPECT_EQ(Bytes(bytes.end() - fileBytes.size() - 1, bytes.end()), Bytes{0x07} + fileBytes);
}

// Layouts the writer never makes but a file may hold.
TEST(RecordLayout, ReadsWhateverEntriesAreThere) {
  StoreCodec codec;
  auto read = [&](const Bytes& bytes) { return codec.decode(bytes).object<City>(); };

  auto empty = read({kCityTag, 0});
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->id || empty->name || empty->createdAt || empty->updatedAt);

  // Index 3 holds the name. Index 13 is past City's fields, and its value does not land in id.
  auto onlyName = read(Bytes{kCityTag, 2} + entry(3, textValue("A")) + entry(13, integerValue(9)));
  ASSERT_TRUE(onlyName);
  EXPECT_EQ(onlyName->name, "A");
  EXPECT_FALSE(onlyName->id);

  // When an index repeats, the later value wins, so the name reads B.
  auto twice = read(Bytes{kCityTag, 2} + entry(3, textValue("A")) + entry(3, textValue("B")));
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->name, "B");
}

// A null contract section survives as null, yet contract() still hands out a map granting update.
// A permission with no entries leaves its sections null rather than filling defaults, as
// accountMap and warrantyMap show.
TEST(RecordLayout, MissingSectionReadsAsNullButGrantsThroughItsGetter) {
  StoreCodec codec;
  auto permission = std::make_shared<Permission>();
  permission->contractMap = nullptr;
  auto read = codec.roundTrip(permission);
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->contractMap);
  EXPECT_TRUE((*read->contract())[Permissions::update]);

  auto empty = codec.decode({kPermissionTag, 0}).object<Permission>();
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->accountMap);
  EXPECT_FALSE(empty->warrantyMap);
}

// selected and the linked contract are memory-only and come back false and null, while contractId
// and name are stored. The counts pin how many fields each kind writes.
TEST(RecordLayout, MemoryOnlyFieldsAreNotStored) {
  StoreCodec codec;
  auto document = std::make_shared<ContractDocument>();
  document->selected = true;
  document->contractId = 2;
  document->name = "n";
  document->contract = std::make_shared<Contract>();
  auto read = codec.roundTrip(document);
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->selected);
  EXPECT_FALSE(read->contract);
  EXPECT_EQ(read->contractId, 2);
  EXPECT_EQ(read->name, "n");
  EXPECT_EQ(ContractDocument::fields().storedCount, 6);
  EXPECT_EQ(LegalDeduction::fields().storedCount, 11);
}

TEST(RecordLayout, ValuesOfTheWrongKindFailTheRead) {
  StoreCodec codec;
  const Bytes admin = codec.encode(pelm::Value(std::make_shared<UserAdmin>()));
  const Bytes permission = codec.encode(pelm::Value(std::make_shared<Permission>()));
  // Each layout must be refused. For a city: text at index 0, a number at the name's index 3, or a
  // bool at index 1. For a permission: a section that is text, or a map with a non-right key or a
  // non-boolean value. For a ContractDocument (tag 38, id 6 plus 32): text at index 3. For
  // administrators: no entries, a null permission, no index 7, a null flag, or a whole
  // administrator where the permission belongs.
  const Bytes cases[] = {
      Bytes{kCityTag, 1} + entry(0, textValue("7")),
      Bytes{kCityTag, 1} + entry(3, integerValue(7)),
      Bytes{kCityTag, 1} + entry(1, boolValue(true)),
      Bytes{kPermissionTag, 1} + entry(9, textValue("x")),
      // A section map whose key is no right.
      Bytes{kPermissionTag, 1} +
          entry(9, Bytes{0x0B, 1, 0, 0, 0} + integerValue(0) + boolValue(true)),
      // A section map whose value is no boolean.
      Bytes{kPermissionTag, 1} + entry(9, Bytes{0x0B, 1, 0, 0, 0, 0x34, 0} + nullValue()),
      Bytes{38, 1} + entry(7 - 4, textValue("1")),
      Bytes{kUserAdminTag, 0},
      Bytes{kUserAdminTag, 3} + entry(5, nullValue()) + entry(6, boolValue(false)) +
          entry(7, boolValue(false)),
      Bytes{kUserAdminTag, 2} + entry(5, permission) + entry(6, boolValue(false)),
      Bytes{kUserAdminTag, 3} + entry(5, permission) + entry(6, boolValue(false)) +
          entry(7, nullValue()),
      Bytes{kUserAdminTag, 3} + entry(5, admin) + entry(6, boolValue(false)) +
          entry(7, boolValue(false)),
  };
  for (const Bytes& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    EXPECT_THROW(codec.decode(bytes), RecordTypeError);
  }
  // An administrator needs its permission at index 5 and booleans at 6 and 7. Setting index 6 to
  // true reads back as loggedIn.
  const Bytes fine = Bytes{kUserAdminTag, 3} + entry(5, permission) + entry(6, boolValue(true)) +
                     entry(7, boolValue(false));
  auto read = codec.decode(fine).object<UserAdmin>();
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->loggedIn);
}

TEST(RecordLayout, ShortInputIsARangeError) {
  StoreCodec codec;
  // A lone tag, a count promising two entries with only one present, and a rights value with no
  // byte after it all run out of input. The reader's own message is checked.
  for (const Bytes& bytes :
       {Bytes{kCityTag}, Bytes{kCityTag, 2} + entry(3, textValue("A")), Bytes{0x34}}) {
    try {
      codec.decode(bytes);
      ADD_FAILURE() << "read " << testing::PrintToString(bytes);
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "Not enough bytes available.");
    }
  }
}

// Twenty adapters answer for ids 0 to 18 and 20, with none for 19. The registry keys each one by
// type id plus 32 while the adapter reports the bare id, and lookup by value or by key yields the
// same entry.
TEST(RecordAdapters, TwentyRegisteredUnderTheirTypeIds) {
  StoreCodec codec;
  const struct {
    int typeId;
    pelm::Value value;
  } cases[] = {
      {0, pelm::Value(std::make_shared<Account>())},
      {1, pelm::Value(std::make_shared<AnnualTradingLevel>())},
      {2, pelm::Value(std::make_shared<Building>())},
      {3, pelm::Value(std::make_shared<Circular>())},
      {4, pelm::Value(std::make_shared<City>())},
      {5, pelm::Value(std::make_shared<Contract>())},
      {6, pelm::Value(std::make_shared<ContractDocument>())},
      {7, pelm::Value(std::make_shared<Credit>())},
      {8, pelm::Value(std::make_shared<FormModel>())},
      {9, pelm::Value(std::make_shared<LegalDeduction>())},
      {10, pelm::Value(std::make_shared<ConsumableMaterial>())},
      {11, pelm::Value(std::make_shared<Office>())},
      {12, pelm::Value(std::make_shared<Permission>())},
      {13, pelm::Value(std::make_shared<Prepayment>())},
      {14, pelm::Value(std::make_shared<User>())},
      {15, pelm::Value(std::make_shared<UserAdmin>())},
      {16, pelm::Value(std::make_shared<Wage>())},
      {17, pelm::Value(std::make_shared<Warranty>())},
      {18, pelm::Value(std::make_shared<CustomFile>())},
      {20, pelm::Value(std::make_shared<PermissionsValue>(Permissions::read))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typeId);
    const pelm::ResolvedAdapter* byValue = codec.registry().findAdapterForValue(c.value);
    ASSERT_TRUE(byValue);
    EXPECT_EQ(byValue->typeId, c.typeId + 32);
    EXPECT_EQ(byValue->adapter->typeId(), c.typeId);
    EXPECT_EQ(codec.registry().findAdapterForTypeId(c.typeId + 32), byValue);
  }
  EXPECT_FALSE(codec.registry().findAdapterForTypeId(19 + 32));
}
