#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelm::utf8 {

// UTF-16 to UTF-8. A lone surrogate has no UTF-8 form and is written as
// U+FFFD, so every text can be stored.
size_t encodedLength(std::u16string_view text);
// Writes exactly encodedLength(text) bytes at out.
void encode(std::u16string_view text, uint8_t* out);

// Strict UTF-8 to UTF-16: truncated sequences, stray continuation bytes,
// overlong forms, surrogates and code points above U+10FFFF raise
// FormatError.
std::u16string decode(const uint8_t* data, size_t length);

// Texts whose characters are all U+0000 to U+00FF, one byte each (keys and
// box names on disk), to and from the UTF-8 of std::string names.
// latin1FromUtf8 raises PelmError for a name it cannot store.
std::string latin1ToUtf8(const uint8_t* data, size_t length);
std::string latin1FromUtf8(std::string_view name);

}  // namespace pelm::utf8
