#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "database/custom_secure_storage.h"
#include "platform/service_locator.h"
#include "wait.h"

// Writes the key to the session's keyring through the registered storage, or removes it given
// nothing, and waits for the answer. The keyring outlives each test's folder, so a test that
// needs a known key sets it first.
inline void setKeyringKey(const std::optional<QString>& key) {
  bool done = false;
  ServiceLocator::instance().get<CustomSecureStorage>()->write(
      nullptr, key, [&] { done = true; },
      [&](const QString& error) {
        ADD_FAILURE() << error.toStdString();
        done = true;
      });
  EXPECT_TRUE(eventually([&] { return done; }, 15000));
}
