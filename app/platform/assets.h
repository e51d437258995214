#pragma once

#include <QString>

// Asset names are written as the resource table gives them ("assets/images/logo.png");
// the files are compiled in under the same path below ":/".
inline QString assetPath(const QString& assetName) {
  return assetName.startsWith(":/") ? assetName : ":/" + assetName;
}

// Makes the compiled-in assets reachable. The resources live in a static library, whose
// object file the linker would otherwise leave out; call once before the first asset is read.
void initAssets();
