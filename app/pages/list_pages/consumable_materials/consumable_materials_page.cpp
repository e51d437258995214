/*
 * The consumable materials page; its base runs the first load during construction.
 */
#include "pages/list_pages/consumable_materials/consumable_materials_page.h"

ConsumableMaterialsPage::ConsumableMaterialsPage(QWidget* parent)
    : ListPage("consumableMaterialsPage", parent) {}
