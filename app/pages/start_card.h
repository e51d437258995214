#pragma once

#include <QSize>
#include <QString>
#include <functional>

class Form;
class QLayout;
class QPushButton;
class QWidget;

// The layout of the registration and sign-in pages: the gradient with a white card in its
// centre, holding the form: heading, rows of fields, and the button at the bottom.
struct StartCard {
  QWidget* page;
  Form* form;
  QPushButton* button;
};

StartCard buildStartCard(QWidget* page, QSize cardSize, const QString& heading,
                         const std::vector<QLayout*>& rows, const QString& buttonText,
                         std::function<void()> onPressed);
