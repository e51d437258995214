#include "pages/list_pages/contract_documents/contract_documents_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

ContractDocumentsPage::ContractDocumentsPage(QWidget* parent)
    : ListPage("contractDocumentsPage", texts.contractDocuments,
               mediumColumns({texts.name, texts.type}), parent) {}
