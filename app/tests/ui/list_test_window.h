#pragma once

#include <QWidget>
#include <memory>

#include "platform/toast_overlay.h"
#include "widgets/custom_elevated_icon_button.h"
#include "widgets/info_dialog.h"

// A window with its toast overlay, in which the list tests open their pages.
class ListTestWindow {
 public:
  ListTestWindow() : window_(std::make_unique<QWidget>()) {
    window_->resize(1200, 700);
    ToastOverlay::install(window_.get());
  }
  ~ListTestWindow() { InfoDialog::setNextAnswer(std::nullopt); }

  template <typename Page>
  Page* open() {
    auto* page = new Page(window_.get());
    page->resize(window_->size());
    window_->show();
    page->show();
    page->raise();
    return page;
  }

  QString toastText() const { return ToastOverlay::of(window_.get())->currentText(); }

  // The visible control of `page` with the accessible name `label`.
  template <typename W = CustomElevatedIconButton>
  static W* button(QWidget* page, const QString& label) {
    for (auto* found : page->findChildren<W*>()) {
      if (found->accessibleName() == label && found->isVisible()) {
        return found;
      }
    }
    return nullptr;
  }

 private:
  std::unique_ptr<QWidget> window_;
};
