/*
 * The contracts page; its base loads the register while being constructed.
 */
#include "pages/list_pages/contracts/contracts_page.h"

ContractsPage::ContractsPage(QWidget* parent) : ListPage("contractsPage", parent) {}
