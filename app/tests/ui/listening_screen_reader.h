#pragma once

#include <QAccessible>
#include <QTest>
#include <vector>

// Qt's focus and selection events while a screen reader listens, heard here instead of by
// the platform.
struct Heard {
  QAccessible::Event type;
  int child;
  int row;  // of the cell the event's interface resolved to, -2 for none
  int column;
  QAccessible::State state;  // of that cell as the event went out
};

inline std::vector<Heard>& heard() {
  static std::vector<Heard> events;
  return events;
}

inline void listen(QAccessibleEvent* event) {
  if (event->type() != QAccessible::Focus && event->type() != QAccessible::SelectionAdd)
    return;
  QAccessibleInterface* target = event->child() >= 0 ? event->accessibleInterface() : nullptr;
  QAccessibleTableCellInterface* cell = target ? target->tableCellInterface() : nullptr;
  heard().push_back({event->type(), event->child(), cell ? cell->rowIndex() : -2,
                     cell ? cell->columnIndex() : -2,
                     target ? target->state() : QAccessible::State()});
}

// Only a platform with an accessibility bridge switches accessibility on, and only once the
// desktop's accessibility bus says a screen reader runs (run_with_screen_reader.sh); offscreen
// it stays off.
class ListeningScreenReader {
 public:
  ListeningScreenReader() : previous_(QAccessible::installUpdateHandler(&listen)) {
    heard().clear();
  }
  ~ListeningScreenReader() { QAccessible::installUpdateHandler(previous_); }
  static bool switchedOn() {
    return QTest::qWaitFor([] { return QAccessible::isActive(); });
  }

 private:
  QAccessible::UpdateHandler previous_;
};
