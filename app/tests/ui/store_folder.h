#pragma once

#include <QString>

#include "pelm/pelm.h"
#include "platform/service_locator.h"
#include "startup.h"
#include "tests/core/database_fixture.h"
#include "utils.h"

// Starts up as the program does, but beside a pretend executable in `folder`: the store
// points at its "databases" folder and the services are registered afresh.
inline void startUpIn(const QString& folder) {
  Utils::setAppPathForTesting(folder);
  openStoreForTesting();
  ServiceLocator::instance().reset();
  setupSingletons(ServiceLocator::instance());
}

inline void leaveStartUp() {
  ServiceLocator::instance().reset();
  Utils::setAppPathForTesting(std::nullopt);
}
