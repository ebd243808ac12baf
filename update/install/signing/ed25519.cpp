/*
 * Wraps OpenSSL's EVP interface for Ed25519: generating a key pair, reading a PEM private key,
 * signing and verifying. Each library object is held in a unique_ptr with its free function, so
 * every early return releases what was made. Every failure yields an empty result or false.
 */
#include "update/install/signing/ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace update::signing {

namespace {

constexpr int kPublicKeySize = 32;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// Reads a PEM private key from memory and returns null for unreadable text or for a key of any
// other type, so sign never uses, for example, an RSA key.
Key privateKeyFrom(const QByteArray& pem) {
  Bio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
  Key key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
  if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) key.reset();
  return key;
}

// Copies a key's 32-byte raw public half; any other length, or a library error, gives an empty
// array.
QByteArray rawPublicKey(EVP_PKEY* key) {
  QByteArray out(kPublicKeySize, '\0');
  size_t length = size_t(out.size());
  if (EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(out.data()), &length) != 1 ||
      length != size_t(kPublicKeySize))
    return {};
  return out;
}

}  // namespace

KeyPair generateKeyPair() {
  Key key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
  if (!key) return {};
  Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
  char* data = nullptr;
  // The data pointer belongs to bio, so it is copied into the QByteArray before bio is freed on
  // return.
  const long length = BIO_get_mem_data(bio.get(), &data);
  return {QByteArray(data, int(length)), rawPublicKey(key.get())};
}

QByteArray publicKeyOf(const QByteArray& privateKeyPem) {
  const Key key = privateKeyFrom(privateKeyPem);
  return key ? rawPublicKey(key.get()) : QByteArray();
}

QByteArray sign(const QByteArray& privateKeyPem, const QByteArray& message) {
  const Key key = privateKeyFrom(privateKeyPem);
  Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 takes no digest, so the digest type is null and signing must be the one-shot
  // EVP_DigestSign over the whole message.
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return {};
  QByteArray signature(kSignatureSize, '\0');
  size_t length = size_t(signature.size());
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) != 1 ||
      length != size_t(kSignatureSize))
    return {};
  return signature;
}

bool verify(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature) {
  // Wrong sizes are refused before any key is built.
  if (publicKey.size() != kPublicKeySize || signature.size() != kSignatureSize) return false;
  Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                      reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                      size_t(publicKey.size())),
          &EVP_PKEY_free);
  Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // Only a result of 1 counts; 0 and negative results both mean not verified.
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                          size_t(signature.size()), reinterpret_cast<const unsigned char*>(message.constData()),
                          size_t(message.size())) == 1;
}

}  // namespace update::signing
