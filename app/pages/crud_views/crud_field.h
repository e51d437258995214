#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "core/validators.h"
#include "models/permissions.h"
#include "pages/crud_views/crud_state.h"
#include "widgets/text_controller.h"

class QWidget;

// What a field of an editor's form is drawn as.
enum class CrudFieldKind {
  text,       // one line, any text
  digits,     // one line, only 0-9 typed or pasted, number keyboard; optional maximum length
  date,       // one line, date-and-time keyboard, no filter
  multiLine,  // the full width of the form on a line of its own, growing with its text
  choice,     // a drop-down over options
  password,   // obscured, with a button that shows the text
  section,    // a part of the editor's own below the fields (an upload row, a rights table)
};

// The text controllers of an editor's fields, found by the fields' record names. The view
// makes them before the state holder starts, so that listeners can be attached first.
class CrudControllers {
 public:
  void add(const QString& name, TextController* controller) { byName_.insert(name, controller); }
  // Null for a name that is not a field of the form.
  TextController* operator[](const QString& name) const { return byName_.value(name); }

 private:
  QHash<QString, QPointer<TextController>> byName_;
};

// What a section is given when the view first builds it.
template <class State>
struct CrudSectionContext {
  TextController* controller;  // the section's own, for a text such as a file name
  const State& state;
  bool addMode;
  PermissionsMapPtr permission;  // the register's rights, as the buttons use them
};

// A section of an editor's own below the wrap of fields: made once, then told every state
// whose status is initItemData. Validating the form also runs the form fields inside it.
template <class State>
struct CrudSection {
  std::function<QWidget*(const CrudSectionContext<State>&)> build;
  std::function<void(QWidget* section, const State& state)> update = {};
  int spaceAbove = 50;
};

// One field of an editor's form over records T: a description that the view draws and the
// state holder fills the record from. Declare the fields in the state holder, in the order
// of the form, with the factories and the `with…`/`…When` modifiers:
//
//   using Field = CrudField<Account>;
//   Field::choice("type", texts.accountType, &Account::type, typeValidator, Account::getTypes),
//   Field::digits("accountNumber", texts.accountNumber, &Account::accountNumber,
//                 accountNumberValidator).withMaxLength(16),
//   Field::digits("nationalId", texts.nationalId, &Account::nationalId, nationalIdValidator),
//
// A `Text` member shows its text and stores the typed text with the blanks at both ends
// removed (`storedAsTyped()` keeps them); an `Integer` member shows its decimal text and
// stores the trimmed text read as a whole number, none when it is not one. `readFrom` and
// `writeTo` replace both for anything else (a link to another register's record).
//
// What the state decides is asked again at every state whose status is initItemData:
// `shownWhen` (a field that goes keeps its controller's text; one that comes back starts
// again from the state's record, empty in add mode), `labelFrom`, `optionsFrom` and
// `enabledWhen` (besides the state's `enable`). `onTextChanged` listens to the field's
// controller from the start of the editor, the first writing of a shown record's value
// included; a state it emits while the form is being built reaches the view right after
// that build.
template <class T, class State = CrudState<T>>
struct CrudField {
  using Read = std::function<std::optional<QString>(const T&)>;
  // Given the text as typed, or trimmed when `trimmed`.
  using Write = std::function<void(T&, const QString& text)>;
  template <class V>
  using FromState = std::function<V(const State&)>;
  using OnText = std::function<void(const QString& text, const CrudControllers& controllers)>;

  QString name;  // the record field; also the field's object name ("textField:<name>")
  QString label;
  CrudFieldKind kind = CrudFieldKind::text;
  Read read = {};    // none: the field starts empty
  Write write = {};  // none: the text is not stored by the frame
  bool trimmed = true;
  Validators::Rule validator = {};
  std::optional<int> maxLength = {};
  std::optional<int> labelSize = {};          // none: the default of 16
  std::function<QStringList()> options = {};  // choice: asked at every build
  FromState<QStringList> optionsFor = {};     // choice: options that follow the state
  FromState<bool> shown = {};
  FromState<QString> labelFor = {};
  FromState<bool> enabled = {};
  OnText onText = {};
  CrudSection<State> section = {};

  template <class Member>
  static CrudField text(QString name, QString label, Member member, Validators::Rule rule) {
    return bound(CrudFieldKind::text, std::move(name), std::move(label), member, std::move(rule));
  }
  template <class Member>
  static CrudField digits(QString name, QString label, Member member, Validators::Rule rule) {
    return bound(CrudFieldKind::digits, std::move(name), std::move(label), member, std::move(rule));
  }
  template <class Member>
  static CrudField date(QString name, QString label, Member member, Validators::Rule rule) {
    return bound(CrudFieldKind::date, std::move(name), std::move(label), member, std::move(rule));
  }
  template <class Member>
  static CrudField multiLine(QString name, QString label, Member member, Validators::Rule rule) {
    return bound(CrudFieldKind::multiLine, std::move(name), std::move(label), member,
                 std::move(rule));
  }
  template <class Member>
  static CrudField choice(QString name, QString label, Member member, Validators::Rule rule,
                          std::function<QStringList()> options) {
    CrudField field =
        bound(CrudFieldKind::choice, std::move(name), std::move(label), member, std::move(rule));
    field.options = std::move(options);
    return field;
  }
  // Starts empty in every mode and stores nothing unless `writeTo` says how.
  static CrudField password(QString name, QString label, Validators::Rule rule) {
    return described(CrudFieldKind::password, std::move(name), std::move(label), std::move(rule));
  }
  static CrudField custom(QString name, CrudSection<State> section) {
    CrudField field = described(CrudFieldKind::section, std::move(name), QString(), {});
    field.section = std::move(section);
    return field;
  }

  CrudField withMaxLength(int length) const { return with(&CrudField::maxLength, length); }
  CrudField withLabelSize(int size) const { return with(&CrudField::labelSize, size); }
  CrudField storedAsTyped() const { return with(&CrudField::trimmed, false); }
  CrudField readFrom(Read read) const { return with(&CrudField::read, std::move(read)); }
  CrudField writeTo(Write write) const { return with(&CrudField::write, std::move(write)); }
  CrudField optionsFrom(FromState<QStringList> options) const {
    return with(&CrudField::optionsFor, std::move(options));
  }
  CrudField shownWhen(FromState<bool> shown) const {
    return with(&CrudField::shown, std::move(shown));
  }
  CrudField labelFrom(FromState<QString> label) const {
    return with(&CrudField::labelFor, std::move(label));
  }
  CrudField enabledWhen(FromState<bool> enabled) const {
    return with(&CrudField::enabled, std::move(enabled));
  }
  CrudField onTextChanged(OnText onText) const {
    return with(&CrudField::onText, std::move(onText));
  }

  bool isShown(const State& state) const { return !shown || shown(state); }
  QString labelIn(const State& state) const { return labelFor ? labelFor(state) : label; }
  QStringList optionsIn(const State& state) const {
    if (optionsFor)
      return optionsFor(state);
    return options ? options() : QStringList();
  }
  bool isEnabled(const State& state) const { return state.enable && (!enabled || enabled(state)); }
  // The text the field starts with for the state's record; none in add mode.
  std::optional<QString> initialValue(const State& state) const {
    return state.item && read ? read(*state.item) : std::nullopt;
  }
  void store(T& record, const QString& typed) const {
    if (write)
      write(record, trimmed ? Validators::trimBlanks(typed) : typed);
  }

 private:
  template <class Value, class Given>
  CrudField with(Value CrudField::*member, Given&& value) const {
    CrudField field = *this;
    field.*member = std::forward<Given>(value);
    return field;
  }

  static CrudField described(CrudFieldKind kind, QString name, QString label,
                             Validators::Rule rule) {
    CrudField field;
    field.kind = kind;
    field.name = std::move(name);
    field.label = std::move(label);
    field.validator = std::move(rule);
    return field;
  }

  static CrudField bound(CrudFieldKind kind, QString name, QString label,
                         std::optional<QString> T::*member, Validators::Rule rule) {
    CrudField field = described(kind, std::move(name), std::move(label), std::move(rule));
    field.read = [member](const T& record) { return record.*member; };
    field.write = [member](T& record, const QString& text) { record.*member = text; };
    return field;
  }

  static CrudField bound(CrudFieldKind kind, QString name, QString label,
                         std::optional<qint64> T::*member, Validators::Rule rule) {
    CrudField field = described(kind, std::move(name), std::move(label), std::move(rule));
    field.read = [member](const T& record) -> std::optional<QString> {
      const auto& value = record.*member;
      return value ? std::optional<QString>(QString::number(*value)) : std::nullopt;
    };
    field.write = [member](T& record, const QString& text) {
      bool ok = false;
      const qint64 value = Validators::trimBlanks(text).toLongLong(&ok);
      record.*member = ok ? std::optional<qint64>(value) : std::nullopt;
    };
    return field;
  }
};
