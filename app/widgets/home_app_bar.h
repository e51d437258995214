#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;

// The home page's bar: the program's title, and the signed-in administrator's name with a
// menu to edit the profile or sign out.
class HomeAppBar : public QWidget {
  Q_OBJECT

 public:
  HomeAppBar(int height, std::function<void()> onEditProfileTap, std::function<void()> onLogoutTap,
             QWidget* parent = nullptr);

  int barHeight() const { return height_; }
  QSize sizeHint() const override;

  // Reads the administrator's name again.
  void refresh();

  QString adminName() const;
  QPushButton* adminMenuButton() const { return dropDown_; }
  QMenu* adminMenu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void _onEditProfileTap();
  void _onLogoutTap();
  QPushButton* buildAdminDropDown();
  void addMenuItem(const QString& text, void (HomeAppBar::*onChosen)());

  int height_;
  std::function<void()> onEditProfileTap_;
  std::function<void()> onLogoutTap_;
  QPushButton* dropDown_ = nullptr;
  QLabel* name_ = nullptr;
  QMenu* menu_ = nullptr;
};
