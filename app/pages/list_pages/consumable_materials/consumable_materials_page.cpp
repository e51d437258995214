#include "pages/list_pages/consumable_materials/consumable_materials_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

ConsumableMaterialsPage::ConsumableMaterialsPage(QWidget* parent)
    : ListPage("consumableMaterialsPage", texts.consumableMaterials,
               mediumColumns({texts.name, texts.unit, texts.rank, texts.totalPrice}), parent) {}
