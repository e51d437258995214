#include "pages/home/home_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/admin_session.h"
#include "models/register_traits.h"
#include "pages/activity/activity_page.h"
#include "pages/calculations/calculations_page.h"
#include "pages/crud_views/crud_result.h"
#include "pages/crud_views/user_admin/user_admin_crud_view.h"
#include "pages/list_pages/accounts/accounts_page.h"
#include "pages/list_pages/annual_trading_levels/annual_trading_levels_page.h"
#include "pages/list_pages/buildings/buildings_page.h"
#include "pages/list_pages/circulars/circulars_page.h"
#include "pages/list_pages/cities/cities_page.h"
#include "pages/list_pages/consumable_materials/consumable_materials_page.h"
#include "pages/list_pages/contract_documents/contract_documents_page.h"
#include "pages/list_pages/contracts/contracts_page.h"
#include "pages/list_pages/credits/credits_page.h"
#include "pages/list_pages/form_models/form_models_page.h"
#include "pages/list_pages/legal_deductions/legal_deductions_page.h"
#include "pages/list_pages/offices/offices_page.h"
#include "pages/list_pages/prepayments/prepayments_page.h"
#include "pages/list_pages/user_admins/user_admins_page.h"
#include "pages/list_pages/users/users_page.h"
#include "pages/list_pages/wages/wages_page.h"
#include "pages/list_pages/warranties/warranties_page.h"
#include "pages/reporting/reporting_page.h"
#include "platform/focus_taking.h"
#include "r.h"
#include "splash_screen_page.h"
#include "widgets/custom_toast.h"
#include "widgets/home_app_bar.h"

namespace {

template <typename Page>
QWidget* make() {
  return new Page;
}

// A register's entry: its title and its list page.
template <class Kind>
DrawerMenu::Entry registerEntry(bool isSubItem, bool systemAdminOnly = false) {
  using Traits = RegisterTraits<Kind>;
  return {R::strings().*Traits::title, isSubItem, make<typename Traits::ListPage>, systemAdminOnly};
}

template <class... Kinds>
void appendGroup(std::vector<DrawerMenu::Entry>& entries) {
  (entries.push_back(registerEntry<Kinds>(true)), ...);
}

}  // namespace

HomePage::HomePage(QWidget* parent) : QWidget(parent), _cubit(std::make_unique<HomeCubit>()) {
  setObjectName("homePage");
  setLayoutDirection(Qt::RightToLeft);
  new CubitConsumer<HomeState>(
      _cubit.get(), this, [this](const HomeState& state) { _setStateListener(state); },
      [](const HomeState&, const HomeState& current) { return current.status == HomeStatus::init; },
      [this](const HomeState&) { buildScaffold(); });
  // However the page is reached (registration, sign-in, or the splash page with the
  // administrator still signed in), a keyboard user starts on the name button.
  focusWhenFirstShown(
      this, [this]() -> QWidget* { return appBar_ ? appBar_->adminMenuButton() : nullptr; });
}

HomePage::~HomePage() {
  _cubit->close();
}

QPointer<Navigator>& HomePage::innerNavigator() {
  static QPointer<Navigator> navigator;
  return navigator;
}

Navigator* HomePage::navigatorKey() {
  return innerNavigator();
}

std::vector<DrawerMenu::Entry> HomePage::drawerEntries() {
  const R::Strings& t = R::strings();
  std::vector<DrawerMenu::Entry> entries;
  appendGroup<AnnualTradingLevel, LegalDeduction, Prepayment, Warranty, Contract, Credit, Account,
              ContractDocument, ConsumableMaterial, Wage, FormModel, Office, User, Building, City,
              Circular>(entries);
  entries.push_back({t.activity, false, make<ActivityPage>});
  entries.push_back({t.calculationOperations, false, make<CalculationsPage>});
  entries.push_back({t.reporting, false, make<ReportingPage>});
  entries.push_back(registerEntry<UserAdmin>(false, true));
  return entries;
}

HomePage::ProfileEditorFactory& HomePage::profileEditor() {
  static ProfileEditorFactory factory;
  return factory;
}

// The first build makes the scaffold; later ones read the administrator again and keep the
// drawer's selection, the group's state and the pages on the inner navigator.
void HomePage::buildScaffold() {
  if (appBar_) {
    appBar_->refresh();
    drawer_->refresh();
    return;
  }
  auto* scaffold = new QWidget(this);
  scaffold->setObjectName("scaffold");
  scaffold->setAttribute(Qt::WA_StyledBackground);
  auto* column = new QVBoxLayout(scaffold);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  appBar_ = new HomeAppBar(
      kAppBarHeight, [this] { _cubit->onEditProfileTap(); }, [this] { _cubit->onLogoutTap(); },
      scaffold);
  column->addWidget(appBar_);
  column->addWidget(buildBody(), 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scaffold);
}

// The drawer takes a quarter of the width (the right one), the inner navigator the rest.
QWidget* HomePage::buildBody() {
  auto* body = new QWidget;
  body->setObjectName("homePage.body");
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The chosen page becomes the only page of the inner navigator: whatever list or editor was
  // open goes.
  drawer_ = new DrawerMenu(
      drawerEntries(),
      [](QWidget* page) {
        if (Navigator* navigator = navigatorKey()) {
          navigator->pushAndRemoveAll(page);
        } else {
          delete page;
        }
      },
      body);
  drawer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(drawer_, 1);
  navigator_ = new Navigator(body);
  navigator_->setObjectName("homeNavigator");
  navigator_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(navigator_, 3);
  // The initial route: an empty box until a drawer entry is chosen.
  auto* empty = new QWidget;
  empty->setObjectName("homePage.emptyRoute");
  navigator_->push(empty);
  innerNavigator() = navigator_;
  return body;
}

bool HomePage::_pushPage(QWidget* page, Navigator::ResultCallback onResult, QWidget* opener) {
  Navigator* navigator = navigatorKey();
  if (!navigator) {
    delete page;
    return false;
  }
  if (opener)
    navigator->pushTakingFocus(page, opener, std::move(onResult));
  else
    navigator->push(page, std::move(onResult));
  return true;
}

void HomePage::_setStateListener(const HomeState& state) {
  switch (state.status) {
    case HomeStatus::navigateToSplashScreen:
      if (Navigator* root = Navigator::rootOf(this); root && root != navigator_)
        root->replace(new SplashScreenPage);
      break;
    case HomeStatus::navigateToUserAdminCrudView:
      openProfileEditor();
      break;
    case HomeStatus::showWarningMessage:
      showToastWarning(this, state.warningMessage);
      break;
    case HomeStatus::init:
      break;
  }
}

void HomePage::openProfileEditor() {
  const auto admin = AdminSession::current();
  if (!admin)
    return;
  QWidget* editor = profileEditor() ? profileEditor()(admin) : UserAdminCrudView::ownProfile(admin);
  if (!editor)
    return;
  QPointer<HomePage> self(this);
  // Opened from the app bar's menu: the editor takes the focus and gives it back to the name
  // button when it closes.
  _pushPage(
      editor,
      [self](const QVariant& result) {
        if (self && result.typeId() == QMetaType::QVariantMap &&
            result.toMap().contains(CrudResult::editedKey()))
          self->_cubit->anItemEdited();
      },
      appBar_->adminMenuButton());
}
