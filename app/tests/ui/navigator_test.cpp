/*
 * Tests Navigator, a stack of pages that fade in and out, through push with an optional result
 * callback, pop with or without a value, replace, pushAndRemoveAll and the static lookups of and
 * rootOf. Each test pushes named labels and checks currentPage, depth and count right after the
 * call. Deletion of old pages and removal of a page's graphics effect happen later, so those
 * checks wait with QTRY_VERIFY.
 */
#include "platform/navigator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace {

class NavigatorTest : public ::testing::Test {
 protected:
  NavigatorTest() {
    navigator.resize(400, 300);
    navigator.show();
  }

  // Parentless label whose object name equals its text, so a test can tell pages apart by
  // objectName; the navigator deletes it once it leaves the stack.
  QLabel* page(const QString& name) {
    auto* label = new QLabel(name);
    label->setObjectName(name);
    return label;
  }

  Navigator navigator;
};

TEST_F(NavigatorTest, PopHandsTheResultToWhoeverPushed) {
  navigator.push(page("list"));
  std::optional<QVariant> result;
  // QPointer turns null when the navigator deletes the page, so the final check never touches a
  // freed widget.
  QPointer<QWidget> editor = page("editor");
  navigator.push(editor, [&](const QVariant& r) { result = r; });
  EXPECT_EQ(navigator.currentPage(), editor);
  EXPECT_EQ(navigator.depth(), 2);

  // The callback has run by the time pop returns, since result is checked straight after.
  ASSERT_TRUE(navigator.pop(QString("added")));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->toString(), "added");
  EXPECT_EQ(navigator.currentPage()->objectName(), "list");
  // The stack's shown widget already agrees with currentPage, even while the popped page is still
  // fading.
  EXPECT_EQ(navigator.currentWidget()->objectName(), "list");
  QTRY_VERIFY(editor.isNull());  // deleted once it has faded out
}

TEST_F(NavigatorTest, PopWithoutValueGivesAnInvalidResult) {
  navigator.push(page("list"));
  std::optional<QVariant> result;
  navigator.push(page("editor"), [&](const QVariant& r) { result = r; });
  // With no argument the callback still runs, with a default QVariant.
  navigator.pop();
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->isValid());
}

TEST_F(NavigatorTest, TheLastPageIsNeverPopped) {
  navigator.push(page("only"));
  EXPECT_FALSE(navigator.pop());
  EXPECT_EQ(navigator.currentPage()->objectName(), "only");
}

TEST_F(NavigatorTest, ASecondPopWhileTheFirstFadesPopsThePageBelowOnlyOnce) {
  navigator.push(page("a"));
  navigator.push(page("b"));
  int calls = 0;
  navigator.push(page("c"), [&](const QVariant&) { ++calls; });
  // The second pop comes before the first fade ends and removes "b"; "c" is not popped twice, so
  // its callback runs once.
  navigator.pop();
  navigator.pop();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(navigator.currentPage()->objectName(), "a");
  EXPECT_FALSE(navigator.pop());
}

TEST_F(NavigatorTest, ReplaceAndPushAndRemoveAllDeleteTheOldPages) {
  QPointer<QWidget> splash = page("splash");
  navigator.push(splash);
  navigator.replace(page("login"));
  EXPECT_EQ(navigator.depth(), 1);
  EXPECT_EQ(navigator.currentPage()->objectName(), "login");
  QTRY_VERIFY(splash.isNull());

  QPointer<QWidget> login = navigator.currentPage();
  QPointer<QWidget> editor = page("editor");
  navigator.push(editor);
  navigator.pushAndRemoveAll(page("contracts"));
  EXPECT_EQ(navigator.depth(), 1);
  EXPECT_EQ(navigator.currentWidget()->objectName(), "contracts");
  // pushAndRemoveAll deletes every page beneath, not only the top one.
  QTRY_VERIFY(login.isNull() && editor.isNull());
  EXPECT_EQ(navigator.count(), 1);
}

TEST_F(NavigatorTest, PagesFindTheirNavigators) {
  auto* inner = new Navigator;
  navigator.push(inner);
  QLabel* editor = page("editor");
  inner->push(editor);
  // of gives the nearest enclosing navigator and rootOf the outermost one; a root is its own root.
  EXPECT_EQ(Navigator::of(editor), inner);
  EXPECT_EQ(Navigator::rootOf(editor), &navigator);
  EXPECT_EQ(Navigator::rootOf(&navigator), &navigator);
}

TEST_F(NavigatorTest, APushedPageEndsOpaqueWithoutEffect) {
  QLabel* p = page("p");
  navigator.push(p);
  // The effect exists right after push and is gone once the fade ends.
  EXPECT_NE(p->graphicsEffect(), nullptr);
  QTRY_VERIFY(p->graphicsEffect() == nullptr);
}

}  // namespace
