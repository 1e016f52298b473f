/*
 * Checks the Base64 text coding and the AES-128 ECB cipher with fixed vectors, round trips and
 * malformed input. Both report failure through an empty optional, and their decoding side can also
 * fill in an error text, which the rejection tests require to be non-empty. The hex helpers turn
 * readable test data into raw bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Aes128Ecb.h"
#include "engine/crypto/Base64.h"

namespace {

using namespace std::string_literals;

// Reads two digits at a time, so a last odd digit is dropped. std::stoi throws when a pair does
// not begin with a hex digit.
std::string FromHex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// The text must give at least 16 bytes, that is 32 digits, because the loop reads one byte for
// each byte of the key.
eng::Aes128Ecb::Key KeyFromHex(std::string_view hex) {
  eng::Aes128Ecb::Key key{};
  const std::string bytes = FromHex(hex);
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(bytes[i]);
  return key;
}

// For example, f is 01100110: its first six bits are 25, which is Z, and the last two padded with
// zeros are 100000, or 32, which is g. Two padding signs complete the group.
TEST(CryptoBase64, KnownVectorsRoundTrip) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : cases) {
    EXPECT_EQ(eng::Base64::Encode(plain), encoded);
    EXPECT_EQ(eng::Base64::Decode(encoded), std::optional<std::string>(plain)) << encoded;
  }
  // Covers every byte value, NUL and bytes above 127 included. As 256 is 85 groups of three and
  // one byte more, the text ends in two padding signs.
  const std::string all = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
  }();
  EXPECT_EQ(eng::Base64::Decode(eng::Base64::Encode(all)), all);
}

TEST(CryptoBase64, AcceptsOneLineEndOnly) {
  EXPECT_EQ(eng::Base64::Decode("Zm9v\n"), "foo");
  EXPECT_EQ(eng::Base64::Decode("Zm8=\r\n"), "fo");
  EXPECT_FALSE(eng::Base64::Decode("Zm9v\n\n"));
  EXPECT_FALSE(eng::Base64::Decode("\nZm9v"));
}

TEST(CryptoBase64, RejectsNonCanonicalText) {
  // Each value may have only one accepted spelling. In Zh== the h is 33, or 100001, whose low four
  // bits belong to no byte and must be zero; Zg== is the accepted form. The s suffix keeps the
  // characters after the NUL, which a plain literal would lose.
  const std::string cases[] = {
      "Zg=",         // short group
      "Zg",          // padding missing
      "Zm9",         // padding missing
      "Zg==Zm9v",    // padding before the end
      "Zm=v",        // padding inside a group
      "====",        // nothing but padding
      "Z===",        // three padding characters
      "Zh==",        // unused bits set
      "Zm9=",        // unused bits set
      "Zm 9v",       // space
      "Zm9v-_8=",    // URL-safe alphabet
      "Zm9v\r",      // lone carriage return
      "Zm9v\0AAA"s,  // NUL inside
  };
  for (const auto& text : cases) {
    std::string error;
    EXPECT_FALSE(eng::Base64::Decode(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// The AES-128 example of NIST SP 800-38A (F.1.1); PKCS#7 adds a whole block of 0x10.
TEST(CryptoAes128Ecb, MatchesStandardVectorAndRoundTrips) {
  const auto key = KeyFromHex("2b7e151628aed2a6abf7158809cf4f3c");
  const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const auto cipher = eng::Aes128Ecb::Encrypt(key, plain);
  ASSERT_TRUE(cipher);
  ASSERT_EQ(cipher->size(), 32u);
  EXPECT_EQ(cipher->substr(0, 16), FromHex("3ad77bb40d7a3660a89ecaf32466ef97"));
  EXPECT_EQ(eng::Aes128Ecb::Decrypt(key, *cipher), plain);

  // Padding adds 1 to 16 bytes: 0 and 15 bytes become 16, 17 become 32, and 1000 become 1008.
  for (size_t n : {0u, 1u, 15u, 17u, 1000u}) {
    const std::string text(n, 'x');
    const auto c = eng::Aes128Ecb::Encrypt(key, text);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size(), (n / 16 + 1) * 16);
    EXPECT_EQ(eng::Aes128Ecb::Decrypt(key, *c), text);
  }
}

TEST(CryptoAes128Ecb, RejectsBadCiphertext) {
  const auto key = KeyFromHex("000102030405060708090a0b0c0d0e0f");
  const std::string good = *eng::Aes128Ecb::Encrypt(key, "hello, world");
  std::string flipped = good;
  // Changing one bit of a ciphertext block scrambles the whole block when decrypted, so the
  // padding no longer checks out. Key and text are fixed, so the result is the same on each run.
  flipped.back() = static_cast<char>(flipped.back() ^ 0x01);
  // The lengths are 0, 15, 17, 15 and 16. Only the last is a whole number of blocks, so it alone
  // gets as far as the padding check.
  const std::string cases[] = {"", std::string(15, 'a'), good + "x", good.substr(0, 15), flipped};
  for (const auto& cipher : cases) {
    std::string error;
    EXPECT_FALSE(eng::Aes128Ecb::Decrypt(key, cipher, &error)) << cipher.size();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
