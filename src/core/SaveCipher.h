// The save record's cipher: AES-256 in ECB mode with PKCS#7 padding under a 32-byte key,
// standard Base64 with "=" padding and no line breaks, and MD5 written as 32 lowercase hex
// digits. All of it through OpenSSL's EVP interface.
//
// ECB has no per-write randomness on purpose: the same record always stores the same text.
#pragma once

#include <optional>
#include <string>

namespace td {

class SaveCipher {
public:
    static constexpr size_t kKeyLength = 32;

    // Base64 of the AES-256-ECB encryption of `plain`. The key must be kKeyLength bytes;
    // with any other key the result is empty.
    static std::string Encrypt(const std::string& plain, const std::string& key);
    // The reverse. Nothing, with the reason in `error`, for text that is not Base64, a length
    // that is not a whole number of blocks, bad padding (what a wrong key usually gives) or a
    // key of the wrong length.
    static std::optional<std::string> Decrypt(const std::string& base64, const std::string& key,
                                              std::string* error = nullptr);
    static std::string MD5Hex(const std::string& text);

    static std::string Base64Encode(const std::string& bytes);
    // Strict: the standard alphabet, length a multiple of 4, padding only at the end.
    static std::optional<std::string> Base64Decode(const std::string& text);
};

}  // namespace td
