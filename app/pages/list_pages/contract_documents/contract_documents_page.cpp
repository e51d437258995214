/*
 * The contract documents page; its base loads the register at once.
 */
#include "pages/list_pages/contract_documents/contract_documents_page.h"

ContractDocumentsPage::ContractDocumentsPage(QWidget* parent)
    : ListPage("contractDocumentsPage", parent) {}
