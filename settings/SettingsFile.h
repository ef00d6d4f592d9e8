// The settings file "dalmoalarm.ini" in the data folder. Each read or write is one complete operation on the
// file, so any thread may use it at any time; keys read "from the file each time" go through here.
#pragma once

#include "platform/core/IniFile.h"
#include "settings/PasswordCipher.h"
#include "settings/SettingsKeys.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class SettingsFile {
public:
    static constexpr std::string_view kFileName = "dalmoalarm.ini";

    explicit SettingsFile(const std::filesystem::path& dataFolder);

    const std::filesystem::path& path() const { return ini_.path(); }
    bool exists() const;

    // Trailing blanks removed and a text cut to the key's width; a password comes back in the clear, whole
    // (empty when its sealed form cannot be opened). Empty when the file, section or key is missing.
    std::string read(const SettingKey& key) const;
    // A password key's value in the clear; nothing when a sealed value cannot be opened (its key file is
    // missing, cut short or another, or the value is damaged), which read() gives as empty.
    std::optional<std::string> readPassword(const SettingKey& key) const;
    // The value's leading whole number; 0 when missing or not a number.
    std::int64_t readNumber(const SettingKey& key) const;

    // A password is sealed before it is written. False (and logged) when the file cannot be written or the
    // password cannot be sealed; the previous value then stays.
    bool write(const SettingKey& key, std::string_view value) const;
    bool write(const SettingKey& key, std::int64_t value) const;

private:
    core::IniFile ini_;
    PasswordCipher cipher_;
};
