#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "pages/home/home_cubit.h"
#include "platform/navigator.h"
#include "widgets/drawer_menu.h"

class HomeAppBar;
class UserAdmin;

// The frame of all a signed-in administrator does: the app bar above, the drawer at the
// right and the inner navigator, where the chosen register's list and its editors show.
class HomePage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAppBarHeight = 100;

  // Builds the editor of the signed-in administrator's own profile (no delete button, no
  // rights), which pops the inner navigator with {"edited": record} once it has saved.
  using ProfileEditorFactory = std::function<QWidget*(std::shared_ptr<UserAdmin> item)>;

  explicit HomePage(QWidget* parent = nullptr);
  ~HomePage() override;

  // The inner navigator of the home page on screen; null while there is none.
  static Navigator* navigatorKey();
  // The drawer's entries: the sixteen registers of the group "اطلاعات پایه", then the
  // activities, calculations, reports and, for the system administrator alone, the
  // administrators.
  static std::vector<DrawerMenu::Entry> drawerEntries();
  // Test seam: what "ویرایش پروفایل" opens in place of the administrators' editor; while
  // empty, that editor opens.
  static ProfileEditorFactory& profileEditor();

  HomeCubit* cubit() const { return _cubit.get(); }
  HomeAppBar* appBar() const { return appBar_; }
  DrawerMenu* drawer() const { return drawer_; }

  // Pushes `page` on the inner navigator in a fade; `onResult` gets what it is popped with.
  // A page opened from `opener`, a control outside the navigator, takes the focus and gives it
  // back when it closes. False, and nothing pushed, when there is no inner navigator.
  static bool _pushPage(QWidget* page, Navigator::ResultCallback onResult = {},
                        QWidget* opener = nullptr);

 private:
  void _setStateListener(const HomeState& state);
  void buildScaffold();
  QWidget* buildBody();
  void openProfileEditor();

  static QPointer<Navigator>& innerNavigator();

  // The established name of a page's state holder, leading underscore included.
  std::unique_ptr<HomeCubit> _cubit;
  HomeAppBar* appBar_ = nullptr;
  DrawerMenu* drawer_ = nullptr;
  Navigator* navigator_ = nullptr;
};
