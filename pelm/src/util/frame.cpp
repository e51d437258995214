#include "pelm/frame.h"

namespace pelm {

std::string keyToString(const Key& key) {
  if (auto i = std::get_if<int64_t>(&key))
    return std::to_string(*i);
  std::string text;
  for (char16_t c : std::get<std::u16string>(key)) {
    // Keys hold U+0000 to U+00FF only; two-byte UTF-8 covers that range.
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | ((c >> 6) & 0x1F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

}  // namespace pelm
