// tnhall-sign: the publisher's Ed25519 key pair and the detached signature of an installer,
// in the form the patch download checks ([Patch] PublisherKey, file + ".sig").
//   tnhall-sign keygen SECRET_KEY_FILE   makes a key pair: the secret key file (mode 0600, never
//                                        overwritten), SECRET_KEY_FILE.pub, and prints the public
//                                        key in base64 for [Patch] PublisherKey
//   tnhall-sign public SECRET_KEY_FILE   prints the public key of a secret key file
//   tnhall-sign sign SECRET_KEY_FILE FILE
//                                        writes FILE.sig, the 64-byte detached signature of FILE
//   tnhall-sign manifest SECRET_KEY_FILE FILE VERSION
//                                        writes FILE.manifest, the signed release manifest: the
//                                        file's name, VERSION, its size and SHA-256, one
//                                        "key=value" line each, then "signature=" and the base64
//                                        signature of the lines above it. The download starts an
//                                        installer only when its manifest names the version the
//                                        patch database announced.
#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int fail(const std::string& text)
{
    std::fprintf(stderr, "tnhall-sign: %s\n", text.c_str());
    return 1;
}

std::string base64(const unsigned char* bytes, size_t size)
{
    std::string text(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Writes all of bytes to a new file beside path and renames it over path, so that a reader
// never sees half a file. mode is the new file's mode; exclusive refuses an existing path.
bool writeWhole(const std::string& path, const void* bytes, size_t size, mode_t mode, bool exclusive,
                std::string* error)
{
    const std::string temporary = exclusive ? path : path + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (exclusive ? O_EXCL : 0), mode);
    if (fd < 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    const char* data = static_cast<const char*>(bytes);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = path + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        written += size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        *error = path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (!exclusive && ::rename(temporary.c_str(), path.c_str()) != 0) {
        *error = path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The secret key file holds the 64-byte secret key in base64 on one line. It must be the
// owner's alone: a key others can read is no publisher's key any more.
bool readSecretKey(const std::string& path, unsigned char (&key)[crypto_sign_SECRETKEYBYTES], std::string* error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        *error = path + ": others may read this secret key (chmod 600 it, or make a new pair)";
        return false;
    }
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    size_t size = 0;
    if (sodium_base642bin(key, sizeof key, text.data(), text.size(), " \r\n", &size, nullptr,
                          sodium_base64_VARIANT_ORIGINAL)
            != 0
        || size != sizeof key) {
        sodium_memzero(text.data(), text.size());
        *error = path + ": not a secret key made by tnhall-sign keygen";
        return false;
    }
    sodium_memzero(text.data(), text.size());
    return true;
}

std::string publicKeyText(const unsigned char (&secret)[crypto_sign_SECRETKEYBYTES])
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_ed25519_sk_to_pk(publicKey, secret);
    return base64(publicKey, sizeof publicKey);
}

int keygen(const std::string& path)
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secret);
    std::string text = base64(secret, sizeof secret) + "\n";
    sodium_memzero(secret, sizeof secret);
    std::string error;
    const bool written = writeWhole(path, text.data(), text.size(), 0600, true, &error);
    sodium_memzero(text.data(), text.size());
    if (!written)
        return fail(error + " (an existing key is never overwritten)");
    const std::string publicText = base64(publicKey, sizeof publicKey);
    const std::string publicLine = publicText + "\n";
    if (!writeWhole(path + ".pub", publicLine.data(), publicLine.size(), 0644, false, &error))
        return fail(error);
    std::printf("%s\n", publicText.c_str());
    return 0;
}

int printPublic(const std::string& path)
{
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    std::string error;
    if (!readSecretKey(path, secret, &error))
        return fail(error);
    std::printf("%s\n", publicKeyText(secret).c_str());
    sodium_memzero(secret, sizeof secret);
    return 0;
}

bool readFile(const std::string& path, std::vector<unsigned char>* bytes, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": " + std::strerror(errno);
        return false;
    }
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        *error = path + ": cannot be read";
        return false;
    }
    return true;
}

// The secret key and the whole file to sign; on failure the key is wiped.
bool readKeyAndFile(const std::string& keyPath, const std::string& filePath,
                    unsigned char (&secret)[crypto_sign_SECRETKEYBYTES], std::vector<unsigned char>* bytes,
                    std::string* error)
{
    if (!readSecretKey(keyPath, secret, error))
        return false;
    if (!readFile(filePath, bytes, error)) {
        sodium_memzero(secret, sizeof secret);
        return false;
    }
    return true;
}

int sign(const std::string& keyPath, const std::string& filePath)
{
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readKeyAndFile(keyPath, filePath, secret, &bytes, &error))
        return fail(error);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, bytes.data(), bytes.size(), secret);
    sodium_memzero(secret, sizeof secret);
    if (!writeWhole(filePath + ".sig", signature, sizeof signature, 0644, false, &error))
        return fail(error);
    return 0;
}

// major.minor.0.revision, each part a number of at most four digits (the program's own form).
bool isVersion(const std::string& text)
{
    int parts = 0;
    size_t digits = 0;
    for (const char c : text) {
        if (c == '.') {
            if (digits == 0)
                return false;
            ++parts;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 4) {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0 && parts == 3;
}

int manifest(const std::string& keyPath, const std::string& filePath, const std::string& version)
{
    if (!isVersion(version))
        return fail("\"" + version + "\" is no version of the form major.minor.0.revision");
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readKeyAndFile(keyPath, filePath, secret, &bytes, &error))
        return fail(error);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, bytes.data(), bytes.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    const size_t slash = filePath.find_last_of('/');
    const std::string name = slash == std::string::npos ? filePath : filePath.substr(slash + 1);
    const std::string body = "name=" + name + "\nversion=" + version + "\nsize=" + std::to_string(bytes.size())
        + "\nsha256=" + hex + "\n";
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(body.data()), body.size(), secret);
    sodium_memzero(secret, sizeof secret);
    const std::string text = body + "signature=" + base64(signature, sizeof signature) + "\n";
    if (!writeWhole(filePath + ".manifest", text.data(), text.size(), 0644, false, &error))
        return fail(error);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: tnhall-sign keygen SECRET_KEY_FILE\n"
                         "       tnhall-sign public SECRET_KEY_FILE\n"
                         "       tnhall-sign sign SECRET_KEY_FILE FILE\n"
                         "       tnhall-sign manifest SECRET_KEY_FILE FILE VERSION\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (sodium_init() < 0)
        return fail("libsodium cannot start");
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "keygen" && argc == 3)
        return keygen(argv[2]);
    if (command == "public" && argc == 3)
        return printPublic(argv[2]);
    if (command == "sign" && argc == 4)
        return sign(argv[2], argv[3]);
    if (command == "manifest" && argc == 5)
        return manifest(argv[2], argv[3], argv[4]);
    return usage();
}
