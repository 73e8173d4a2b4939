/*
 * Builds a short-lived two-level PKI with OpenSSL: a self-signed P-256 authority, and a P-256
 * server certificate for the loopback names that it signs, returned as PEM. newCert fills the
 * fields both share, addExt adds extensions with the issuer in context, and pemOf turns each
 * object into text through a memory BIO. Any OpenSSL failure yields no PKI at all.
 */
#include "tools/oa_dev/test_ca.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>

namespace qj::dev {

namespace {

// A deleter that calls the given OpenSSL free function, so keys, certificates and BIOs are
// released on every early return.
template <class T, void (*F)(T*)> struct Free {
  void operator()(T* p) const { F(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Free<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Free<BIO, BIO_free_all>>;

// 30 days, or 2592000 seconds; notBefore is set an hour back so a clock slightly behind still
// accepts the certificate.
constexpr long kValidSeconds = 30L * 24 * 3600;

bool addExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The issuer in the context lets authorityKeyIdentifier "keyid" copy the authority's subject key
  // identifier.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) {
    return false;
  }
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

bool randomSerial(X509* cert) {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) {
    return false;
  }
  // Clearing the top bit keeps the 16-byte serial a positive integer.
  bytes[0] &= 0x7f; // positive
  BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
  if (!bn) {
    return false;
  }
  const bool ok = BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
  BN_free(bn);
  return ok;
}

Cert newCert(EVP_PKEY* key, const char* commonName) {
  Cert c(X509_new());
  // Version value 2 means X.509 v3, which the extensions need.
  if (!c || X509_set_version(c.get(), 2) != 1 || !randomSerial(c.get()) ||
      !X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600) ||
      !X509_gmtime_adj(X509_getm_notAfter(c.get()), kValidSeconds) ||
      X509_set_pubkey(c.get(), key) != 1) {
    return nullptr;
  }
  X509_NAME* name = X509_get_subject_name(c.get());
  if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                 reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                 0) != 1) {
    return nullptr;
  }
  return c;
}

QByteArray pemOf(const std::function<int(BIO*)>& write) {
  Bio bio(BIO_new(BIO_s_mem()));
  if (!bio || write(bio.get()) != 1) {
    return {};
  }
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &data);
  // The bytes are copied out before the BIO is freed.
  return n > 0 ? QByteArray(data, int(n)) : QByteArray();
}

} // namespace

std::optional<TestPki> makeTestPki(const QString& authorityName) {
  Key caKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!caKey || !serverKey) {
    return std::nullopt;
  }
  const QByteArray caName = authorityName.toUtf8();
  Cert ca = newCert(caKey.get(), caName.constData());
  // The authority is self-issued and self-signed; its subject key identifier must exist before the
  // server's authority key identifier refers to it.
  if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1 ||
      !addExt(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !addExt(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
      !addExt(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
      X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) {
    return std::nullopt;
  }
  Cert server = newCert(serverKey.get(), "127.0.0.1");
  if (!server || X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get())) != 1 ||
      !addExt(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
      !addExt(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
      !addExt(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
      !addExt(server.get(), ca.get(), NID_subject_alt_name,
              "IP:127.0.0.1,IP:0:0:0:0:0:0:0:1,DNS:localhost") ||
      !addExt(server.get(), ca.get(), NID_authority_key_identifier, "keyid") ||
      X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) {
    return std::nullopt;
  }
  TestPki pki;
  pki.caPem = pemOf([&](BIO* b) { return PEM_write_bio_X509(b, ca.get()); });
  pki.certPem = pemOf([&](BIO* b) { return PEM_write_bio_X509(b, server.get()); });
  pki.keyPem = pemOf([&](BIO* b) {
    return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  if (pki.caPem.isEmpty() || pki.certPem.isEmpty() || pki.keyPem.isEmpty()) {
    return std::nullopt;
  }
  return pki;
}

bool writePem(const QString& path, const QByteArray& pem) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return false;
  }
  // Permissions are set to owner read and write only, before the PEM is written.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return f.write(pem) == pem.size();
}

} // namespace qj::dev
