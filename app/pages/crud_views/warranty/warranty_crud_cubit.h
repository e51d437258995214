/*
 * Makes the warranty editor a name-only editor: NameCrudCubit over WarrantyDatabase, with the
 * warranty-name label and Permission::warranty rights.
 */
#pragma once

#include "database/warranty_database.h"
#include "pages/crud_views/name_crud_cubit.h"
#include "pages/crud_views/warranty/warranty_crud_state.h"

class WarrantyCrudCubit : public NameCrudCubit<Warranty, WarrantyDatabase> {
 public:
  WarrantyCrudCubit() : NameCrudCubit(R::strings().warrantyName, &Permission::warranty) {}
};
