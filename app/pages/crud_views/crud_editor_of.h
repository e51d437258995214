#pragma once

#include <QWidget>
#include <memory>

// The editor view of each record kind: a kind's view header specialises this with its
// `View`, so that the kind's list page opens that editor. A kind without a specialisation
// has no editor yet.
template <class T>
struct CrudEditorOf;

template <class T>
concept HasCrudEditor = requires {
  typename CrudEditorOf<T>::View;
};

// The editor of `item`'s kind: a new record when addMode, else `item` in view mode.
template <HasCrudEditor T>
QWidget* buildCrudEditor(bool addMode, const std::shared_ptr<T>& item) {
  using View = typename CrudEditorOf<T>::View;
  return new View(addMode, addMode ? nullptr : item);
}
