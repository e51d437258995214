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

// The drawer: the group "اطلاعات پایه" with the sixteen registers, then the activities,
// calculations, reports and, for the system administrator alone, the administrators.
// Choosing an entry shows its page as the only page of the home page's inner navigator.
class DrawerMenu : public QFrame {
  Q_OBJECT

 public:
  explicit DrawerMenu(QWidget* parent = nullptr);

  // The titles in display order: the group's sixteen, then the four top-level entries.
  static QStringList entryTitles();

  // Reads the signed-in administrator again (whether "مدیران سیستم" shows).
  void refresh();

  bool isSelected(const QString& title) const { return _selection.value(title, false); }
  QAbstractButton* groupHeader() const { return groupHeader_; }
  bool isGroupExpanded() const;
  void setGroupExpanded(bool expanded);
  // The entry of `title`, null when there is none.
  MenuButton* entry(const QString& title) const;

 private:
  struct Entry {
    QString title;
    bool isSubItem;
    std::function<QWidget*()> page;
  };

  static const std::vector<Entry>& entries();
  void _onMenuItemTap(const QString& title);
  void _pushPage(QWidget* page);
  MenuButton* buildMenuButton(bool isSubItem, bool selected, const QString& title);
  QWidget* buildBaseInfoExpansionView();

  QMap<QString, bool> _selection;
  QMap<QString, MenuButton*> buttons_;
  QAbstractButton* groupHeader_ = nullptr;
  QWidget* groupChildren_ = nullptr;
};
