/*
 * Seals passwords into marked base64 text and opens that text again with libsodium's secretbox.
 * Both ways get the secret key from key(), which takes it from memory if it is already loaded,
 * otherwise reads the key file and, when sealing, makes a missing one. The loaded key is shared
 * state under mutex_, so seal() and open() hold the lock from before they ask for the key until
 * they are done with it. Failures are logged and come back as an empty string or nullopt, not as
 * exceptions of this code's own.
 */
#include "settings/PasswordCipher.h"

#include "platform/core/ProgramLog.h"
#include "platform/core/ReplacingFile.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// seal() puts this in front and open() strips it by its length. With another marker, values
// already stored would no longer be recognised and would pass as plain passwords.
constexpr std::string_view kMarker = "$bt1$";
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

// Fills exactly size bytes or fails. A single read may return fewer bytes than asked for or be
// interrupted by a signal, so it loops; end of file before size bytes counts as failure.
bool readWhole(int fd, unsigned char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A key file others may read is made the owner's alone before its key is used.
void keepPrivate(int fd, const struct stat& info, const std::filesystem::path& file) {
    // A mode of 0644 leaves 0044 here and goes on to be changed; 0600 leaves 0 and returns.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return;
    if (::fchmod(fd, S_IRUSR | S_IWUSR) == 0)
        core::writeLog("The password key file " + file.string() + " could be read by others; it is now " +
                       "readable by its owner only");
    else
        core::writeLog("The password key file " + file.string() + " can be read by others and cannot be " +
                       "made private: " + std::strerror(errno));
}

// O_NOFOLLOW makes the open fail when the name itself is a symbolic link. Size, content and mode
// are all taken through the one descriptor, so they concern the same file even if the name is
// replaced meanwhile. After a failure the key may be partly filled and must not be used.
template <class Key> bool readKeyFile(const std::filesystem::path& file, Key& key) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool ok = ::fstat(fd, &info) == 0 && info.st_size == static_cast<off_t>(key.size()) &&
                    readWhole(fd, key.data(), key.size());
    if (ok)
        keepPrivate(fd, info, file);
    ::close(fd);
    return ok;
}

// The key appears under its name complete or not at all, and two threads or processes making it at once end
// up sharing the one made first.
template <class Key> bool createKeyFile(const std::filesystem::path& file, Key& key) {
    // This fresh key counts only if the commit below succeeds; when another maker was first,
    // readKeyFile overwrites it with the key in the file.
    crypto_secretbox_keygen(key.data());
    core::ReplacingFile written;
    std::error_code error = written.create(file, S_IRUSR | S_IWUSR);
    if (!error)
        error = written.write({reinterpret_cast<const char*>(key.data()), key.size()});
    if (!error)
        error = written.commitIfAbsent();
    if (!error)
        return true;
    if (error == std::errc::file_exists || error == std::errc::permission_denied)
        return readKeyFile(file, key);
    // key() builds its log line from errno, so the error code is handed over there.
    errno = error.value();
    return false;
}

} // namespace

PasswordCipher::PasswordCipher(std::filesystem::path dataFolder) : keyFile_(dataFolder / kKeyFileName) {}

bool PasswordCipher::isSealed(std::string_view stored) {
    return stored.starts_with(kMarker);
}

// Call with mutex_ held, because this fills key_. Once loaded, the key is kept for the life of the
// object and the file is not read again; the returned pointer points into key_.
const PasswordCipher::Key* PasswordCipher::key(bool createWhenMissing) const {
    if (key_)
        return &*key_;
    // Has to succeed before keys or nonces are made. A repeated call returns 1, which is no error.
    if (sodium_init() < 0) {
        core::writeLog("Cannot start the password cipher");
        return nullptr;
    }
    // Read into a local first, so a failed or partial read leaves key_ empty and the next call
    // tries again.
    Key key{};
    if (readKeyFile(keyFile_, key) || (createWhenMissing && createKeyFile(keyFile_, key))) {
        key_ = key;
        return &*key_;
    }
    // Without permission to create, the failure stays silent here, since open() logs its own
    // reason.
    if (createWhenMissing)
        core::writeLog("Cannot read or create the password key file " + keyFile_.string() + ": " +
                       std::strerror(errno));
    return nullptr;
}

std::string PasswordCipher::seal(std::string_view password) const {
    if (password.empty())
        return {};
    std::lock_guard lock(mutex_);
    const Key* secret = key(true);
    if (secret == nullptr)
        return {};
    // The layout is nonce (24 bytes), authentication tag (16), then the encrypted password. An
    // 8-byte password gives 48 bytes, 64 base64 characters, and 69 with the marker.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size());
    unsigned char* nonce = box.data();
    // Each sealing needs a new nonce, as one must not be used twice with the same key. Sealing the
    // same password again therefore gives a different text.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(), nonce,
                          secret->data());
    // The encoded length includes the closing zero byte, which the resize below takes off again.
    std::string text(sodium_base64_encoded_len(box.size(), kBase64), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), kBase64);
    text.resize(std::strlen(text.c_str()));
    return std::string(kMarker) + text;
}

std::optional<std::string> PasswordCipher::open(std::string_view stored) const {
    if (!isSealed(stored))
        return std::string(stored);
    const std::string_view text = stored.substr(kMarker.size());
    // Decoded bytes are fewer than their base64 characters, so the text's length is room enough;
    // boxSize receives the real count.
    std::vector<unsigned char> box(text.size());
    std::size_t boxSize = 0;
    // Nothing after the marker is as damaged as a cut-off value, and the decoder must not see it.
    const bool decoded = !text.empty() &&
                         sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &boxSize,
                                           nullptr, kBase64) == 0 &&
                         boxSize >= crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    std::lock_guard lock(mutex_);
    // Opening must not create a key, since a new one could not open what an older one sealed.
    const Key* secret = decoded ? key(false) : nullptr;
    if (secret == nullptr) {
        core::writeLog(decoded ? "A stored password cannot be read: the key file " + keyFile_.string() +
                                     " is missing"
                               : std::string("A stored password is damaged and cannot be read"));
        return std::nullopt;
    }
    const unsigned char* nonce = box.data();
    // Cannot wrap below zero, nor can the next subtraction, because decoded required at least 40
    // bytes. For a boxSize of 48 this is 24, which leaves 8 for the password.
    const std::size_t sealedSize = boxSize - crypto_secretbox_NONCEBYTES;
    std::string password(sealedSize - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked as part of opening, so a wrong key or an altered byte gives a non-zero
    // result instead of a garbled password.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(password.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, sealedSize, nonce,
                                   secret->data()) != 0) {
        core::writeLog("A stored password cannot be read: it was sealed under another key or damaged");
        return std::nullopt;
    }
    return password;
}
