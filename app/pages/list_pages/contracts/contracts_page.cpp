#include "pages/list_pages/contracts/contracts_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

ContractsPage::ContractsPage(QWidget* parent)
    : ListPage("contractsPage", texts.contracts,
               mediumColumns({texts.firstType, texts.secondType, texts.thirdType}), parent) {}
