/*
 * Declares the material types' list columns: the id, then name, unit, rank and total price. All
 * four are stored texts, shown as they are and sorted as text, so a total of "1000" sorts before
 * "999".
 */
#include "data_table_sources/consumable_materials_source.h"

#include "r.h"

using C = Columns<ConsumableMaterial>;

std::vector<SourceColumn<ConsumableMaterial>> ConsumableMaterialsSource::columns() {
  const R::Strings& t = R::strings();
  return {C::id(), C::text(t.name, &ConsumableMaterial::name),
          C::text(t.unit, &ConsumableMaterial::unit), C::text(t.rank, &ConsumableMaterial::rank),
          C::text(t.totalPrice, &ConsumableMaterial::totalPrice)};
}

ConsumableMaterialsSource::ConsumableMaterialsSource(std::shared_ptr<Items> items,
                                                     ItemTap onItemTap)
    : CustomDataTableSource(std::move(items), std::move(onItemTap), columns()) {}
