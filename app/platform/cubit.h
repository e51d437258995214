#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A holder of one immutable state. `emitState` replaces the state and tells every listener;
// after `close` the holder keeps its last state and drops whatever is emitted later (an
// asynchronous store call may finish after its page has gone).
template <typename State>
class Cubit {
 public:
  using Listener = std::function<void(const State& previous, const State& current)>;

  explicit Cubit(State initial) : state_(std::move(initial)) {}
  virtual ~Cubit() { close(); }

  Cubit(const Cubit&) = delete;
  Cubit& operator=(const Cubit&) = delete;

  const State& state() const { return state_; }
  bool isClosed() const { return *closed_; }

  // Replaces the state and calls the listeners with the previous and the new one. A listener
  // may emit again; the listeners then see the states in the order they were emitted.
  void emitState(State next) {
    if (*closed_)
      return;
    State previous = std::exchange(state_, std::move(next));
    auto closed = closed_;
    auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
      if (*closed)
        return;
      if (isListening(id))
        listener(previous, state_);
    }
  }

  int listen(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }

  void unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  }

  void close() {
    *closed_ = true;
    listeners_.clear();
  }

  // Shared with whoever outlives the holder and must know whether it is gone.
  std::shared_ptr<const bool> closedFlag() const { return closed_; }

 private:
  bool isListening(int id) const {
    for (const auto& entry : listeners_)
      if (entry.first == id)
        return true;
    return false;
  }

  State state_;
  std::shared_ptr<bool> closed_ = std::make_shared<bool>(false);
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

// Ties a page to its state holder: `listener` runs on every new state, `builder` runs once
// at the start and then only when `buildWhen(previous, current)` holds. It stops when its
// owner goes or when the holder is closed.
template <typename State>
class CubitConsumer : public QObject {
 public:
  using Listener = std::function<void(const State&)>;
  using BuildWhen = std::function<bool(const State& previous, const State& current)>;
  using Builder = std::function<void(const State&)>;

  CubitConsumer(Cubit<State>* cubit, QObject* owner, Listener listener, BuildWhen buildWhen,
                Builder builder)
      : QObject(owner),
        cubit_(cubit),
        cubitClosed_(cubit->closedFlag()),
        listener_(std::move(listener)),
        buildWhen_(std::move(buildWhen)),
        builder_(std::move(builder)) {
    if (builder_)
      builder_(cubit->state());
    QPointer<CubitConsumer> self(this);
    id_ = cubit->listen([self](const State& previous, const State& current) {
      if (self)
        self->onState(previous, current);
    });
  }

  ~CubitConsumer() override {
    if (!*cubitClosed_)
      cubit_->unlisten(id_);
  }

 private:
  void onState(const State& previous, const State& current) {
    QPointer<CubitConsumer> self(this);
    if (listener_)
      listener_(current);
    if (!self || *cubitClosed_)
      return;
    if (builder_ && (!buildWhen_ || buildWhen_(previous, current)))
      builder_(current);
  }

  Cubit<State>* cubit_;
  std::shared_ptr<const bool> cubitClosed_;
  Listener listener_;
  BuildWhen buildWhen_;
  Builder builder_;
  int id_ = 0;
};
