/*
 * Builds the shared layout of the registration and sign-in pages into the given page: a
 * margin-free gradient background, a fixed-size white rounded card centred on it that is itself
 * the Form, a centred heading, the caller's rows 40 apart, and a raised button with a focus ring
 * that calls onPressed. The card's first input is focused when it is shown, and the page, form and
 * button are returned so the caller can keep the form for validation.
 */
#include "pages/start_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme.h"
#include "widgets/elevation_shadow.h"
#include "widgets/focus_ring.h"
#include "widgets/form.h"
#include "widgets/gradient_page.h"

StartCard buildStartCard(QWidget* page, QSize cardSize, const QString& heading,
                         const std::vector<QLayout*>& rows, const QString& buttonText,
                         std::function<void()> onPressed) {
  // Right-to-left for the whole page, so rows and their fields are laid out from the right.
  page->setLayoutDirection(Qt::RightToLeft);
  auto* outer = new QVBoxLayout(page);
  // No margins, so the gradient fills the whole page.
  outer->setContentsMargins(0, 0, 0, 0);
  auto* background = new GradientPage;
  outer->addWidget(background);
  auto* centre = new QVBoxLayout(background);

  auto* form = new Form;
  form->setObjectName("startCard");
  form->setFixedSize(cardSize);
  // Needed for the style sheet to paint the card's white background and rounded corners.
  form->setAttribute(Qt::WA_StyledBackground);
  form->setStyleSheet("QWidget#startCard { background: white; border-radius: 20px; }");
  centre->addWidget(form, 0, Qt::AlignCenter);

  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(20, 0, 20, 0);
  column->setSpacing(0);
  column->addSpacing(10);
  auto* title = new QLabel(heading);
  title->setObjectName("startCard.heading");
  title->setStyleSheet(QString("QLabel { %1 }").arg(Theme::bodyLarge().withSize(16).css()));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  for (QLayout* row : rows) {
    column->addSpacing(50 - 10);  // the fields keep 10 above for their labels
    column->addLayout(row);
  }
  // The stretch takes the spare card height, pushing the button to the bottom.
  column->addStretch(1);

  constexpr int kElevation = 3;
  constexpr int kRadius = 10;
  auto* button = new WithFocusRing<QPushButton>(
      [](const QWidget& b) {
        // The ring follows the visibly painted button: the widget rect less the shadow margins for
        // elevation 3, rounded by the same 10 radius.
        const QRectF box = QRectF(b.rect()).marginsRemoved(ElevationShadow::margins(kElevation));
        return FocusRing::around(box, kRadius);
      },
      buttonText);
  button->setObjectName("button:" + buttonText);
  button->setAccessibleName(buttonText);
  button->setCursor(Qt::PointingHandCursor);
  // The two-argument arg fills %1 and %2 with the colours, the next arg fills %3 with the radius,
  // and the last fills %4 with the shadow's style-sheet margin for elevation 3.
  button->setStyleSheet(
      QString("QPushButton { background: %1; color: white; font-size: 16px; "
              "border: none; border-radius: %3px; padding: 12px 25px; outline: none; %4 }"
              "QPushButton:pressed { background: %2; }")
          .arg(Theme::primary.name(), Theme::primaryDark.name())
          .arg(kRadius)
          .arg(ElevationShadow::styleSheetMargin(kElevation)));
  // Uses the same elevation and radius as the style-sheet margin and the focus ring, so the
  // shadow, the button and the ring line up.
  new ElevationShadow(button, kElevation, kRadius);
  // With the button as context object, the connection ends when the button is destroyed.
  QObject::connect(button, &QPushButton::clicked, button, std::move(onPressed));
  column->addWidget(button, 0, Qt::AlignHCenter);
  // The 20 below the button is the card's bottom margin once the stretch has taken the rest.
  column->addSpacing(20);
  focusFirstInputWhenShown(form);
  return {page, form, button};
}
