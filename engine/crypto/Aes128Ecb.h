#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// AES-128 in ECB mode with PKCS#7 padding, on OpenSSL's EVP interface. ECB is what the
// stored save format uses; it is not a choice for anything new.
class Aes128Ecb {
 public:
  static constexpr size_t kKeySize = 16;
  static constexpr size_t kBlockSize = 16;
  using Key = std::array<unsigned char, kKeySize>;

  static std::optional<std::string> Encrypt(const Key& key, std::string_view plain,
                                            std::string* error = nullptr);
  // Fails on a length that is not a non-zero multiple of the block size and on bad padding.
  static std::optional<std::string> Decrypt(const Key& key, std::string_view cipher,
                                            std::string* error = nullptr);
};

}  // namespace eng
