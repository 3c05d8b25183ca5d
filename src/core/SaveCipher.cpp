/*
 * Turns a record into storable text and back: Encrypt pads and encrypts the bytes, then encodes
 * them as Base64, and Decrypt undoes the two steps in reverse, checking the form of the data
 * before each. Both share RunCipher, which relies on them to have checked the key length.
 */
#include "core/SaveCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace td {

namespace {
constexpr size_t kBlock = 16;

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Runs one AES-256-ECB pass; false when OpenSSL refuses (bad padding on the way back).
bool RunCipher(bool encrypt, const std::string& in, const std::string& key, std::string& out) {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return false;
    // OpenSSL reads 32 bytes from the key pointer without knowing the string's length, so a
    // shorter key must not get this far. The IV is null because ECB uses none.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr, encrypt ? 1 : 0) != 1)
        return false;
    // Padding adds 1 to 16 bytes, so 32 bytes of input become 48; the extra block leaves room for
    // that.
    std::vector<unsigned char> buf(in.size() + kBlock);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), buf.data(), &n, Bytes(in), static_cast<int>(in.size())) != 1) return false;
    if (EVP_CipherFinal_ex(ctx.get(), buf.data() + n, &tail) != 1) return false;
    out.assign(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n + tail));
    return true;
}
}  // namespace

std::string SaveCipher::Base64Encode(const std::string& bytes) {
    // Four characters for every started group of three bytes, plus one for the terminating NUL
    // that EVP_EncodeBlock writes; 16 bytes need 24 + 1. The returned count excludes the NUL, so
    // the resize drops it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> SaveCipher::Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    // EVP_DecodeBlock tolerates surrounding white space, so the strict alphabet is enforced here.
    // An "=" before the final padding is refused too.
    for (size_t i = 0; i + pad < text.size(); ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    std::string out(3 * (text.size() / 4) + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // For "TQ==" it reports 3 bytes, and taking off the 2 padding characters leaves the single
    // byte "M".
    out.resize(static_cast<size_t>(n) - pad);  // DecodeBlock counts the padding as zero bytes
    return out;
}

std::string SaveCipher::Encrypt(const std::string& plain, const std::string& key) {
    std::string cipher;
    // An empty result can only mean failure, since even an empty text encrypts to one full block
    // of padding.
    if (key.size() != kKeyLength || !RunCipher(true, plain, key, cipher)) return {};
    return Base64Encode(cipher);
}

std::optional<std::string> SaveCipher::Decrypt(const std::string& base64, const std::string& key, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (key.size() != kKeyLength) return fail("the key is not 32 bytes long");
    auto cipher = Base64Decode(base64);
    if (!cipher) return fail("the text is not Base64");
    if (cipher->empty() || cipher->size() % kBlock != 0)
        return fail("the data is not a whole number of cipher blocks, so it has no padding");
    std::string plain;
    if (!RunCipher(false, *cipher, key, plain)) return fail("the padding is invalid (wrong key or damaged data)");
    return plain;
}

std::string SaveCipher::MD5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr);
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace td
