/*
 * Checks how TypeRegistryImpl stores and finds adapters. Application adapters take ids 0 to 223
 * and are stored 32 higher, while internal adapters keep the id they were given.
 * findAdapterForTypeId looks up that stored id. findAdapterForValue returns the first adapter, in
 * registration order, that accepts the value.
 */
#include "pelm/type_registry.h"

#include <gtest/gtest.h>

#include "binary_test_support.h"
#include "pelm/builtin_adapters.h"
#include "pelm/error.h"

namespace pelm {
namespace {

using testing::ColouredPoint;
using testing::Point;
using testing::PointAdapter;

// Returns the PelmError message, or an empty string when registration succeeds, so success and
// each refusal can be checked with one comparison.
std::string registrationError(TypeRegistryImpl& registry,
                              std::shared_ptr<const TypeAdapterBase> adapter) {
  try {
    registry.registerAdapter(std::move(adapter));
  } catch (const PelmError& e) {
    return e.message();
  }
  return "";
}

TEST(TypeRegistryTest, ApplicationIdsAreZeroTo223StoredPlus32) {
  TypeRegistryImpl registry;
  EXPECT_EQ(registrationError(registry, std::make_shared<PointAdapter<>>(224)),
            "TypeId 224 not allowed.");
  EXPECT_EQ(registrationError(registry, std::make_shared<PointAdapter<>>(-1)),
            "TypeId -1 not allowed.");
  EXPECT_EQ(registrationError(registry, std::make_shared<PointAdapter<>>(223)), "");
  EXPECT_EQ(registrationError(registry, std::make_shared<PointAdapter<>>(4)), "");
  EXPECT_EQ(registrationError(registry, std::make_shared<PointAdapter<>>(4)),
            "There is already a TypeAdapter for typeId 4.");

  // Application id 223 is stored as 223 + 32 = 255, the highest id that can be stored.
  ASSERT_NE(registry.findAdapterForTypeId(255), nullptr);
  EXPECT_EQ(registry.findAdapterForTypeId(255)->typeId, 255);
  EXPECT_EQ(registry.findAdapterForTypeId(36)->adapter->typeId(), 4);
  // Ids 4 and 223 are application ids, not stored ids, so they find nothing; -1, 256 and 1000 are
  // outside the stored range.
  for (int id : {4, 223, -1, 256, 1000})
    EXPECT_EQ(registry.findAdapterForTypeId(id), nullptr) << id;
}

TEST(TypeRegistryTest, InternalAdapterReplacesInPlace) {
  TypeRegistryImpl registry;
  // Passing true registers the adapter as internal, so its id stays 16 with no offset of 32.
  auto first = std::make_shared<PointAdapter<>>(16);
  auto second = std::make_shared<PointAdapter<>>(17);
  auto replacement = std::make_shared<PointAdapter<>>(16);
  registry.registerAdapter(first, true);
  registry.registerAdapter(second, true);
  registry.registerAdapter(replacement, true);
  EXPECT_EQ(registry.findAdapterForTypeId(16)->adapter, replacement);
  // The replacement keeps the first entry's place, so it still wins.
  EXPECT_EQ(registry.findAdapterForValue(Value(std::make_shared<Point>(1, u"")))->adapter,
            replacement);
  // Internal ids above 255 are refused as well.
  EXPECT_THROW(registry.registerAdapter(std::make_shared<PointAdapter<>>(256), true), PelmError);
}

TEST(TypeRegistryTest, FirstMatchInRegistrationOrderWins) {
  const Value point(std::make_shared<Point>(1, u""));
  const Value coloured(std::make_shared<ColouredPoint>(1, u""));

  TypeRegistryImpl generalFirst;
  generalFirst.registerAdapter(std::make_shared<PointAdapter<Point>>(1));
  generalFirst.registerAdapter(std::make_shared<PointAdapter<ColouredPoint>>(2));
  // The Point adapter also accepts a ColouredPoint, so when it comes first it wins and yields 1 +
  // 32 = 33.
  EXPECT_EQ(generalFirst.findAdapterForValue(coloured)->typeId, 33);

  TypeRegistryImpl specialFirst;
  specialFirst.registerAdapter(std::make_shared<PointAdapter<ColouredPoint>>(2));
  specialFirst.registerAdapter(std::make_shared<PointAdapter<Point>>(1));
  EXPECT_EQ(specialFirst.findAdapterForValue(coloured)->typeId, 34);
  EXPECT_EQ(specialFirst.findAdapterForValue(point)->typeId, 33);

  // A plain integer and a null object pointer match no adapter.
  EXPECT_EQ(specialFirst.findAdapterForValue(Value(1)), nullptr);
  EXPECT_EQ(specialFirst.findAdapterForValue(Value(ObjectPtr())), nullptr);
}

TEST(TypeRegistryTest, BuiltinsAreInternalIn18_16_17Order) {
  TypeRegistryImpl registry;
  registerBuiltinAdapters(registry);
  for (int id : {16, 17, 18})
    ASSERT_NE(registry.findAdapterForTypeId(id), nullptr) << id;
  // Both date-time kinds reach 18 first.
  EXPECT_EQ(registry.findAdapterForValue(Value(DateTime{}))->typeId, 18);
  EXPECT_EQ(registry.findAdapterForValue(Value(DateTimeWithoutTZ{}))->typeId, 18);
  EXPECT_EQ(registry.findAdapterForValue(Value(BigInt()))->typeId, 17);
  // Application ids 16 to 18 do not collide with them.
  registry.registerAdapter(std::make_shared<PointAdapter<>>(16));
  // Application id 16 is stored at 16 + 32 = 48, clear of the internal 16.
  EXPECT_EQ(registry.findAdapterForTypeId(48)->adapter->typeId(), 16);
}

}  // namespace
}  // namespace pelm
