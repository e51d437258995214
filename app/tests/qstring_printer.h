#pragma once

#include <QString>
#include <ostream>

// GoogleTest prints a failed comparison of texts as they read, not as a row of UTF-16 units.
// Given to every test source by the build, so that each one prints a QString the same way.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
