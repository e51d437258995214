/*
 * Exercises Cubit, which holds one current state and passes each emitted state to listeners, and
 * CubitConsumer, which ties a listener and a conditional builder to an owning QObject. The tests
 * check which states reach the listener and the builder, and that states emitted after close are
 * dropped. They also check that a consumer stops once its owner is destroyed and can be destroyed
 * after its cubit, and how emits and closes made from inside a listener are ordered.
 */
#include "platform/cubit.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

namespace {

enum class Status { init, loading, loaded, warning };

struct TestState {
  Status status = Status::init;
  int value = 0;
};

struct Recorder {
  std::vector<Status> heard;
  std::vector<Status> built;
};

// The listener records every state. The condition, given the previous and current state, passes
// only init and loaded, so the builder records only those states.
std::unique_ptr<CubitConsumer<TestState>> consume(Cubit<TestState>& cubit, QObject* owner,
                                                  Recorder& recorder) {
  return std::make_unique<CubitConsumer<TestState>>(
      &cubit, owner, [&](const TestState& s) { recorder.heard.push_back(s.status); },
      [](const TestState&, const TestState& current) {
        return current.status == Status::init || current.status == Status::loaded;
      },
      [&](const TestState& s) { recorder.built.push_back(s.status); });
}

TEST(CubitTest, ListenerHearsEveryStateAndBuilderOnlyWhenConditionHolds) {
  Cubit<TestState> cubit(TestState{});
  QObject owner;
  Recorder recorder;
  auto consumer = consume(cubit, &owner, recorder);

  for (Status s : {Status::loading, Status::loaded, Status::warning, Status::loaded})
    cubit.emitState({s, 0});

  EXPECT_EQ(recorder.heard, (std::vector<Status>{Status::loading, Status::loaded, Status::warning,
                                                 Status::loaded}));
  // Once at the start, then for the two loaded states.
  EXPECT_EQ(recorder.built, (std::vector<Status>{Status::init, Status::loaded, Status::loaded}));
  EXPECT_EQ(cubit.state().status, Status::loaded);
}

TEST(CubitTest, StatesAfterCloseAreDropped) {
  Cubit<TestState> cubit(TestState{});
  QObject owner;
  Recorder recorder;
  auto consumer = consume(cubit, &owner, recorder);
  cubit.emitState({Status::loaded, 1});
  cubit.close();
  cubit.emitState({Status::warning, 2});

  // close keeps the last state: value stays 1, and the warning emitted afterwards is neither
  // stored nor heard.
  EXPECT_TRUE(cubit.isClosed());
  EXPECT_EQ(cubit.state().value, 1);
  EXPECT_EQ(recorder.heard, std::vector<Status>{Status::loaded});
}

TEST(CubitTest, ConsumerStopsWhenItsOwnerGoesAndOutlivesTheHolder) {
  Recorder recorder;
  auto cubit = std::make_unique<Cubit<TestState>>(TestState{});
  {
    auto owner = std::make_unique<QWidget>();
    // The test keeps no handle to this consumer. After its owner is destroyed at the end of the
    // block, the emitted state must reach no listener.
    new CubitConsumer<TestState>(cubit.get(), owner.get(),
                                 [&](const TestState& s) { recorder.heard.push_back(s.status); },
                                 {}, {});
  }
  cubit->emitState({Status::loaded, 0});
  EXPECT_TRUE(recorder.heard.empty());

  QObject owner;
  auto consumer = consume(*cubit, &owner, recorder);
  cubit.reset();  // the holder goes first: the consumer must not touch it any more
  consumer.reset();
  // Reaching this point without a crash is the pass.
  SUCCEED();
}

TEST(CubitTest, ListenerThatEmitsKeepsTheOrderOfStates) {
  Cubit<TestState> cubit(TestState{});
  std::vector<int> seen;
  // Listeners receive the previous state and the current state.
  cubit.listen([&](const TestState&, const TestState& current) {
    seen.push_back(current.value);
    if (current.value == 1)
      cubit.emitState({Status::loaded, 2});
  });
  // Trace: emitting 1 calls the listener with 1, which emits 2, and that calls the listener with
  // 2. seen ends as {1, 2}, and the state ends as 2.
  cubit.emitState({Status::loading, 1});
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(cubit.state().value, 2);
}

TEST(CubitTest, ListenerThatClosesTheHolderStopsTheOthers) {
  Cubit<TestState> cubit(TestState{});
  int second = 0;
  // The first listener closes the cubit during delivery, so the second is not called for that same
  // emit.
  cubit.listen([&](const TestState&, const TestState&) { cubit.close(); });
  cubit.listen([&](const TestState&, const TestState&) { ++second; });
  cubit.emitState({Status::loaded, 1});
  EXPECT_EQ(second, 0);
}

}  // namespace
