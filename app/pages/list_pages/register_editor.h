#pragma once

#include <QWidget>
#include <memory>
#include <type_traits>

#include "models/register_traits.h"

template <class Kind>
concept HasCrudEditor = !std::is_same_v<typename RegisterTraits<Kind>::Editor, NoEditor>;

// The editor of `item`'s kind, as its traits name it: a new record when addMode, else `item`
// in view mode. Where this is used, the editor's header must be included.
template <HasCrudEditor Kind>
QWidget* buildCrudEditor(bool addMode, const std::shared_ptr<Kind>& item) {
  using View = typename RegisterTraits<Kind>::Editor;
  return new View(addMode, addMode ? nullptr : item);
}
