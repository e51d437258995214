#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "core/validators.h"
#include "widgets/text_field_normal.h"

// One field of an editor's form over records T: how it is drawn, the text it starts
// with, how its typed text goes into the record, and its rule.
template <class T>
struct CrudField {
  using Read = std::function<std::optional<QString>(const T&)>;
  using Write = std::function<void(T&, const QString& typed)>;

  QString name;  // the record field, for object names
  QString label;
  Read read;
  Write write;
  Validators::Rule validator;
  // Set for a drop-down: its choices, in display order.
  std::optional<QStringList> choices = {};
  // Maximum length, filters, keyboard, lines and label size of a text field; its
  // validator, enabled flag and initial value come from the editor.
  TextFieldOptions textOptions = oneLine();

  static TextFieldOptions oneLine() {
    TextFieldOptions options;
    options.maxLines = 1;
    return options;
  }

  // A text stored with the blanks at both ends removed; an empty field starts empty.
  template <class Member>
  static CrudField trimmedText(QString name, QString label, Member member,
                               Validators::Rule validator) {
    return CrudField{
        std::move(name),
        std::move(label),
        [member](const T& record) { return record.*member; },
        [member](T& record, const QString& typed) {
          record.*member = Validators::trimBlanks(typed);
        },
        std::move(validator),
    };
  }

  // A whole number read from the trimmed text; a text that is not one stores nothing.
  template <class Member>
  static CrudField integer(QString name, QString label, Member member, Validators::Rule validator) {
    return CrudField{
        std::move(name),
        std::move(label),
        [member](const T& record) -> std::optional<QString> {
          const auto& value = record.*member;
          return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
        },
        [member](T& record, const QString& typed) {
          bool ok = false;
          const qint64 value = Validators::trimBlanks(typed).toLongLong(&ok);
          record.*member = ok ? std::optional<qint64>(value) : std::nullopt;
        },
        std::move(validator),
    };
  }
};
