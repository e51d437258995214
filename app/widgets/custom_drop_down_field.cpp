#include "widgets/custom_drop_down_field.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include "widgets/accessible_own_action.h"

namespace {

// Where a frameless line edit starts its text: the chosen text lines up with the typed text
// of the fields above and below it.
constexpr int kTextInset = 2;
constexpr int kArrowWidth = 24;
constexpr int kItemHeight = 36;
const QColor kArrowColor(0x61, 0x61, 0x61);

// From the start edge of `outer` to that of `inner`, a widget inside it.
int startOffset(const QWidget* inner, const QWidget* outer) {
  const QRect place(inner->mapTo(outer, QPoint(0, 0)), inner->size());
  return inner->layoutDirection() == Qt::RightToLeft ? outer->width() - place.right() - 1
                                                     : place.left();
}

// A combo box drawn as the text-like inputs are: the outlined box around it is the field's
// (its parent), the chosen text sits where a line edit puts its text, a chevron marks the end
// edge, and the list opens under the outlined box at its width.
class DropDownBox : public QComboBox {
 public:
  explicit DropDownBox(QWidget* parent);

  // From the outlined box's start edge to where the text begins.
  int textStart() const { return startOffset(this, parentWidget()) + kTextInset; }

  // An inert box looks enabled, but a screen reader hears that it is not.
  void setInteractive(bool interactive) {
    if (interactive == interactive_)
      return;
    interactive_ = interactive;
    if (!interactive)
      hidePopup();
    reportUsableChanged(this);
  }
  bool isInteractive() const { return interactive_; }

  void showPopup() override {
    if (!interactive_)
      return;
    QWidget* popup = view()->window();
    popup->setLayoutDirection(layoutDirection());
    // Without a choice nothing is current: the list would make its first item current,
    // unmarked, when it takes the focus, so that Down went to the second and Enter chose
    // the first.
    if (currentIndex() < 0)
      view()->setCurrentIndex(QModelIndex());
    QComboBox::showPopup();
    placePopup(popup);
  }

 protected:
  // The open list with nothing highlighted: Enter closes it choosing nothing; End and
  // Page Down go from the first item, as the other keys do.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view() && event->type() == QEvent::KeyPress &&
        !view()->currentIndex().isValid()) {
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
          hidePopup();
          return true;
        case Qt::Key_End:
        case Qt::Key_PageDown:
          if (const QModelIndex first = model()->index(0, modelColumn(), rootModelIndex());
              first.isValid())
            view()->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
          break;
        default:
          break;
      }
    }
    return QComboBox::eventFilter(watched, event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (!interactive_) {
      event->ignore();
      return;
    }
    QComboBox::keyPressEvent(event);
  }

  // The editor scrolls under the pointer: a wheel passing over an unfocused drop-down must
  // not change its choice on the way.
  void wheelEvent(QWheelEvent* event) override {
    if (!interactive_ || !hasFocus()) {
      event->ignore();
      return;
    }
    QComboBox::wheelEvent(event);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Qt::LayoutDirection direction = layoutDirection();
    const QRect logical = rect().adjusted(kTextInset, 0, -(kTextInset + kArrowWidth), 0);
    const QRect textArea = QStyle::visualRect(direction, rect(), logical);
    if (currentIndex() >= 0) {
      p.setPen(palette().color(QPalette::Text));
      p.setFont(font());
      const QString shown =
          fontMetrics().elidedText(currentText(), Qt::ElideRight, textArea.width());
      p.drawText(textArea, QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter),
                 shown);
    }
    const QRect arrowArea = QStyle::visualRect(
        direction, rect(), QRect(width() - kArrowWidth, 0, kArrowWidth, height()));
    const QPointF c = QRectF(arrowArea).center();
    QPen pen(kArrowColor, 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({c + QPointF(-5, -2.5), c + QPointF(0, 2.5), c + QPointF(5, -2.5)}));
  }

 private:
  // Under the outlined box, as wide as it; above it when the screen has no room below.
  void placePopup(QWidget* popup) const {
    const QWidget* outline = parentWidget();
    const QRect box(outline->mapToGlobal(QPoint(0, 0)), outline->size());
    QRect place(box.bottomLeft() + QPoint(0, 1), QSize(box.width(), popup->height()));
    if (const QScreen* screen = this->screen()) {
      const QRect available = screen->availableGeometry();
      if (place.bottom() > available.bottom() && box.top() - available.top() > place.height())
        place.moveBottom(box.top() - 1);
    }
    popup->setGeometry(place);
  }

  bool interactive_ = true;
};

// An item of the open list: the highlight across the whole row, the text where the field's
// own text stands.
class DropDownItemDelegate : public QStyledItemDelegate {
 public:
  explicit DropDownItemDelegate(DropDownBox* box) : QStyledItemDelegate(box), box_(box) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle* style = item.widget ? item.widget->style() : box_->style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);
    const int inset = box_->textStart();  // the list stands where the outlined box does
    const QRect text = item.rect.adjusted(inset, 0, -inset, 0);
    const bool highlighted = item.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(item.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(item.font);
    painter->drawText(text,
                      QStyle::visualAlignment(item.direction, Qt::AlignLeft | Qt::AlignVCenter),
                      item.fontMetrics.elidedText(item.text, Qt::ElideRight, text.width()));
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    return {hint.width() + 2 * box_->textStart(), std::max(hint.height(), kItemHeight)};
  }

 private:
  DropDownBox* box_;
};

// The menu-like delegate some styles give a combo box draws no highlight under the style
// sheet.
DropDownBox::DropDownBox(QWidget* parent) : QComboBox(parent) {
  setItemDelegate(new DropDownItemDelegate(this));
  // Installed after the popup's own filter, so that it sees the list's keys first.
  view()->installEventFilter(this);
}

// The drop-down as a screen reader meets it. On this desktop a combo box is named by its
// choice and takes its label from a labelled-by relation, which Qt looks for among the box's
// siblings; the field's label sits on the outline, a level up, so Qt's own interface finds
// none. This one ties the box to the field's label whose buddy it is, and otherwise answers
// as a combo box does: the choice as its name and value (the label while none is chosen),
// the list as its child, and actions that open and close it.
class AccessibleDropDown : public AccessibleOwnAction {
 public:
  explicit AccessibleDropDown(DropDownBox* box)
      : AccessibleOwnAction(box, QAccessible::ComboBox, {showMenuAction(), pressAction()}) {}

  QString text(QAccessible::Text kind) const override {
    if ((kind == QAccessible::Name || kind == QAccessible::Value) && box()->currentIndex() >= 0 &&
        !box()->currentText().isEmpty())
      return box()->currentText();
    return QAccessibleWidget::text(kind);
  }

  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    const QWidget* field = box()->parentWidget();
    while (field && !qobject_cast<const CustomDropDownField*>(field))
      field = field->parentWidget();
    if (!(match & QAccessible::Label) || !field)
      return related;
    for (QLabel* label : field->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->buddy() == box())
        related.append({QAccessible::queryAccessibleInterface(label), QAccessible::Label});
    }
    return related;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view()->isVisible();
    state.disabled = state.disabled || !box()->isInteractive();
    return state;
  }

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == box()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  void act() override {
    if (box()->view()->isVisible())
      box()->hidePopup();
    else
      box()->showPopup();
  }

 private:
  DropDownBox* box() const { return static_cast<DropDownBox*>(widget()); }
};

QAccessibleInterface* makeAccessible(const QString&, QObject* object) {
  auto* box = dynamic_cast<DropDownBox*>(object);
  return box ? new AccessibleDropDown(box) : nullptr;
}

}  // namespace

CustomDropDownField::CustomDropDownField(TextController* controller, const QStringList& items,
                                         const QString& label, std::optional<QString> initialValue,
                                         bool enabled, FieldValidator validator, QWidget* parent)
    : FormField("dropDown:" + label, label, parent),
      controller_(controller),
      combo_(new DropDownBox(this)) {
  QAccessible::installFactory(&makeAccessible);  // once: a second install changes nothing
  setValidator(std::move(validator));
  controller->setText(initialValue.value_or(QString()));
  combo_->setObjectName(objectName() + ".input");
  setEditor(combo_);
  if (auto* label = findChild<QLabel*>(objectName() + ".label", Qt::FindDirectChildrenOnly))
    label->setBuddy(combo_);
  setItems(items);
  connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!showing_ && controller_ && index >= 0)
      controller_->setText(combo_->itemText(index));
  });
  connect(controller, &TextController::textChanged, this, &CustomDropDownField::showChoice);
  setInteractive(enabled);
}

std::optional<QString> CustomDropDownField::value() const {
  if (!controller_ || controller_->text().isEmpty())
    return std::nullopt;
  return controller_->text();
}

// Ignoring pointer and keyboard input keeps the look of an enabled field.
void CustomDropDownField::setInteractive(bool enabled) {
  static_cast<DropDownBox*>(combo_)->setInteractive(enabled);
  combo_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
  setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
  combo_->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
}

void CustomDropDownField::setItems(const QStringList& items) {
  if (items == this->items())
    return;
  const QScopedValueRollback showing(showing_, true);
  combo_->clear();
  combo_->addItems(items);
  showChoice(controller_ ? controller_->text() : QString());
}

QStringList CustomDropDownField::items() const {
  QStringList texts;
  for (int i = 0; i < combo_->count(); ++i)
    texts.append(combo_->itemText(i));
  return texts;
}

void CustomDropDownField::showChoice(const QString& text) {
  const QScopedValueRollback showing(showing_, true);
  combo_->setCurrentIndex(text.isEmpty() ? -1 : combo_->findText(text));
}
