/*
 * The form models page; its base loads the register at once.
 */
#include "pages/list_pages/form_models/form_models_page.h"

FormModelsPage::FormModelsPage(QWidget* parent) : ListPage("formModelsPage", parent) {}
