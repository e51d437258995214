#pragma once

#include <QDebug>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "pages/crud_views/crud_cubit.h"

// The records of another register that an editor links to: read once when the editor
// opens and handed on from state to state as the same list.
template <class Linked>
using LoadedRecords = std::shared_ptr<std::vector<std::shared_ptr<Linked>>>;

template <class Linked>
LoadedRecords<Linked> noLoadedRecords() {
  return std::make_shared<std::vector<std::shared_ptr<Linked>>>();
}

// The choice through which a record is linked: its field name, label and rule.
struct LinkChoice {
  QString name;
  QString label;
  Validators::Rule validator;
};

// The state holder of an editor whose record links to a record of another register. The
// user does not pick that record but one of its texts (`linkedText`): the choice offers the
// text of every record in `State::*loaded`, newest first and repeats kept, and links to the
// first, newest, record that holds the chosen text. The link is resolved again at every
// save; a text that no loaded record holds leaves a saved record's link as it was, and a new
// record without one.
template <class T, class Database, class State, class LinkedDatabase, auto loaded, auto linkId,
          auto link, auto linkedText>
class LinkingCrudCubit : public RegisterCrudCubit<T, Database, State> {
  using Base = RegisterCrudCubit<T, Database, State>;

 public:
  using typename Base::Field;
  using typename Base::Fields;
  using typename Base::Item;
  using Linked = typename LinkedDatabase::Item::element_type;

  // The choice comes first, then `others`.
  LinkingCrudCubit(PermissionSection section, LinkChoice choice, Fields others)
      : Base(section, withChoice(this, std::move(choice), std::move(others))),
        linkedDatabase_(ServiceLocator::instance().get<LinkedDatabase>()) {}

  // A shown record appears at once and again once the choices are there; a new one waits
  // for them. When they cannot be read, nothing is offered and nothing more is emitted.
  void onInitState(const Item& item, const CrudControllers& controllers) override {
    this->listenToFields(controllers);
    if (item)
      this->emitModeState(item);
    try {
      // Every state shares the list: filling it fills the one that is current.
      *(this->state().*loaded) = linkedDatabase_->getAll();
    } catch (const std::exception& error) {
      qWarning().noquote() << "editor could not read the records it links to:" << error.what();
      return;
    }
    this->emitModeState(item);
  }

 protected:
  // A new record keeps only the id; the list reads it back with its link.
  void beforeStore(T& record, const T* shown) override {
    if (!shown)
      record.*link = nullptr;
  }

 private:
  static Fields withChoice(const LinkingCrudCubit* self, LinkChoice choice, Fields others) {
    Field field;
    field.kind = CrudFieldKind::choice;
    field.name = std::move(choice.name);
    field.label = std::move(choice.label);
    field.validator = std::move(choice.validator);
    field.read = [](const T& record) -> std::optional<QString> {
      const auto& linked = record.*link;
      return linked ? (*linked).*linkedText : std::nullopt;
    };
    field.write = [self](T& record, const QString& text) {
      if (const auto found = self->firstHolding(text)) {
        record.*linkId = found->id;
        record.*link = found;
      }
    };
    field.optionsFor = [](const State& state) {
      QStringList texts;
      for (const auto& record : *(state.*loaded))
        if (const auto& text = (*record).*linkedText; text && !text->isEmpty())
          texts.append(*text);
      return texts;
    };
    others.insert(others.begin(), std::move(field));
    return others;
  }

  std::shared_ptr<Linked> firstHolding(const QString& text) const {
    for (const auto& record : *(this->state().*loaded))
      if ((*record).*linkedText == text)
        return record;
    return nullptr;
  }

  std::shared_ptr<LinkedDatabase> linkedDatabase_;
};
