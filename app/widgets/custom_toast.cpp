/*
 * Sends success and warning toasts, each with its fixed colour and duration, to the overlay found
 * for the given widget's window. When no overlay is found, the text goes only to the warning log.
 */
#include "widgets/custom_toast.h"

#include <QDebug>

#include "platform/toast_overlay.h"

namespace {

void showToast(const QWidget* context, const QString& text, const QColor& color, int ms) {
  if (ToastOverlay* overlay = ToastOverlay::of(context)) {
    overlay->showToast(text, color, ms);
  } else {
    qWarning().noquote() << "toast without a window:" << text;
  }
}

}  // namespace

void showToastSuccess(const QWidget* context, const QString& text) {
  showToast(context, text, kToastSuccessColor, kToastSuccessMs);
}

void showToastWarning(const QWidget* context, const QString& text) {
  showToast(context, text, kToastWarningColor, kToastWarningMs);
}
