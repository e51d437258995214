#include "data_table_sources/consumable_materials_source.h"

using C = Columns<ConsumableMaterial>;

ConsumableMaterialsSource::ConsumableMaterialsSource(std::shared_ptr<Items> items,
                                                     ItemTap onItemTap)
    : CustomDataTableSource(
          std::move(items), std::move(onItemTap),
          {C::id(), C::text(&ConsumableMaterial::name), C::text(&ConsumableMaterial::unit),
           C::text(&ConsumableMaterial::rank), C::text(&ConsumableMaterial::totalPrice)}) {}
