/*
 * Registers the compiled-in asset resources once, however often initAssets is called.
 */
#include "platform/assets.h"

#include <QtGlobal>

static void initAssetResources() {
  Q_INIT_RESOURCE(assets);
}

void initAssets() {
  static const bool done = (initAssetResources(), true);
  Q_UNUSED(done);
}
