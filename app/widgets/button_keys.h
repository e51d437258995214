#pragma once

class QApplication;

// Return and the keypad's Enter press every button of the program as Space does, as on the
// desktop: down while the key is held, a click when it is let go. What is not a button
// keeps its own Enter (text fields, the search field, a drop-down's open list).
namespace ButtonKeys {

// Once, where the application is set up.
void install(QApplication& app);

}  // namespace ButtonKeys
