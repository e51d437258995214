#include "pages/list_pages/accounts/accounts_page.h"

#include "r.h"

namespace {
const R::Strings& texts = R::strings();
}

AccountsPage::AccountsPage(QWidget* parent)
    : ListPage("accountsPage", texts.accounts,
               {{texts.type, ColumnWidth::small},
                {texts.bank, ColumnWidth::medium},
                {texts.accountNumber, ColumnWidth::large}},
               parent) {}
