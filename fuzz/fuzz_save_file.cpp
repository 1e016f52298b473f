// The whole load pipeline of the save file: bytes -> Base64 -> AES -> XML -> profile.
//
// An input that starts with '<' is taken as the XML inside a file: it is encrypted first,
// so the XML reader gets inputs that would otherwise almost never pass the cipher. A
// profile that loads must write and load back to the same document.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/PlayerDataFile.h"
#include "data/ThePlayerDataXml.h"

namespace {
const TheEncryptionManager kCipher("fuzzkeyforsaves123456");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.starts_with('<')) {
    auto encrypted = kCipher.EncryptData(bytes);
    if (!encrypted) return 0;
    bytes = std::move(*encrypted);
  }
  const auto profile = PlayerDataFile::Decode(bytes, kCipher);
  if (!profile) return 0;
  const std::string xml = ThePlayerDataXml::Write(*profile);
  const auto again = ThePlayerDataXml::Read(xml);
  if (!again || ThePlayerDataXml::Write(*again) != xml) std::abort();
  return 0;
}
