#pragma once

#include <QString>
#include <optional>

// A reader of a text field of the record that `link` points to in a T: none without that
// record. The list columns and the list search read linked records the same way.
template <typename T, typename Link, typename Field>
auto linkedFieldText(Link link, Field field) {
  return [link, field](const T& item) -> std::optional<QString> {
    const auto& linked = item.*link;
    if (!linked) {
      return std::nullopt;
    }
    return (*linked).*field;
  };
}
