/*
 * Converts between the UTF-16 texts of values and the UTF-8 stored on disk, and between
 * one-byte-per-character names and UTF-8 std::string. encodedLength and encode walk the same code
 * point sequence, so the size a caller reserves always matches what encode writes. decode sizes
 * its result once, fills it, then trims it. Malformed input raises FormatError at the offending
 * byte offset, which latin1FromUtf8 turns into a PelmError naming the box.
 */
#include "binary/utf8.h"

#include "pelm/error.h"

namespace pelm::utf8 {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Walks the text as code points, lone surrogates replaced.
template <class Visit>
void forEachCodePoint(std::u16string_view text, Visit visit) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      // A lone surrogate becomes U+FFFD, three bytes, in both the length pass and the encoding
      // pass.
      c = kReplacementCharacter;
    }
    visit(c);
  }
}

size_t codePointLength(char32_t c) {
  // Example: 'A' takes 1 byte, U+00E9 takes 2, U+FFFD takes 3 and U+1F600 takes 4.
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

[[noreturn]] void malformed(size_t at) {
  throw FormatError("Invalid UTF-8 at byte " + std::to_string(at) + ".");
}

}  // namespace

size_t encodedLength(std::u16string_view text) {
  size_t length = 0;
  forEachCodePoint(text, [&](char32_t c) { length += codePointLength(c); });
  return length;
}

void encode(std::u16string_view text, uint8_t* out) {
  forEachCodePoint(text, [&](char32_t c) {
    if (c < 0x80) {
      *out++ = static_cast<uint8_t>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<uint8_t>(0xC0 | (c >> 6));
      *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out++ = static_cast<uint8_t>(0xE0 | (c >> 12));
      *out++ = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<uint8_t>(0xF0 | (c >> 18));
      *out++ = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<uint8_t>(0x80 | (c & 0x3F));
    }
  });
}

namespace {

// The code units that well-formed UTF-8 of these bytes decodes to: one per
// byte that is no continuation byte, two for a four-byte sequence. Malformed
// input decodes to no more than this before the decoder stops at it.
size_t decodedLength(const uint8_t* data, size_t length) {
  size_t units = 0;
  // Lead bytes F0 and above count twice because they decode to a surrogate pair. The resize at the
  // end of decode trims any excess.
  for (size_t i = 0; i < length; ++i)
    units += (data[i] & 0xC0) != 0x80 ? 1 + (data[i] >= 0xF0) : 0;
  return units;
}

}  // namespace

std::u16string decode(const uint8_t* data, size_t length) {
  // Sized exactly once: Persian letters take two bytes and one code unit.
  std::u16string text(decodedLength(data, length), u'\0');
  char16_t* out = text.data();
  size_t i = 0;
  while (i < length) {
    const uint8_t lead = data[i];
    // ASCII passes through one byte per unit.
    if (lead < 0x80) {
      *out++ = lead;
      ++i;
      continue;
    }
    // Two-byte sequences, as Persian letters are, take the short way; the
    // checks are those of the general case below.
    if (lead >= 0xC2 && lead <= 0xDF && length - i > 1 && (data[i + 1] & 0xC0) == 0x80) {
      *out++ = static_cast<char16_t>((lead & 0x1F) << 6 | (data[i + 1] & 0x3F));
      i += 2;
      continue;
    }
    size_t continuationCount = 0;
    char32_t c = 0;
    // The allowed range of the second byte excludes overlongs, surrogates
    // and code points above U+10FFFF.
    uint8_t secondMin = 0x80;
    uint8_t secondMax = 0xBF;
    // Leads C0 and C1 could only start overlong forms, so they fall through to malformed. E0 needs
    // a second byte of A0 or more, otherwise the result is below U+0800. ED stops at 9F because ED
    // A0 and above would be surrogates. F0 needs 90 or more, and F4 stops at 8F to stay at most
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      continuationCount = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      continuationCount = 2;
      c = lead & 0x0F;
      if (lead == 0xE0)
        secondMin = 0xA0;
      if (lead == 0xED)
        secondMax = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      continuationCount = 3;
      c = lead & 0x07;
      if (lead == 0xF0)
        secondMin = 0x90;
      if (lead == 0xF4)
        secondMax = 0x8F;
    } else {
      // Reached for stray continuation bytes 80 to BF, for C0 and C1, and for F5 to FF.
      malformed(i);
    }
    // length - i counts the lead as well. Example: E2 82 at the very end leaves 2 bytes, not more
    // than 2, so it raises at the lead's offset.
    if (length - i <= continuationCount)
      malformed(i);
    for (size_t k = 1; k <= continuationCount; ++k) {
      const uint8_t b = data[i + k];
      const uint8_t min = k == 1 ? secondMin : 0x80;
      const uint8_t max = k == 1 ? secondMax : 0xBF;
      if (b < min || b > max)
        malformed(i + k);
      // Example: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
      c = (c << 6) | (b & 0x3F);
    }
    i += continuationCount + 1;
    if (c < 0x10000) {
      *out++ = static_cast<char16_t>(c);
    } else {
      // Example: 0x1F600 - 0x10000 = 0xF600, which splits into D800 + 0x3D = D83D and DC00 + 0x200
      // = DE00.
      c -= 0x10000;
      *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
      *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  text.resize(static_cast<size_t>(out - text.data()));
  return text;
}

// Bytes 0x80 and above take two UTF-8 bytes, so length only reserves a lower bound. Example: 0xE9
// becomes C3 A9.
std::string latin1ToUtf8(const uint8_t* data, size_t length) {
  std::string name;
  name.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const uint8_t c = data[i];
    if (c < 0x80) {
      name.push_back(static_cast<char>(c));
    } else {
      name.push_back(static_cast<char>(0xC0 | (c >> 6)));
      name.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return name;
}

// The inverse of latin1ToUtf8: the name is decoded strictly and any character above U+00FF is
// refused. The result's size is what writePelmList checks against 255.
std::string latin1FromUtf8(std::string_view name) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
  std::u16string text;
  try {
    text = decode(bytes, name.size());
  } catch (const FormatError&) {
    throw PelmError("The box name \"" + std::string(name) + "\" is not valid UTF-8.");
  }
  std::string latin1;
  latin1.reserve(text.size());
  for (char16_t c : text) {
    if (c > 0xFF)
      throw PelmError("The box name \"" + std::string(name) +
                      "\" holds a character above U+00FF and cannot be stored.");
    latin1.push_back(static_cast<char>(c));
  }
  return latin1;
}

}  // namespace pelm::utf8
