/*
 * Draws an SVG asset, scaled to the widget's fixed size, on each paint through a QSvgRenderer the
 * widget owns; a file that fails to load is only logged.
 */
#include "platform/svg_icon.h"

#include <QPainter>
#include <QSvgRenderer>

#include "platform/assets.h"

SvgIcon::SvgIcon(const QString& assetName, QSize size, QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(assetPath(assetName), this)) {
  setObjectName("svg:" + assetName);
  setFixedSize(size);
  setAttribute(Qt::WA_TranslucentBackground);
  if (!renderer_->isValid())
    qWarning("SvgIcon: cannot load %s", qPrintable(assetName));
}

bool SvgIcon::isValid() const {
  return renderer_->isValid();
}

void SvgIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  renderer_->render(&painter, rect());
}
