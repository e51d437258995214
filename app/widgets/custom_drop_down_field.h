#pragma once

#include <QPointer>
#include <QStringList>
#include <optional>

#include "widgets/form.h"
#include "widgets/text_controller.h"

class QComboBox;

// A choice among fixed texts, bound to a controller: the controller's text is the choice,
// "" for none. A disabled drop-down looks the same but cannot be opened.
class CustomDropDownField : public FormField {
  Q_OBJECT

 public:
  CustomDropDownField(TextController* controller, const QStringList& items, const QString& label,
                      std::optional<QString> initialValue = std::nullopt, bool enabled = true,
                      FieldValidator validator = {}, QWidget* parent = nullptr);

  // The chosen text, none while nothing is chosen.
  std::optional<QString> value() const override;
  void setInteractive(bool enabled);
  QComboBox* comboBox() const { return combo_; }

 private:
  void showChoice(const QString& text);

  QPointer<TextController> controller_;
  QComboBox* combo_;
};
