#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "pages/start_routes.h"
#include "platform/cubit.h"
#include "platform/navigator.h"
#include "widgets/custom_toast.h"

// The state of the registration and sign-in pages: a status and the text of the warning.
template <typename Status>
struct StartPageState {
  Status status = Status::init;
  QString warningMessage;

  StartPageState copyWith(Status newStatus,
                          std::optional<QString> newWarningMessage = std::nullopt) const {
    return {newStatus, newWarningMessage.value_or(warningMessage)};
  }
};

// Both pages turn their states into the same effects.
template <typename Status>
void setStartPageStateListener(QWidget* page, const StartPageState<Status>& state) {
  switch (state.status) {
    case Status::showWarningMessage:
      showToastWarning(page, state.warningMessage);
      break;
    case Status::navigateToHomePage:
      if (Navigator* navigator = Navigator::of(page))
        navigator->replace(StartRoutes::homePage()());
      break;
    case Status::init:
      break;
  }
}

// Both pages hand every state of their state holder to the listener above; only `init`
// would rebuild, and the card, built once, has nothing to rebuild.
template <typename Status>
void listenToStartPageStates(Cubit<StartPageState<Status>>* cubit, QWidget* page) {
  using State = StartPageState<Status>;
  new CubitConsumer<State>(
      cubit, page, [page](const State& state) { setStartPageStateListener(page, state); },
      [](const State&, const State& current) { return current.status == Status::init; }, {});
}
