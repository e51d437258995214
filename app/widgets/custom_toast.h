#pragma once

#include <QColor>
#include <QString>

class QWidget;

inline constexpr int kToastSuccessMs = 2500;
inline constexpr int kToastWarningMs = 2000;
inline const QColor kToastSuccessColor{0x4C, 0xAF, 0x50};  // material green
inline const QColor kToastWarningColor{0xF4, 0x43, 0x36};  // material red

// `context`: any widget of the window that should show the toast.
void showToastSuccess(const QWidget* context, const QString& text);
void showToastWarning(const QWidget* context, const QString& text);
