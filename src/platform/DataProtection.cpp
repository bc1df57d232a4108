/*
 * Encrypts short text for the current user on the current machine, and decrypts it again. The key
 * is a crypto_generichash of the machine id and user id, keyed with a random 32-byte secret kept
 * in secret.key beside the registry store. ProtectText seals the text with crypto_secretbox under
 * a fresh random nonce and returns the prefix plus base64. UnprotectText reverses each step and
 * returns nullopt on any failure, so text taken to another machine, user or secret file does not
 * open.
 */
#include "platform/DataProtection.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Errors.h"
#include "platform/Registry.h"

namespace morvel {

namespace {

// Marks text made by ProtectText; text without it is rejected before decoding.
constexpr std::string_view prefix = "MV1:";

std::string ConfigFolder() { return std::filesystem::path(Registry::StorePath()).parent_path().string(); }

std::string MachineId() {
    // Takes the first whitespace-delimited word of the first file that yields one. Without either
    // file, the fixed fallback still lets the key be derived.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in >> id && !id.empty()) return id;
    }
    return "no-machine-id";
}

// The user's random secret, created on first use with mode 0600.
std::array<unsigned char, 32> KeyFileSecret() {
    const std::string folder = ConfigFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/secret.key";
    std::array<unsigned char, 32> secret{};
    // Only a missing file leads to creation; any other open failure goes on to the read error
    // below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        randombytes_buf(secret.data(), secret.size());
        // The process id keeps concurrent creators from sharing a temporary name, and O_EXCL makes
        // the open fail instead of reusing an existing file.
        const std::string temp = path + ".tmp" + std::to_string(::getpid());
        const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0) throw PlatformError("Cannot create key file \"" + path + "\". " + std::strerror(errno));
        // After a short write or a failed fsync, the secret is not linked under the real name.
        const bool written = ::write(out, secret.data(), secret.size()) == static_cast<ssize_t>(secret.size()) &&
                             ::fsync(out) == 0;
        ::close(out);
        // link() keeps a key another process created meanwhile: both then use the same one.
        if (!written || (::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)) {
            ::unlink(temp.c_str());
            throw PlatformError("Cannot create key file \"" + path + "\". " + std::strerror(errno));
        }
        ::unlink(temp.c_str());
        // Reopens by name, so after EEXIST this reads the key of the other process, not the secret
        // generated here.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) throw PlatformError("Cannot read key file \"" + path + "\". " + std::strerror(errno));
    const ssize_t n = ::read(fd, secret.data(), secret.size());
    ::close(fd);
    // A file shorter than 32 bytes is refused; bytes beyond the first 32 are not read.
    if (n != static_cast<ssize_t>(secret.size())) throw PlatformError("Key file \"" + path + "\" is damaged.");
    return secret;
}

std::array<unsigned char, crypto_secretbox_KEYBYTES> DerivedKey() {
    if (sodium_init() < 0) throw PlatformError("The cryptography library could not be initialised.");
    const auto secret = KeyFileSecret();
    const std::string context = MachineId() + ":" + std::to_string(::getuid());
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key{};
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(context.data()), context.size(),
                       secret.data(), secret.size());
    return key;
}

}  // namespace

std::string ProtectText(std::string_view plain) {
    const auto key = DerivedKey();
    // 5 bytes of text give 24 + 16 + 5 = 45 bytes: the nonce first, then the MAC and ciphertext as
    // crypto_secretbox_easy writes them.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), box.data(), key.data());
    // The encoded length counts a terminating 0 (61 for 45 bytes); the resize drops it, leaving 60
    // base64 characters.
    std::string encoded(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(std::strlen(encoded.c_str()));
    return std::string(prefix) + encoded;
}

std::optional<std::string> UnprotectText(std::string_view protectedText) {
    if (!protectedText.starts_with(prefix)) return std::nullopt;
    protectedText.remove_prefix(prefix.size());
    // Decoded data is never longer than its base64, so this size is enough.
    std::vector<unsigned char> box(protectedText.size());
    std::size_t length = 0;
    if (sodium_init() < 0 ||
        sodium_base642bin(box.data(), box.size(), protectedText.data(), protectedText.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    std::array<unsigned char, crypto_secretbox_KEYBYTES> key{};
    // Unlike in ProtectText, key errors here become nullopt instead of escaping as exceptions.
    try {
        key = DerivedKey();
    } catch (const PlatformError&) {
        return std::nullopt;
    }
    std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // Fails on a wrong key or on altered bytes, because the MAC is checked before the text is
    // decrypted.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), box.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, box.data(), key.data()) != 0) {
        return std::nullopt;
    }
    sodium_memzero(key.data(), key.size());
    return plain;
}

}  // namespace morvel
