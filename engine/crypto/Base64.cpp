/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, through a
 * 24-bit value. Encode reads the alphabet directly, while Decode uses a reverse table built from
 * it at compile time, so the two can't disagree. Decode returns nothing but an error for text that
 * breaks a rule; empty text is valid and gives an empty string.
 */
#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace eng {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  // -1 marks a byte outside the alphabet; 0 can't, being the value of 'A'.
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}
constexpr std::array<int8_t, 256> kReverse = MakeReverse();

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16 |
                 static_cast<unsigned char>(bytes[i + 1]) << 8 |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One byte left, "M" (77), gives the indexes 19 and 16, then two pads: "TQ==".
    uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> Base64::Decode(std::string_view text, std::string* error) {
  if (text.ends_with("\r\n"))
    text.remove_suffix(2);
  else if (text.ends_with('\n'))
    text.remove_suffix(1);
  if (text.size() % 4 != 0) {
    Fail(error, "Base64 length " + std::to_string(text.size()) + " is not a multiple of 4");
    return std::nullopt;
  }
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t g = 0; g < text.size(); g += 4) {
    const bool last = g + 4 == text.size();
    int pad = 0;
    // Padding is recognised only in the last group; an '=' elsewhere looks up as -1 below and
    // fails.
    if (last) pad = text[g + 3] == '=' ? (text[g + 2] == '=' ? 2 : 1) : 0;
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[g + k];
      // Pad positions count as zero bits, so v is 24 bits wide in every group.
      int d = k < 4u - pad ? kReverse[static_cast<unsigned char>(c)] : 0;
      if (d < 0) {
        Fail(error,
             c == '=' ? "Base64 padding inside the text at offset " + std::to_string(g + k)
                      : "character outside the Base64 alphabet at offset " + std::to_string(g + k));
        return std::nullopt;
      }
      v = v << 6 | static_cast<uint32_t>(d);
    }
    // Bits past the last whole byte must be zero, so every byte string has one encoding.
    if ((pad == 1 && (v & 0xFF)) || (pad == 2 && (v & 0xFFFF))) {
      // "TQ==" decodes to "M"; "TR==" differs only in the unused bits and is refused.
      Fail(error, "Base64 padding leaves non-zero bits");
      return std::nullopt;
    }
    out += static_cast<char>(v >> 16 & 0xFF);
    if (pad < 2) out += static_cast<char>(v >> 8 & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

}  // namespace eng
