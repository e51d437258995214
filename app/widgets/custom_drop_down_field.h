#pragma once

#include <QPointer>
#include <QStringList>
#include <optional>

#include "widgets/form.h"
#include "widgets/text_controller.h"

class QComboBox;

// A choice among texts, bound to a controller: the controller's text is the choice, "" for
// none. The choice shows when the controller's text is among the options; whatever chooses
// an option (a tap, the keyboard, an accessibility client) writes it into the controller.
// A disabled drop-down looks the same but cannot be opened.
class CustomDropDownField : public FormField {
  Q_OBJECT

 public:
  CustomDropDownField(TextController* controller, const QStringList& items, const QString& label,
                      std::optional<QString> initialValue = std::nullopt, bool enabled = true,
                      FieldValidator validator = {}, QWidget* parent = nullptr);

  // The chosen text, none while nothing is chosen.
  std::optional<QString> value() const override;
  void setInteractive(bool enabled);
  // New options (they may repeat); the controller keeps its text.
  void setItems(const QStringList& items);
  QStringList items() const;
  QComboBox* comboBox() const { return combo_; }

 private:
  void showChoice(const QString& text);

  QPointer<TextController> controller_;
  QComboBox* combo_;
  bool showing_ = false;  // the controller's text is being shown
};
