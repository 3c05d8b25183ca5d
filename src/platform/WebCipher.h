// The cipher pieces the browser build uses where the desktop has OpenSSL: AES-256 blocks in ECB
// mode with PKCS#7 padding, MD5, and Base64 blocks, each giving exactly what the matching EVP
// call gives (the desktop tests compare them with OpenSSL). There is no OpenSSL for
// WebAssembly among our packages, and the save record must read the same in both builds.
//
//   std::string out;
//   bool ok = WebCipher::Ecb(true, key32, plain, out);    // false: bad key, or bad padding back
//   auto digest = WebCipher::Md5(text.data(), text.size());
//
// Not hardened against timing attacks: it guards a local save record, not a network secret.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace td {

class WebCipher {
public:
    static constexpr size_t kKeyLength = 32;
    static constexpr size_t kBlock = 16;

    // Expands a 32-byte key.
    explicit WebCipher(const uint8_t* key);
    void EncryptBlock(uint8_t block[kBlock]) const;
    void DecryptBlock(uint8_t block[kBlock]) const;

    // Whole message in ECB mode: encrypting pads with PKCS#7, decrypting checks and strips the
    // padding (false for a length that is not whole blocks or padding that does not check).
    static bool Ecb(bool encrypt, const std::string& key, const std::string& in, std::string& out);

    static std::array<uint8_t, 16> Md5(const void* data, size_t size);

    // As EVP_EncodeBlock: `n` bytes to padded Base64 in `out` with a closing NUL; returns the
    // length without the NUL.
    static int EncodeBlock(unsigned char* out, const unsigned char* in, int n);
    // As EVP_DecodeBlock: leading blanks and trailing line ends skipped, then whole groups of
    // four; "=" counts as a zero digit. Returns the bytes written (3 per group), -1 for a bad
    // character or a length that is not a multiple of four.
    static int DecodeBlock(unsigned char* out, const unsigned char* in, int n);

private:
    std::array<uint8_t, 240> round_keys_{};  // 15 round keys of 16 bytes
};

}  // namespace td
