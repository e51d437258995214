/*
 * Gathers, for each of seventeen record kinds, a box name, a title as a member of R::Strings, the
 * Permission member that holds its rights, and its list page and editor types. Kinds, pages and
 * editors are only forward-declared, so including this needs no widget headers. registerBoxName
 * turns a kind's box name into a QString. UserAdmin's entry has a null rights member, which is why
 * Permission's sections cover sixteen kinds.
 */
#pragma once

#include <QString>

#include "models/permission.h"
#include "r.h"

// Everything the program says about one register in one place: the box its records live in,
// its title (the drawer's entry and the key of its rights in the administrators' editor), its
// section of an administrator's rights, its list page and its editor. The databases, the
// rights, the drawer and the list pages read it from here; each of them keeps its own order
// of the kinds. The page and editor classes are only named here: whoever builds one includes
// its header.
template <class Kind>
struct RegisterTraits;

// The editor of a register that has none yet: its list opens nothing on "اضافه کردن".
struct NoEditor;

// fromLatin1 is enough because every boxName below is plain ASCII; a kind with no specialization
// fails to compile here.
template <class Kind>
QString registerBoxName() {
  return QString::fromLatin1(RegisterTraits<Kind>::boxName);
}

// The kinds are only named, since the traits hold nothing but pointers and type aliases.
class Account;
class AnnualTradingLevel;
class Building;
class Circular;
class City;
class ConsumableMaterial;
class Contract;
class ContractDocument;
class Credit;
class FormModel;
class LegalDeduction;
class Office;
class Prepayment;
class User;
class UserAdmin;
class Wage;
class Warranty;

class AccountsPage;
class AnnualTradingLevelsPage;
class BuildingsPage;
class CircularsPage;
class CitiesPage;
class ConsumableMaterialsPage;
class ContractsPage;
class ContractDocumentsPage;
class CreditsPage;
class FormModelsPage;
class LegalDeductionsPage;
class OfficesPage;
class PrepaymentsPage;
class UsersPage;
class UserAdminsPage;
class WagesPage;
class WarrantiesPage;

class AccountCrudView;
class AnnualTradingLevelCrudView;
class BuildingCrudView;
class CircularCrudView;
class CityCrudView;
class ConsumableMaterialCrudView;
class ContractCrudView;
class ContractDocumentCrudView;
class CreditCrudView;
class FormModelCrudView;
class LegalDeductionCrudView;
class OfficeCrudView;
class PrepaymentCrudView;
class UserAdminCrudView;
class UserCrudView;
class WageCrudView;
class WarrantyCrudView;

// Every specialization below has these same three constants and two type aliases; code that reads
// one kind's traits reads the others the same way.
template <>
struct RegisterTraits<Account> {
  // Renaming a box name points the kind at a different box, so records kept under the old name
  // would no longer be read.
  static constexpr const char* boxName = "account";
  // A pointer into R::Strings, read as strings.*title, so the title follows whatever R::strings()
  // holds at the time.
  static constexpr auto title = &R::Strings::accounts;
  // A member pointer that kSections in Permission uses to reach this register's map.
  static constexpr auto rights = &Permission::accountMap;
  using ListPage = AccountsPage;
  using Editor = AccountCrudView;
};

// Each rights member must be the map of its own kind; otherwise one register's rights would show
// and be set under another's title.
template <>
struct RegisterTraits<AnnualTradingLevel> {
  static constexpr const char* boxName = "annualTradingLevel";
  static constexpr auto title = &R::Strings::annualTradingLevels;
  static constexpr auto rights = &Permission::annualTradingLevelMap;
  using ListPage = AnnualTradingLevelsPage;
  using Editor = AnnualTradingLevelCrudView;
};

template <>
struct RegisterTraits<Building> {
  static constexpr const char* boxName = "building";
  static constexpr auto title = &R::Strings::buildings;
  static constexpr auto rights = &Permission::buildingMap;
  using ListPage = BuildingsPage;
  using Editor = BuildingCrudView;
};

template <>
struct RegisterTraits<Circular> {
  static constexpr const char* boxName = "circular";
  static constexpr auto title = &R::Strings::circulars;
  static constexpr auto rights = &Permission::circularMap;
  using ListPage = CircularsPage;
  using Editor = CircularCrudView;
};

template <>
struct RegisterTraits<City> {
  static constexpr const char* boxName = "city";
  static constexpr auto title = &R::Strings::cities;
  static constexpr auto rights = &Permission::cityMap;
  using ListPage = CitiesPage;
  using Editor = CityCrudView;
};

template <>
struct RegisterTraits<ConsumableMaterial> {
  // Box names follow no single pattern: this one is not the kind's name, and some below use
  // underscores.
  static constexpr const char* boxName = "material";
  static constexpr auto title = &R::Strings::consumableMaterials;
  static constexpr auto rights = &Permission::consumableMaterialMap;
  using ListPage = ConsumableMaterialsPage;
  using Editor = ConsumableMaterialCrudView;
};

template <>
struct RegisterTraits<Contract> {
  static constexpr const char* boxName = "contract";
  static constexpr auto title = &R::Strings::contracts;
  static constexpr auto rights = &Permission::contractMap;
  using ListPage = ContractsPage;
  using Editor = ContractCrudView;
};

template <>
struct RegisterTraits<ContractDocument> {
  // Underscored, unlike the camel-case annualTradingLevel above.
  static constexpr const char* boxName = "contract_document";
  static constexpr auto title = &R::Strings::contractDocuments;
  static constexpr auto rights = &Permission::contractDocumentMap;
  using ListPage = ContractDocumentsPage;
  using Editor = ContractDocumentCrudView;
};

template <>
struct RegisterTraits<Credit> {
  static constexpr const char* boxName = "credit";
  static constexpr auto title = &R::Strings::credits;
  static constexpr auto rights = &Permission::creditMap;
  using ListPage = CreditsPage;
  using Editor = CreditCrudView;
};

template <>
struct RegisterTraits<FormModel> {
  // The box is named form, not after the kind.
  static constexpr const char* boxName = "form";
  static constexpr auto title = &R::Strings::formModels;
  static constexpr auto rights = &Permission::formModelMap;
  using ListPage = FormModelsPage;
  using Editor = FormModelCrudView;
};

template <>
struct RegisterTraits<LegalDeduction> {
  static constexpr const char* boxName = "legal_deduction";
  static constexpr auto title = &R::Strings::legalDeductions;
  static constexpr auto rights = &Permission::legalDeductionMap;
  using ListPage = LegalDeductionsPage;
  using Editor = LegalDeductionCrudView;
};

template <>
struct RegisterTraits<Office> {
  static constexpr const char* boxName = "office";
  static constexpr auto title = &R::Strings::offices;
  static constexpr auto rights = &Permission::officeMap;
  using ListPage = OfficesPage;
  using Editor = OfficeCrudView;
};

template <>
struct RegisterTraits<Prepayment> {
  static constexpr const char* boxName = "prepayment";
  static constexpr auto title = &R::Strings::prepayments;
  static constexpr auto rights = &Permission::prepaymentMap;
  using ListPage = PrepaymentsPage;
  using Editor = PrepaymentCrudView;
};

// Staff members; userMap is this register's rights, separate from the administrators' register
// below, which has no map.
template <>
struct RegisterTraits<User> {
  static constexpr const char* boxName = "user";
  static constexpr auto title = &R::Strings::users;
  static constexpr auto rights = &Permission::userMap;
  using ListPage = UsersPage;
  using Editor = UserCrudView;
};

// The null rights member needs its explicit type because auto would deduce std::nullptr_t;
// kSections leaves this kind out, so nothing dereferences it.
template <>
struct RegisterTraits<UserAdmin> {
  static constexpr const char* boxName = "user_admin";
  static constexpr auto title = &R::Strings::userAdmins;
  // Only the system administrator works here; there is no section for it.
  static constexpr PermissionsMapPtr Permission::*rights = nullptr;
  using ListPage = UserAdminsPage;
  using Editor = UserAdminCrudView;
};

template <>
struct RegisterTraits<Wage> {
  static constexpr const char* boxName = "wage";
  static constexpr auto title = &R::Strings::wages;
  static constexpr auto rights = &Permission::wageMap;
  using ListPage = WagesPage;
  using Editor = WageCrudView;
};

template <>
struct RegisterTraits<Warranty> {
  static constexpr const char* boxName = "warranty";
  static constexpr auto title = &R::Strings::warranties;
  static constexpr auto rights = &Permission::warrantyMap;
  using ListPage = WarrantiesPage;
  using Editor = WarrantyCrudView;
};
