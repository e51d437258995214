#pragma once

#include <functional>

class QWidget;

// The widget behind `widget`'s focus proxies: what takes the focus when `widget` is given it.
QWidget* deepestFocusProxy(QWidget* widget);

// The widget that takes the focus when Tab stops at `stop` inside `page`: the one behind its
// focus proxies, if that takes Tab, is enabled and can be seen within the page; else null.
QWidget* focusTakerOf(QWidget* stop, const QWidget* page);

// When `page` first shows, `target` (if it gives a widget) takes the focus, whether or not the
// window is active yet: a window that becomes active later gives it there.
void focusWhenFirstShown(QWidget* page, std::function<QWidget*()> target);
