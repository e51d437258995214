#pragma once

#include <QAccessible>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <initializer_list>
#include <vector>

// Qt's accessibility events of the kinds listened for (focus and selection unless told)
// while a screen reader listens, heard here instead of by the platform.
struct Heard {
  QAccessible::Event type;
  int child;
  int row;  // of the cell the event's interface resolved to, -2 for none
  int column;
  QAccessible::State state;  // of that cell as the event went out
  QAccessible::Role role;    // of what the event names, as it went out
  QString name;
  const QObject* object;  // that the event is of
};

inline std::vector<Heard>& heard() {
  static std::vector<Heard> events;
  return events;
}

inline std::vector<QAccessible::Event>& listenedFor() {
  static std::vector<QAccessible::Event> types;
  return types;
}

inline void listen(QAccessibleEvent* event) {
  if (std::find(listenedFor().begin(), listenedFor().end(), event->type()) == listenedFor().end())
    return;
  QAccessibleInterface* named = event->accessibleInterface();
  QAccessibleInterface* target = event->child() >= 0 ? named : nullptr;
  QAccessibleTableCellInterface* cell = target ? target->tableCellInterface() : nullptr;
  heard().push_back(
      {event->type(), event->child(), cell ? cell->rowIndex() : -2, cell ? cell->columnIndex() : -2,
       target ? target->state() : QAccessible::State(), named ? named->role() : QAccessible::NoRole,
       named ? named->text(QAccessible::Name) : QString(), event->object()});
}

// Only a platform with an accessibility bridge switches accessibility on, and only once the
// desktop's accessibility bus says a screen reader runs (run_with_screen_reader.sh); offscreen
// it stays off.
class ListeningScreenReader {
 public:
  explicit ListeningScreenReader(std::initializer_list<QAccessible::Event> types =
                                     {QAccessible::Focus, QAccessible::SelectionAdd})
      : previous_(QAccessible::installUpdateHandler(&listen)) {
    listenedFor().assign(types);
    heard().clear();
  }
  ~ListeningScreenReader() { QAccessible::installUpdateHandler(previous_); }
  static bool switchedOn() {
    return QTest::qWaitFor([] { return QAccessible::isActive(); });
  }

 private:
  QAccessible::UpdateHandler previous_;
};

// The names of the labels that a control is labelled by, which a reader says with it.
inline QStringList labelsOf(QAccessibleInterface* node) {
  QStringList names;
  for (const auto& [label, relation] : node->relations(QAccessible::Label))
    names << label->text(QAccessible::Name);
  return names;
}
