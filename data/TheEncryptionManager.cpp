/*
 * Turns text into Base64 of its AES-128 ECB encryption and back. Both directions build the key
 * first, then run their two steps in opposite order. The first step that fails ends the call with
 * nullopt.
 */
#include "data/TheEncryptionManager.h"

#include <algorithm>

#include "engine/crypto/Base64.h"

TheEncryptionManager::TheEncryptionManager(std::string key) : key_(std::move(key)) {}

bool TheEncryptionManager::IsWellFormedKey(std::string_view key) {
  if (key.size() != 21) return false;
  const auto firstDigit =
      std::find_if(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Splits at the first digit and needs at least one character on each side: 15 letters then 6
  // digits pass, while a letter after a digit fails.
  return firstDigit != key.begin() && firstDigit != key.end() &&
         std::all_of(key.begin(), firstDigit, [](char c) { return c >= 'a' && c <= 'z'; }) &&
         std::all_of(firstDigit, key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<eng::Aes128Ecb::Key> TheEncryptionManager::CreateRijndaelManaged(
    std::string* error) const {
  if (!IS_VALID_KEY()) {
    if (error) *error = "the save key is shorter than 16 bytes";
    return std::nullopt;
  }
  eng::Aes128Ecb::Key key{};
  // Only the first 16 bytes reach the cipher, so keys that differ only after them are
  // interchangeable. The length check above keeps this copy inside key_.
  std::copy_n(key_.begin(), key.size(), key.begin());
  return key;
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view toEncrypt,
                                                             std::string* error) const {
  const auto key = CreateRijndaelManaged(error);
  if (!key) return std::nullopt;
  const auto cipher = eng::Aes128Ecb::Encrypt(*key, toEncrypt, error);
  if (!cipher) return std::nullopt;
  return eng::Base64::Encode(*cipher);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view toDecrypt,
                                                             std::string* error) const {
  const auto key = CreateRijndaelManaged(error);
  if (!key) return std::nullopt;
  const auto cipher = eng::Base64::Decode(toDecrypt, error);
  if (!cipher) return std::nullopt;
  return eng::Aes128Ecb::Decrypt(*key, *cipher, error);
}
