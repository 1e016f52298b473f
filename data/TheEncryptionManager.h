#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Aes128Ecb.h"

// The save file's cipher: AES-128 in ECB mode with PKCS#7 padding, keyed by the first 16
// UTF-8 bytes of KEY_FOR_ENCRYPTION, and standard Base64 around it. The key comes from
// the settings file (21 characters: lower-case letters, then digits); a file written with
// one key reads back only with the same key.
class TheEncryptionManager {
 public:
  explicit TheEncryptionManager(std::string key = {});

  const std::string& KEY_FOR_ENCRYPTION() const { return key_; }
  // At least 16 bytes: the cipher needs a whole AES-128 key.
  bool IS_VALID_KEY() const { return key_.size() >= eng::Aes128Ecb::kKeySize; }
  // The 21-character shape the settings file is meant to hold.
  static bool IsWellFormedKey(std::string_view key);

  // UTF-8 text -> one line of Base64 (with "=" padding, no line breaks).
  std::optional<std::string> EncryptData(std::string_view toEncrypt,
                                         std::string* error = nullptr) const;
  // Base64 -> UTF-8 text; every step is checked and a failure says which one.
  std::optional<std::string> DecryptData(std::string_view toDecrypt,
                                         std::string* error = nullptr) const;

 private:
  std::optional<eng::Aes128Ecb::Key> CreateRijndaelManaged(std::string* error) const;

  std::string key_;
};
