#pragma once

#include "pelm/frame.h"

namespace pelm {

// The order of keys in a box: integers first, numerically, then texts by code
// unit. Gives -1, 0 or 1.
inline int defaultKeyComparator(const Key& k1, const Key& k2) {
  const int64_t* i1 = std::get_if<int64_t>(&k1);
  const int64_t* i2 = std::get_if<int64_t>(&k2);
  if (i1 && i2)
    return *i1 > *i2 ? 1 : (*i1 < *i2 ? -1 : 0);
  if (i1)
    return -1;
  if (i2)
    return 1;
  int order = std::get<std::u16string>(k1).compare(std::get<std::u16string>(k2));
  return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

}  // namespace pelm
