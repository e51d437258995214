#pragma once

#include <QTest>

// Processes events until `condition` holds; false when it did not within the time. Qt's
// QTRY_ macros report to QTest's log only, so a test would pass on their failure.
template <typename Condition>
bool eventually(Condition condition, int timeoutMs = 5000) {
  return QTest::qWaitFor([&] { return static_cast<bool>(condition()); }, timeoutMs);
}
