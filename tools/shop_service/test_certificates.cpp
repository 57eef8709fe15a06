/*
 * Builds a self-signed P-256 authority and a server certificate signed by it, and writes them with
 * the server's key as PEM files for a local HTTPS server. makeTestCertificates leaves a complete
 * set alone. Otherwise it makes both keys, then the authority, then the server certificate,
 * because the authority's name and key go into the latter. The authority's own key is never
 * written, so a later run can't sign another certificate with it and makes a whole new set.
 */
#include "shop_service/shop_service.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace shop {

namespace {
// The "hash" value of the subject key identifier is computed from the public key of cert, so that
// key must be set before this is called.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    // X509_add_ext stores a copy, so ext is freed here whether or not it was added.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

X509* makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca)
{
    X509* cert = X509_new();
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Validity begins an hour ago, so a clock slightly behind still accepts the certificate, and
    // ends in 3650 days.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60 * 24 * 3650);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("TnHall test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // Without an issuer the certificate names itself, so its subject must be complete by now.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* issuerCert = issuer ? issuer : cert;
    bool ok = true;
    if (ca) {
        ok = ok && addExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        ok = ok && addExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
        ok = ok && addExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
    } else {
        ok = ok && addExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        ok = ok && addExtension(cert, issuerCert, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        ok = ok && addExtension(cert, issuerCert, NID_ext_key_usage, "serverAuth");
        ok = ok && addExtension(cert, issuerCert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (!ok || X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) == 0) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

bool writePem(const QString& path, X509* cert, EVP_PKEY* key)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    const bool ok = cert ? PEM_write_X509(file, cert) == 1
                         : PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(file);
    if (key)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}
} // namespace

bool makeTestCertificates(const QString& dirPath, QString* error)
{
    const QDir dir(dirPath);
    const QString caPath = dir.filePath(QStringLiteral("ca.pem"));
    const QString certPath = dir.filePath(QStringLiteral("server.pem"));
    const QString keyPath = dir.filePath(QStringLiteral("server.key"));
    // One missing file remakes all three, since the server certificate must match both the
    // authority and the key.
    if (QFile::exists(caPath) && QFile::exists(certPath) && QFile::exists(keyPath))
        return true;
    QDir().mkpath(dirPath);

    EVP_PKEY* caKey = EVP_EC_gen("P-256");
    EVP_PKEY* serverKey = EVP_EC_gen("P-256");
    // A failed step leaves a null pointer that makes the later steps null too, so testing
    // serverCert covers them all.
    X509* caCert = caKey ? makeCertificate(caKey, "TnHall test CA", nullptr, nullptr, 1, true) : nullptr;
    X509* serverCert = serverKey && caCert ? makeCertificate(serverKey, "127.0.0.1", caCert, caKey, 2, false) : nullptr;
    const bool ok = serverCert && writePem(caPath, caCert, nullptr) && writePem(certPath, serverCert, nullptr)
        && writePem(keyPath, nullptr, serverKey);
    if (!ok && error)
        *error = QStringLiteral("could not make the test certificates in ") + dirPath;
    // The OpenSSL free functions accept null, so every outcome shares this cleanup.
    X509_free(serverCert);
    X509_free(caCert);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(caKey);
    return ok;
}

} // namespace shop
