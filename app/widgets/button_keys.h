#pragma once

class QAbstractButton;

// Return and the keypad's Enter press a focused button as Space does, as on the desktop:
// down while the key is held, a click when it is let go. Text fields keep their own Enter.
namespace ButtonKeys {

void pressOnEnter(QAbstractButton* button);

}  // namespace ButtonKeys
