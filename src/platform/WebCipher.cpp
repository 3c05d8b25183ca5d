// AES-256, MD5 and Base64 for the browser build. See WebCipher.h.
#include "platform/WebCipher.h"

#include <cstring>

namespace td {

namespace {

// Computes AES-256 block encryption, MD5 and Base64 with plain byte arithmetic. The AES side rests
// on multiplication in GF(2^8): this doubling step feeds Multiply, which builds the substitution
// tables once and mixes columns. A WebCipher expands its key in the constructor, and the block
// methods then only read the round keys; Ecb wraps them with padding for whole messages. MD5 and
// Base64 keep no state between calls.
uint8_t Times2(uint8_t a) { return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0)); }

// Shift-and-add multiplication with XOR as the addition: a is doubled for each bit of b and added
// where the bit is set. Multiply(0x80, 3) takes 0x80, doubles it to 0x1b and returns 0x80 ^ 0x1b =
// 0x9b.
uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = Times2(a);
        b >>= 1;
    }
    return r;
}

// The operand is promoted to int, so the cast is what drops the bits pushed past the eighth: 0x81
// turned by 1 gives 0x103, cut to 0x03.
uint8_t RotateLeft(uint8_t b, int n) { return static_cast<uint8_t>((b << n) | (b >> (8 - n))); }

// The S-box from its definition (inverse in GF(2^8), then the affine map) rather than a typed
// table, so there is no digit to get wrong.
struct SBoxes {
    uint8_t forward[256];
    uint8_t inverse[256];
    SBoxes() {
        for (int x = 0; x < 256; ++x) {
            uint8_t inv = 0;
            // 0 has no inverse and keeps inv = 0, so forward[0] is 0x63. For x = 1 the rotations
            // XOR to 0x1f, and forward[1] is 0x7c.
            if (x) {  // x^254 is the inverse of x
                uint8_t p = 1;
                for (int i = 0; i < 254; ++i) p = Multiply(p, static_cast<uint8_t>(x));
                inv = p;
            }
            uint8_t s = static_cast<uint8_t>(inv ^ RotateLeft(inv, 1) ^ RotateLeft(inv, 2) ^ RotateLeft(inv, 3) ^
                                             RotateLeft(inv, 4) ^ 0x63);
            forward[x] = s;
            // No two inputs share an s, so this fills the whole inverse table by the end of the
            // loop.
            inverse[s] = static_cast<uint8_t>(x);
        }
    }
};

// Built on the first call and shared by every cipher afterwards; initialisation of a local static
// is thread-safe.
const SBoxes& Boxes() {
    static const SBoxes boxes;
    return boxes;
}

void AddRoundKey(uint8_t* s, const uint8_t* k) {
    for (int i = 0; i < 16; ++i) s[i] ^= k[i];
}

// State bytes are column by column: s[row + 4 * column]. Row r turns left by r.
void ShiftRows(uint8_t* s, bool inverse) {
    uint8_t t[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Row 1 going forward fills column 3 from column 0, and the inverse fills column 0
            // from column 3. Adding 4 keeps the remainder from going negative.
            int from = inverse ? (c + 4 - r) % 4 : (c + r) % 4;
            t[r + 4 * c] = s[r + 4 * from];
        }
    std::memcpy(s, t, 16);
}

void MixColumns(uint8_t* s, bool inverse) {
    static const uint8_t kForward[4] = {2, 3, 1, 1};
    static const uint8_t kInverse[4] = {14, 11, 13, 9};
    const uint8_t* m = inverse ? kInverse : kForward;
    for (int c = 0; c < 4; ++c) {
        uint8_t a[4];
        // Each output byte needs all four old bytes of the column, so they are copied before the
        // column is overwritten.
        std::memcpy(a, s + 4 * c, 4);
        for (int r = 0; r < 4; ++r) {
            uint8_t v = 0;
            // One row of the matrix is stored and the others are its rotations: for r = 1 the
            // forward factors read 1, 2, 3, 1.
            for (int i = 0; i < 4; ++i) v ^= Multiply(a[i], m[(i - r + 4) % 4]);
            s[r + 4 * c] = v;
        }
    }
}

constexpr uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
// Indexed by pass (i / 16) and by step within a group of four. No shift is 0, so the 32 - s in the
// rotation stays below 32.
constexpr int kMd5Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Folds one 64-byte chunk into h, so chunks must come in message order. Words are put together
// from single bytes, low byte first, which makes the result independent of the machine's byte
// order and alignment.
void Md5Chunk(uint32_t h[4], const uint8_t* chunk) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = uint32_t(chunk[4 * i]) | uint32_t(chunk[4 * i + 1]) << 8 | uint32_t(chunk[4 * i + 2]) << 16 |
               uint32_t(chunk[4 * i + 3]) << 24;
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // g picks the message word. The multipliers 5, 3 and 7 are odd, so each pass of 16 steps
        // uses every word once; the second pass starts 1, 6, 11.
        switch (i / 16) {
            case 0: f = (b & c) | (~b & d); g = i; break;
            case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
            case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
            default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        uint32_t sum = a + f + kMd5Sines[i] + m[g];
        int s = kMd5Shifts[i / 16][i % 4];
        // The order matters: each variable is handed on before it is overwritten, and b is added
        // to last, after c has taken its old value.
        a = d;
        d = c;
        c = b;
        b += (sum << s) | (sum >> (32 - s));
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A Base64 digit's value; kBlank for space and tab, kLineEnd for what may close a line
// ("\n", "\r", and the "-" of PEM armour), kBad for the rest. "=" reads as 0.
constexpr int kBlank = -2, kLineEnd = -3, kBad = -1;
int DigitValue(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    switch (c) {
        case '+': return 62;
        case '/': return 63;
        case '=': return 0;
        case ' ': case '\t': return kBlank;
        case '\n': case '\r': case '-': return kLineEnd;
        default: return kBad;
    }
}

}  // namespace

// Reads exactly 32 bytes from key, which become words 0 to 7; words 8 to 59 each XOR the word
// eight places back with a value made from the previous word.
WebCipher::WebCipher(const uint8_t* key) {
    const SBoxes& box = Boxes();
    std::memcpy(round_keys_.data(), key, kKeyLength);
    uint8_t rcon = 1;
    for (size_t i = 8; i < 60; ++i) {
        uint8_t t[4];
        std::memcpy(t, &round_keys_[4 * (i - 1)], 4);
        if (i % 8 == 0) {
            // t[0] is overwritten first but still needed for t[3], as the word turns by one byte.
            uint8_t first = t[0];
            t[0] = static_cast<uint8_t>(box.forward[t[1]] ^ rcon);
            t[1] = box.forward[t[2]];
            t[2] = box.forward[t[3]];
            t[3] = box.forward[first];
            rcon = Times2(rcon);
        } else if (i % 8 == 4) {
            for (uint8_t& b : t) b = box.forward[b];
        }
        for (int j = 0; j < 4; ++j) round_keys_[4 * i + j] = round_keys_[4 * (i - 8) + j] ^ t[j];
    }
}

void WebCipher::EncryptBlock(uint8_t block[kBlock]) const {
    const SBoxes& box = Boxes();
    AddRoundKey(block, &round_keys_[0]);
    for (int round = 1; round <= 14; ++round) {
        for (int i = 0; i < 16; ++i) block[i] = box.forward[block[i]];
        ShiftRows(block, false);
        // The last round has no column mixing, and DecryptBlock relies on that.
        if (round < 14) MixColumns(block, false);
        AddRoundKey(block, &round_keys_[16 * round]);
    }
}

void WebCipher::DecryptBlock(uint8_t block[kBlock]) const {
    const SBoxes& box = Boxes();
    AddRoundKey(block, &round_keys_[16 * 14]);
    // Each pass undoes the shift and substitution of round + 1, then the key and mixing of its own
    // round. Pass 0 does not unmix, because encryption only adds the key before round 1.
    for (int round = 13; round >= 0; --round) {
        ShiftRows(block, true);
        for (int i = 0; i < 16; ++i) block[i] = box.inverse[block[i]];
        AddRoundKey(block, &round_keys_[16 * round]);
        if (round > 0) MixColumns(block, true);
    }
}

bool WebCipher::Ecb(bool encrypt, const std::string& key, const std::string& in, std::string& out) {
    if (key.size() != kKeyLength) return false;
    WebCipher aes(reinterpret_cast<const uint8_t*>(key.data()));
    // Working on a copy leaves out untouched on failure and lets in and out be the same string.
    std::string data = in;
    if (encrypt) {
        // Always 1 to 16 bytes: 5 bytes of input get 11 bytes of value 11, and 16 bytes get a
        // whole extra block, so decrypting always finds padding to strip.
        size_t pad = kBlock - data.size() % kBlock;
        data.append(pad, static_cast<char>(pad));
    } else if (data.empty() || data.size() % kBlock != 0) {
        return false;
    }
    auto* bytes = reinterpret_cast<uint8_t*>(data.data());
    for (size_t i = 0; i < data.size(); i += kBlock) {
        if (encrypt)
            aes.EncryptBlock(bytes + i);
        else
            aes.DecryptBlock(bytes + i);
    }
    if (!encrypt) {
        size_t pad = bytes[data.size() - 1];
        if (pad == 0 || pad > kBlock) return false;
        for (size_t i = data.size() - pad; i < data.size(); ++i)
            if (bytes[i] != pad) return false;
        data.resize(data.size() - pad);
    }
    out = std::move(data);
    return true;
}

std::array<uint8_t, 16> WebCipher::Md5(const void* data, size_t size) {
    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* p = static_cast<const uint8_t*>(data);
    size_t whole = size - size % 64;
    for (size_t i = 0; i < whole; i += 64) Md5Chunk(h, p + i);
    // The tail, a 1 bit, zeros, and the length in bits: one or two more chunks.
    uint8_t tail[128] = {};
    size_t rest = size - whole;
    // With size 0 the data pointer may be null, which memcpy does not allow even for zero bytes.
    if (rest) std::memcpy(tail, p + whole, rest);
    tail[rest] = 0x80;
    // A rest of 55 just fits one chunk with the marker and length; 56 needs a second.
    size_t chunks = rest + 1 + 8 <= 64 ? 1 : 2;
    // Widened before multiplying, since size_t is 32 bits on wasm32 and the bit count could
    // overflow it.
    uint64_t bits = uint64_t(size) * 8;
    for (int i = 0; i < 8; ++i) tail[64 * chunks - 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    for (size_t i = 0; i < chunks; ++i) Md5Chunk(h, tail + 64 * i);
    std::array<uint8_t, 16> digest{};
    for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return digest;
}

// out needs 4 bytes for each started group of 3, plus the NUL. The single byte 0x41 becomes
// "QQ==": missing input bits are zero and the last two digits are replaced by "=".
int WebCipher::EncodeBlock(unsigned char* out, const unsigned char* in, int n) {
    int len = 0;
    for (int i = 0; i < n; i += 3) {
        uint32_t v = uint32_t(in[i]) << 16;
        if (i + 1 < n) v |= uint32_t(in[i + 1]) << 8;
        if (i + 2 < n) v |= in[i + 2];
        out[len++] = kBase64[(v >> 18) & 63];
        out[len++] = kBase64[(v >> 12) & 63];
        out[len++] = i + 1 < n ? kBase64[(v >> 6) & 63] : '=';
        out[len++] = i + 2 < n ? kBase64[v & 63] : '=';
    }
    out[len] = '\0';
    return len;
}

int WebCipher::DecodeBlock(unsigned char* out, const unsigned char* in, int n) {
    while (n > 0 && DigitValue(*in) == kBlank) {
        ++in;
        --n;
    }
    while (n > 3 && (DigitValue(in[n - 1]) == kBlank || DigitValue(in[n - 1]) == kLineEnd)) --n;
    // Nothing left after trimming passes this test and returns 0.
    if (n % 4 != 0) return -1;
    int len = 0;
    for (int i = 0; i < n; i += 4) {
        uint32_t v = 0;
        for (int j = 0; j < 4; ++j) {
            int d = DigitValue(in[i + j]);
            // The blank and line-end markers are negative too, so either one inside the text fails
            // the call. Groups already decoded stay written in out.
            if (d < 0) return -1;
            v = (v << 6) | uint32_t(d);
        }
        // Three bytes come out even for a padded group: "QQ==" gives 0x41, 0, 0 and returns 3, so
        // the caller must drop the padding's zeros itself.
        out[len++] = static_cast<unsigned char>(v >> 16);
        out[len++] = static_cast<unsigned char>(v >> 8);
        out[len++] = static_cast<unsigned char>(v);
    }
    return len;
}

}  // namespace td
