#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Zevaz {
namespace cc {

// Enciphers and deciphers short texts with AES-256-CBC (PKCS#7 padding) under a key derived
// from two pass phrases: keyText = lower-case hex MD5 of the first, saltText = upper-case hex
// MD5 of the second, then EVP_BytesToKey (SHA-1, the first 8 characters of saltText as salt,
// the 32 characters of keyText as data, 10 rounds) gives the key and the iv. Nothing random
// enters: the same text always gives the same bytes, so the loader and the client (built
// with the same pass phrases) read each other's output.
//
// The built-in pass phrases are program constants. What they protect (the launch token and
// the list of update servers) is a check that the system itself started the client, not a
// security boundary: anyone holding the program can derive the key.
//
// Built on the stack for each use; every call makes and cleans its own OpenSSL context.
class CTextCipher {
public:
    // Null or empty pass phrases select the built-in ones.
    CTextCipher(const char* keyPassPhrase = nullptr, const char* saltPassPhrase = nullptr);
    ~CTextCipher();
    CTextCipher(const CTextCipher&) = delete;
    CTextCipher& operator=(const CTextCipher&) = delete;

    bool isReady() const noexcept { return m_ready; }

    // The enciphered bytes of the text up to its NUL; nothing when not ready or OpenSSL fails.
    std::optional<std::string> encrypt(const char* text) const;
    // The deciphered bytes (std::string keeps them NUL-terminated); nothing when not ready or
    // when the bytes do not decipher under this key (wrong key or damaged input).
    std::optional<std::string> decrypt(const void* bytes, std::size_t count) const;

    // Re-keying on a built object. Unlike the constructor, null is not replaced by the
    // built-in pass phrase: it leaves the cipher unready until deriveKey runs on both texts.
    void setKeyPassPhrase(const char* text);
    void setSaltPassPhrase(const char* text);
    // ready afterwards only when the derivation gave a 32-byte key.
    void deriveKey();

private:
    static constexpr std::int32_t kIterations = 10;

    bool m_ready = false;
    unsigned char m_key[32] = {};
    unsigned char m_iv[16] = {};
    char m_keyText[33] = {};
    char m_saltText[33] = {};
    std::int32_t m_keyTextLength = 0;
};

}  // namespace cc
}  // namespace Zevaz
