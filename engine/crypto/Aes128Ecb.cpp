/*
 * Encrypts and decrypts whole strings in memory, each in a single call. Both public methods hand
 * over to Run, which builds a new cipher context each time, so nothing carries over between calls.
 * A failure returns nullopt and, if the caller passed an error string, writes the failed step
 * there with OpenSSL's own text when it has one.
 */
#include "engine/crypto/Aes128Ecb.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace eng {
namespace {

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

std::optional<std::string> Fail(std::string* error, const char* step) {
  if (error) {
    *error = step;
    // Takes the oldest entry of OpenSSL's error queue, which is the first thing that went wrong.
    if (unsigned long code = ERR_get_error()) {
      char text[256];
      ERR_error_string_n(code, text, sizeof text);
      *error += ": ";
      *error += text;
    }
  }
  // Empties the rest of the queue, so a later failure can't report an entry left by this one.
  ERR_clear_error();
  return std::nullopt;
}

std::optional<std::string> Run(bool encrypt, const Aes128Ecb::Key& key, std::string_view in,
                               std::string* error) {
  // EVP lengths are int, and the output may be one block longer than the input; this keeps both
  // within INT_MAX.
  if (in.size() > static_cast<size_t>(INT_MAX) - Aes128Ecb::kBlockSize)
    return Fail(error, "input too large");
  Ctx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Fail(error, "cipher context allocation failed");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr,
                        encrypt ? 1 : 0) != 1)
    return Fail(error, "cipher initialisation failed");
  if (EVP_CIPHER_CTX_set_padding(ctx.get(), 1) != 1) return Fail(error, "padding set-up failed");
  // Padding adds 1 to 16 bytes: 16 bytes of plain text become 32, and 20 also become 32.
  std::string out(in.size() + Aes128Ecb::kBlockSize, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1)
    return Fail(error, encrypt ? "encryption failed" : "decryption failed");
  int tail = 0;
  // When decrypting, the padding is checked here, so output is returned only after this step
  // succeeds.
  if (EVP_CipherFinal_ex(ctx.get(), dst + written, &tail) != 1)
    return Fail(error, encrypt ? "encryption failed" : "decryption failed (bad key or padding)");
  out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
  return out;
}

}  // namespace

std::optional<std::string> Aes128Ecb::Encrypt(const Key& key, std::string_view plain,
                                              std::string* error) {
  return Run(true, key, plain, error);
}

std::optional<std::string> Aes128Ecb::Decrypt(const Key& key, std::string_view cipher,
                                              std::string* error) {
  // Even an empty plain text encrypts to one full block, so Encrypt's output passes this test.
  if (cipher.empty() || cipher.size() % kBlockSize != 0) {
    if (error)
      *error = "ciphertext length " + std::to_string(cipher.size()) +
               " is not a non-zero multiple of 16";
    return std::nullopt;
  }
  return Run(false, key, cipher, error);
}

}  // namespace eng
