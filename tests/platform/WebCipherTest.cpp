// The browser build's AES-256-ECB, MD5 and Base64 give what OpenSSL gives, byte for byte, so a
// save record written by one build reads in the other.
#include "core/SaveCipher.h"
#include "platform/WebCipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

namespace td {
namespace {

// Feeds the same bytes to WebCipher and to a reference and compares the outcomes. OpenSslEcb and
// the EVP block calls are the reference for ECB and Base64, SaveCipher::MD5Hex for the random MD5
// inputs, and a few fixed answers anchor AES and MD5. Random inputs come from generators with
// fixed seeds, so a failure repeats on the next run. Hex turns binary results into text that a
// failure message can show.
std::string Hex(const uint8_t* p, size_t n) {
    static const char* kHex = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += kHex[p[i] >> 4];
        s += kHex[p[i] & 15];
    }
    return s;
}

// Takes one generator step per byte and keeps its low 8 bits. The caller's generator moves on, so
// adding or reordering calls changes the later inputs of that test.
std::string Bytes(std::mt19937& rng, size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

// OpenSSL's answer for one ECB pass; false when it refuses.
bool OpenSslEcb(bool encrypt, const std::string& key, const std::string& in, std::string& out) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // Padding adds 1 to 16 bytes, so 16 bytes in give 32 out; the 32 spare bytes cover that.
    std::vector<unsigned char> buf(in.size() + 32);
    int n = 0, tail = 0;
    // The chain stops at the first step that fails. ECB takes no IV, hence the null, and the key
    // must hold 32 bytes because OpenSSL gets only a pointer. Padding is on by default: the final
    // call appends it when encrypting, and checks and strips it when decrypting.
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                nullptr, encrypt) == 1 &&
              EVP_CipherUpdate(ctx, buf.data(), &n, reinterpret_cast<const unsigned char*>(in.data()),
                               static_cast<int>(in.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, buf.data() + n, &tail) == 1;
    EVP_CIPHER_CTX_free(ctx);
    // On refusal out keeps its old content, so read it only after true.
    if (ok) out.assign(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n + tail));
    return ok;
}

TEST(WebCipher, Aes256BlockMatchesThePublishedExample) {
    uint8_t key[32], block[16];
    for (int i = 0; i < 32; ++i) key[i] = static_cast<uint8_t>(i);
    for (int i = 0; i < 16; ++i) block[i] = static_cast<uint8_t>(i * 0x11);
    WebCipher aes(key);
    aes.EncryptBlock(block);
    EXPECT_EQ(Hex(block, 16), "8ea2b7ca516745bfeafc49904b496089");
    aes.DecryptBlock(block);
    EXPECT_EQ(Hex(block, 16), "00112233445566778899aabbccddeeff");
}

TEST(WebCipher, EcbWithPaddingMatchesOpenSslForEveryLength) {
    std::mt19937 rng(7);
    // Lengths on both sides of a block edge: 15 pads to 16, while 16 gains a whole block of
    // padding and gives 32.
    for (size_t len : {0, 1, 15, 16, 17, 31, 32, 33, 100, 1000, 4099}) {
        SCOPED_TRACE("length " + std::to_string(len));
        std::string key = Bytes(rng, 32), plain = Bytes(rng, len), ours, theirs;
        ASSERT_TRUE(WebCipher::Ecb(true, key, plain, ours));
        ASSERT_TRUE(OpenSslEcb(true, key, plain, theirs));
        EXPECT_EQ(ours, theirs);
        std::string back;
        ASSERT_TRUE(WebCipher::Ecb(false, key, ours, back));
        EXPECT_EQ(back, plain);
    }
}

TEST(WebCipher, DecryptRefusesWhatOpenSslRefuses) {
    std::mt19937 rng(11);
    const std::string key = Bytes(rng, 32), other = Bytes(rng, 32);
    std::string good;
    ASSERT_TRUE(OpenSslEcb(true, key, "{\"coins\": 300, \"level\": 1}", good));
    std::string flipped = good;
    // XOR with a non-zero value is sure to change the byte, and one changed ciphertext byte
    // garbles its whole 16-byte block on decryption, padding included.
    flipped.back() = static_cast<char>(flipped.back() ^ 0x5a);
    struct Case {
        const char* name;
        std::string key, data;
    } cases[] = {
        {"the record", key, good},
        {"another key", other, good},
        {"a damaged last block", key, flipped},
        {"a cut block", key, good.substr(0, good.size() - 1)},
        {"nothing", key, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string ours, theirs;
        // The verdict is asked of OpenSSL, not fixed in the table: a wrong key shows only through
        // the padding, which garbled data can match by chance.
        bool accepted = OpenSslEcb(false, c.key, c.data, theirs);
        EXPECT_EQ(WebCipher::Ecb(false, c.key, c.data, ours), accepted);
        if (accepted) {
            EXPECT_EQ(ours, theirs);
        }
    }
    std::string out;
    // Only WebCipher is asked here, since OpenSslEcb would read 32 bytes from this 9-byte key.
    EXPECT_FALSE(WebCipher::Ecb(true, "short key", "x", out));
}

TEST(WebCipher, Md5MatchesTheReferenceDigestsAndOpenSsl) {
    const std::pair<std::string, const char*> known[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& [text, digest] : known) {
        auto d = WebCipher::Md5(text.data(), text.size());
        EXPECT_EQ(Hex(d.data(), d.size()), digest) << '"' << text << '"';
    }
    // Lengths around the 56-byte boundary where the length field moves to a second block.
    std::mt19937 rng(3);
    // MD5 appends a marker byte and an 8-byte length: 55 + 9 = 64 fits one block, 56 needs two.
    // 119 and 120 straddle the next edge.
    for (size_t len : {55, 56, 57, 63, 64, 65, 119, 120, 128, 1000}) {
        std::string text = Bytes(rng, len);
        auto d = WebCipher::Md5(text.data(), text.size());
        EXPECT_EQ(Hex(d.data(), d.size()), SaveCipher::MD5Hex(text)) << "length " << len;
    }
}

TEST(WebCipher, Base64BlocksMatchOpenSsl) {
    std::mt19937 rng(5);
    for (size_t len : {0, 1, 2, 3, 4, 5, 47, 48, 100}) {
        std::string bytes = Bytes(rng, len);
        std::vector<unsigned char> ours(len * 2 + 8), theirs(len * 2 + 8);
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        int a = WebCipher::EncodeBlock(ours.data(), in, static_cast<int>(len));
        int b = EVP_EncodeBlock(theirs.data(), in, static_cast<int>(len));
        ASSERT_EQ(a, b) << "length " << len;
        // The returned count leaves out the closing zero byte; the + 1 compares it too.
        EXPECT_EQ(std::string(ours.begin(), ours.begin() + a + 1), std::string(theirs.begin(), theirs.begin() + b + 1));
    }
    // Decoding, including what OpenSSL skips (blanks before, line ends after) and refuses.
    const std::vector<std::string> texts = {"", "TWFu", "TWE=", "TQ==", "  TWFu", "TWFu\n", "TWFu\r\n", "TWFu-", "TW=u", "TWF",
                                            "TW u", "TWFu TWFu", "T*Fu", "\tTWFu  ", "TWFuTWE=", "TW\xc3\xa9"};
    for (const std::string& text : texts) {
        std::vector<unsigned char> ours(text.size() + 8), theirs(text.size() + 8);
        const auto* in = reinterpret_cast<const unsigned char*>(text.data());
        int a = WebCipher::DecodeBlock(ours.data(), in, static_cast<int>(text.size()));
        int b = EVP_DecodeBlock(theirs.data(), in, static_cast<int>(text.size()));
        ASSERT_EQ(a, b) << '"' << text << '"';
        // A refusal is negative and empty text gives 0, so neither has bytes to compare.
        if (a > 0) {
            EXPECT_EQ(std::string(ours.begin(), ours.begin() + a), std::string(theirs.begin(), theirs.begin() + b));
        }
    }
}

}  // namespace
}  // namespace td
