#include "pages/home/home_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/admin_session.h"
#include "pages/crud_views/crud_result.h"
#include "splash_screen_page.h"
#include "widgets/custom_toast.h"
#include "widgets/drawer_menu.h"
#include "widgets/home_app_bar.h"

HomePage::HomePage(QWidget* parent) : QWidget(parent), _cubit(std::make_unique<HomeCubit>()) {
  setObjectName("homePage");
  setLayoutDirection(Qt::RightToLeft);
  new CubitConsumer<HomeState>(
      _cubit.get(), this, [this](const HomeState& state) { _setStateListener(state); },
      [](const HomeState&, const HomeState& current) { return current.status == HomeStatus::init; },
      [this](const HomeState&) { buildScaffold(); });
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
  drawer_ = new DrawerMenu(body);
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

bool HomePage::_pushPage(QWidget* page, Navigator::ResultCallback onResult) {
  Navigator* navigator = navigatorKey();
  if (!navigator) {
    delete page;
    return false;
  }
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
  if (!profileEditor() || !admin)
    return;
  QWidget* editor = profileEditor()(admin);
  if (!editor)
    return;
  QPointer<HomePage> self(this);
  _pushPage(editor, [self](const QVariant& result) {
    if (self && result.typeId() == QMetaType::QVariantMap &&
        result.toMap().contains(CrudResult::editedKey()))
      self->_cubit->anItemEdited();
  });
}
