// The EVP calls of <openssl/evp.h> (this folder's stand-in) on WebCipher, for the browser build.
// The context collects the whole message and runs it on Final: save records are small.
#include <openssl/evp.h>

#include "platform/WebCipher.h"

#include <cstring>
#include <string>

struct evp_cipher_st {
    int key_length;
};
struct evp_md_st {
    int size;
};
struct evp_cipher_ctx_st {
    std::string key;
    std::string data;
    bool encrypt = true;
    bool ready = false;
};

namespace {
const evp_cipher_st kAes256Ecb{32};
const evp_md_st kMd5{16};
}  // namespace

extern "C" {

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new(void) { return new evp_cipher_ctx_st(); }

void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* ctx) { delete ctx; }

const EVP_CIPHER* EVP_aes_256_ecb(void) { return &kAes256Ecb; }

int EVP_CipherInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE*, const unsigned char* key,
                      const unsigned char*, int enc) {
    if (!ctx || cipher != &kAes256Ecb || !key) return 0;
    ctx->key.assign(reinterpret_cast<const char*>(key), td::WebCipher::kKeyLength);
    ctx->data.clear();
    ctx->encrypt = enc != 0;
    ctx->ready = true;
    return 1;
}

// Everything comes out on Final; OpenSSL may hand some blocks out earlier, which callers that
// append Update's and Final's output (as ours do) cannot tell apart.
int EVP_CipherUpdate(EVP_CIPHER_CTX* ctx, unsigned char*, int* outl, const unsigned char* in, int inl) {
    if (!ctx || !ctx->ready || inl < 0) return 0;
    ctx->data.append(reinterpret_cast<const char*>(in), static_cast<size_t>(inl));
    *outl = 0;
    return 1;
}

int EVP_CipherFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* outm, int* outl) {
    *outl = 0;
    if (!ctx || !ctx->ready) return 0;
    ctx->ready = false;
    std::string out;
    if (!td::WebCipher::Ecb(ctx->encrypt, ctx->key, ctx->data, out)) return 0;
    std::memcpy(outm, out.data(), out.size());
    *outl = static_cast<int>(out.size());
    return 1;
}

const EVP_MD* EVP_md5(void) { return &kMd5; }

int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type, ENGINE*) {
    if (type != &kMd5) return 0;
    auto digest = td::WebCipher::Md5(data, count);
    std::memcpy(md, digest.data(), digest.size());
    if (size) *size = static_cast<unsigned int>(digest.size());
    return 1;
}

int EVP_EncodeBlock(unsigned char* t, const unsigned char* f, int n) { return td::WebCipher::EncodeBlock(t, f, n); }

int EVP_DecodeBlock(unsigned char* t, const unsigned char* f, int n) { return td::WebCipher::DecodeBlock(t, f, n); }

}  // extern "C"
