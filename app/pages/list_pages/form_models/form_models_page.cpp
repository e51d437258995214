#include "pages/list_pages/form_models/form_models_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

FormModelsPage::FormModelsPage(QWidget* parent)
    : ListPage("formModelsPage", texts.formModels, mediumColumns({texts.name, texts.usage}),
               parent) {}
