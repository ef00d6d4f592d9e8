// Passwords kept in the settings file and in FTP profiles: sealed under a secret key that lives in a file of
// its own beside the data, readable by its owner only, so the program opens them in desktop and service mode
// alike while the settings file and the data files never hold them in the clear.
//
// A sealed value is the marker "$bt1$" followed by the base64 of a random nonce and the secretbox of the
// password. A value without the marker is one written before passwords were sealed: it is the password
// itself, and the next save seals it.
#pragma once

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class PasswordCipher {
public:
    static constexpr std::string_view kKeyFileName = "belltide.key";

    explicit PasswordCipher(std::filesystem::path dataFolder);

    // The stored form of a password; an empty password stays empty. The key file is created, with mode 0600,
    // by the first seal; one found readable by others is made 0600, with a log line. Empty (and logged) only
    // when the key file can be neither read nor made.
    std::string seal(std::string_view password) const;

    // The password a stored value holds. A value without the marker is returned as it is. Nothing when a
    // sealed value cannot be opened (its key file is missing or another, or the value was damaged); the
    // reason is logged.
    std::optional<std::string> open(std::string_view stored) const;

    static bool isSealed(std::string_view stored);

private:
    using Key = std::array<unsigned char, 32>;
    const Key* key(bool createWhenMissing) const;

    std::filesystem::path keyFile_;
    mutable std::mutex mutex_;
    mutable std::optional<Key> key_;
};
