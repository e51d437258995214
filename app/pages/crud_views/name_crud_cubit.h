#pragma once

#include "pages/crud_views/crud_cubit.h"
#include "pages/crud_views/crud_view.h"

// The state holder of a register whose editor has one field besides the id: the record's
// `name`, stored trimmed, rule R.
template <class T, class Database>
class NameCrudCubit : public RegisterCrudCubit<T, Database> {
 public:
  static constexpr auto nameValidator = &Validators::notBlank;

  NameCrudCubit(const QString& nameLabel, PermissionSection section)
      : RegisterCrudCubit<T, Database>(
            section,
            {CrudField<T>::text(QStringLiteral("name"), nameLabel, &T::name, nameValidator)}) {}
};

// The editor view of such a register: the id field with a space of 30 below it.
template <class Cubit>
class NameCrudView : public CrudView<Cubit> {
 public:
  using Item = typename CrudView<Cubit>::Item;

  explicit NameCrudView(bool addMode, Item item = nullptr, QWidget* parent = nullptr)
      : CrudView<Cubit>(addMode, std::move(item), {.idSpaceBelow = true}, parent) {}
};
