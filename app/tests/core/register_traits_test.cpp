#include "models/register_traits.h"

#include <gtest/gtest.h>

#include <QSet>

// Each register's traits name its own box, title and rights section: a copied entry would
// make two registers share one box file or one line of the administrators' rights.
namespace {

struct Entry {
  QString boxName;
  QString title;
  PermissionsMapPtr Permission::*rights;
};

template <class... Kinds>
std::vector<Entry> entriesOf() {
  return {{registerBoxName<Kinds>(), R::strings().*RegisterTraits<Kinds>::title,
           RegisterTraits<Kinds>::rights}...};
}

TEST(RegisterTraitsTest, EveryRegisterHasItsOwnBoxTitleAndRightsSection) {
  const std::vector<Entry> entries =
      entriesOf<Account, AnnualTradingLevel, Building, Circular, City, ConsumableMaterial, Contract,
                ContractDocument, Credit, FormModel, LegalDeduction, Office, Prepayment, User,
                UserAdmin, Wage, Warranty>();
  QSet<QString> boxes, titles;
  QList<PermissionsMapPtr Permission::*> sections;
  for (const Entry& entry : entries) {
    EXPECT_FALSE(entry.boxName.isEmpty());
    EXPECT_FALSE(entry.title.isEmpty());
    boxes << entry.boxName;
    titles << entry.title;
    if (entry.rights) {
      EXPECT_FALSE(sections.contains(entry.rights)) << entry.title.toStdString();
      sections << entry.rights;
    }
  }
  EXPECT_EQ(boxes.size(), 17);
  EXPECT_EQ(titles.size(), 17);
  // The administrators' own register has no section.
  EXPECT_EQ(sections.size(), 16);
  EXPECT_EQ(RegisterTraits<UserAdmin>::rights, nullptr);
}

}  // namespace
