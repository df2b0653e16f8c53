#include "services/crypto/TextCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace Zevaz {
namespace cc {

namespace {

// Program constants shared by the client and the loader (40 and 36 printable characters).
constexpr const char* kBuiltInKeyPassPhrase = "vZ7#qL2!mR9$wT4&kP8*nX3(bH6)dF1@sJ5^gC0%";
constexpr const char* kBuiltInSaltPassPhrase = "Zq4!Lm8#Tr2$Wk6&Pn0*Xb5(Hd9)Fs3@Jg7^";

void md5Hex(const char* text, const char* digitFormat, char out[33]) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text, std::strlen(text), digest, &size, EVP_md5(), nullptr) != 1 || size != 16) {
        out[0] = '\0';
        return;
    }
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(out + 2 * i, 3, digitFormat, digest[i]);
    }
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// Runs one whole encryption or decryption; the output buffer is sized to the input plus one
// block, so no input length can overrun it.
std::optional<std::string> runCipher(bool encrypt, const unsigned char* key,
                                     const unsigned char* iv, const unsigned char* input,
                                     std::size_t count) {
    if (count > static_cast<std::size_t>(INT32_MAX) - 32) {
        return std::nullopt;
    }
    ContextPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    std::string output(count + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* out = reinterpret_cast<unsigned char*>(&output[0]);
    int produced = 0;
    int finalBytes = 0;
    if (EVP_CipherUpdate(ctx.get(), out, &produced, input, static_cast<int>(count)) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out + produced, &finalBytes) != 1) {
        OPENSSL_cleanse(out, output.size());
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(produced + finalBytes));
    return output;
}

}  // namespace

CTextCipher::CTextCipher(const char* keyPassPhrase, const char* saltPassPhrase) {
    setKeyPassPhrase(keyPassPhrase && *keyPassPhrase ? keyPassPhrase : kBuiltInKeyPassPhrase);
    setSaltPassPhrase(saltPassPhrase && *saltPassPhrase ? saltPassPhrase : kBuiltInSaltPassPhrase);
    deriveKey();
}

CTextCipher::~CTextCipher() {
    OPENSSL_cleanse(m_key, sizeof m_key);
    OPENSSL_cleanse(m_iv, sizeof m_iv);
    OPENSSL_cleanse(m_keyText, sizeof m_keyText);
}

void CTextCipher::setKeyPassPhrase(const char* text) {
    m_ready = false;
    OPENSSL_cleanse(m_key, sizeof m_key);
    std::memset(m_keyText, 0, sizeof m_keyText);
    m_keyTextLength = 0;
    if (text != nullptr) {
        md5Hex(text, "%02x", m_keyText);
        m_keyTextLength = static_cast<std::int32_t>(std::strlen(m_keyText));
    }
}

void CTextCipher::setSaltPassPhrase(const char* text) {
    m_ready = false;
    std::memset(m_saltText, 0, sizeof m_saltText);
    if (text != nullptr) {
        md5Hex(text, "%02X", m_saltText);
    }
}

void CTextCipher::deriveKey() {
    m_ready = false;
    if (m_keyTextLength != 32 || std::strlen(m_saltText) != 32) {
        return;
    }
    const int keyLength = EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(),
                                         reinterpret_cast<const unsigned char*>(m_saltText),
                                         reinterpret_cast<const unsigned char*>(m_keyText),
                                         m_keyTextLength, kIterations, m_key, m_iv);
    m_ready = keyLength == 32;
}

std::optional<std::string> CTextCipher::encrypt(const char* text) const {
    if (!m_ready || text == nullptr) {
        return std::nullopt;
    }
    return runCipher(true, m_key, m_iv, reinterpret_cast<const unsigned char*>(text),
                     std::strlen(text));
}

std::optional<std::string> CTextCipher::decrypt(const void* bytes, std::size_t count) const {
    if (!m_ready || (bytes == nullptr && count != 0)) {
        return std::nullopt;
    }
    static const unsigned char kNothing = 0;
    return runCipher(false, m_key, m_iv,
                     bytes ? static_cast<const unsigned char*>(bytes) : &kNothing, count);
}

}  // namespace cc
}  // namespace Zevaz
