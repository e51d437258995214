#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QMap>
#include <functional>
#include <vector>

class QVBoxLayout;

// One entry of the drawer: a rounded surface filled with the secondary colour while it is
// the chosen entry. An entry of the group "اطلاعات پایه" is drawn smaller and further in.
class MenuButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kRadius = 25;

  MenuButton(bool selected, const QString& title, bool isSubItem,
             std::function<void(const QString&)> onTap, QWidget* parent = nullptr);

  bool selected() const { return selected_; }
  void setSelected(bool selected);
  const QString& title() const { return title_; }
  bool isSubItem() const { return isSubItem_; }
  int textFontSize() const { return _textFontSize; }
  // The filled surface, inside the entry's insets.
  QRect surfaceRect() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void _onTap();
  QFont titleFont() const;
  QMargins insets() const;
  QRect textRect(const QRect& surface) const;

  bool selected_;
  QString title_;
  bool isSubItem_;
  std::function<void(const QString&)> onTap_;
  int _textFontSize;
  bool hovered_ = false;
};

// The drawer: the group "اطلاعات پایه" with its entries, then the top-level entries; an entry
// for the system administrator alone shows only to them. Choosing an entry hands its new page
// to `showPage`.
class DrawerMenu : public QFrame {
  Q_OBJECT

 public:
  struct Entry {
    QString title;
    bool isSubItem = false;
    std::function<QWidget*()> page;
    bool systemAdminOnly = false;
  };

  DrawerMenu(std::vector<Entry> entries, std::function<void(QWidget*)> showPage,
             QWidget* parent = nullptr);

  // The titles in display order: the group's, then the top-level entries.
  QStringList entryTitles() const;

  // Reads the signed-in administrator again (whether the system administrator's entries show).
  void refresh();

  bool isSelected(const QString& title) const { return _selection.value(title, false); }
  QAbstractButton* groupHeader() const { return groupHeader_; }
  bool isGroupExpanded() const;
  void setGroupExpanded(bool expanded);
  // The entry of `title`, null when there is none.
  MenuButton* entry(const QString& title) const;

 private:
  void _onMenuItemTap(const QString& title);
  MenuButton* buildMenuButton(bool isSubItem, bool selected, const QString& title);
  QWidget* buildBaseInfoExpansionView();

  std::vector<Entry> entries_;
  std::function<void(QWidget*)> showPage_;
  QMap<QString, bool> _selection;
  QMap<QString, MenuButton*> buttons_;
  QAbstractButton* groupHeader_ = nullptr;
  QWidget* groupChildren_ = nullptr;
};
