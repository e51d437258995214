/*
 * Exercises ServiceLocator through a fresh fixture instance per test: lazy registration that
 * builds on first get and then hands back the same pointer, eager registration of a given object,
 * refusal of a duplicate registration until unregister, std::logic_error on lookup or removal of
 * an unregistered type, and factories that call get for other types while running.
 */
#include "platform/service_locator.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Counter {
  int value = 0;
};
struct Other {};

class ServiceLocatorTest : public testing::Test {
 protected:
  ServiceLocator locator_;
};

TEST_F(ServiceLocatorTest, LazySingletonIsBuiltOnceOnFirstLookup) {
  // builds counts factory runs: it stays 0 after registration and is 1 after two gets, so the
  // factory runs once, on first lookup, and its result is reused.
  int builds = 0;
  locator_.registerLazySingleton<Counter>([&builds] {
    ++builds;
    return std::make_shared<Counter>();
  });
  EXPECT_TRUE(locator_.isRegistered<Counter>());
  EXPECT_FALSE(locator_.isBuilt<Counter>());
  EXPECT_EQ(builds, 0);
  auto first = locator_.get<Counter>();
  auto second = locator_.get<Counter>();
  EXPECT_EQ(first, second);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(locator_.isBuilt<Counter>());
}

TEST_F(ServiceLocatorTest, SingletonIsTheObjectHandedIn) {
  auto counter = std::make_shared<Counter>();
  locator_.registerSingleton(counter);
  EXPECT_EQ(locator_.get<Counter>(), counter);
  EXPECT_FALSE(locator_.isRegistered<Other>());
}

TEST_F(ServiceLocatorTest, UnregisterThenRegisterAgainReplaces) {
  locator_.registerSingleton(std::make_shared<Counter>(Counter{1}));
  EXPECT_THROW(locator_.registerSingleton(std::make_shared<Counter>(Counter{2})), std::logic_error);
  locator_.unregister<Counter>();
  EXPECT_FALSE(locator_.isRegistered<Counter>());
  locator_.registerSingleton(std::make_shared<Counter>(Counter{3}));
  EXPECT_EQ(locator_.get<Counter>()->value, 3);
}

TEST_F(ServiceLocatorTest, MisuseIsReported) {
  EXPECT_THROW(locator_.get<Counter>(), std::logic_error);
  EXPECT_THROW(locator_.unregister<Counter>(), std::logic_error);
}

TEST_F(ServiceLocatorTest, FactoryMayLookUpOtherServices) {
  locator_.registerSingleton(std::make_shared<Counter>(Counter{5}));
  locator_.registerLazySingleton<Other>([this] {
    EXPECT_EQ(locator_.get<Counter>()->value, 5);
    return std::make_shared<Other>();
  });
  EXPECT_NE(locator_.get<Other>(), nullptr);
}

}  // namespace
