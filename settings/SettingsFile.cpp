/*
 * Joins the ini file with the password cipher, so callers name a key and its kind decides how the
 * value is treated. Reading opens a sealed password and then trims and clips; writing seals a
 * password before the ini file sees it.
 */
#include "settings/SettingsFile.h"

#include "platform/core/FixedWidthText.h"

SettingsFile::SettingsFile(const std::filesystem::path& dataFolder)
    : ini_(dataFolder / kFileName), cipher_(dataFolder) {}

bool SettingsFile::exists() const {
    // With an error code the check does not throw; a failed check counts as missing.
    std::error_code error;
    return std::filesystem::exists(ini_.path(), error);
}

std::string SettingsFile::read(const SettingKey& key) const {
    std::string value = ini_.read(key.section, key.name);
    if (key.kind == SettingKind::Password)
        value = cipher_.open(value).value_or(std::string());
    const std::string_view trimmed = core::trimRight(value);
    // Clipping a password would change it, so its width is not applied here.
    const bool cut = key.kind != SettingKind::Password && key.width > 0;
    return std::string(cut ? core::clipText(trimmed, static_cast<std::size_t>(key.width)) : trimmed);
}

std::optional<std::string> SettingsFile::readPassword(const SettingKey& key) const {
    std::optional<std::string> password = cipher_.open(ini_.read(key.section, key.name));
    if (password)
        password->resize(core::trimRight(*password).size());
    return password;
}

std::int64_t SettingsFile::readNumber(const SettingKey& key) const {
    return ini_.readNumber(key.section, key.name);
}

bool SettingsFile::write(const SettingKey& key, std::string_view value) const {
    // An empty password skips sealing, so an empty result from seal() here can only mean failure,
    // and the old value is then left in place.
    if (key.kind == SettingKind::Password && !value.empty()) {
        const std::string sealed = cipher_.seal(value);
        return !sealed.empty() && ini_.write(key.section, key.name, sealed);
    }
    return ini_.write(key.section, key.name, value);
}

bool SettingsFile::write(const SettingKey& key, std::int64_t value) const {
    return write(key, std::to_string(value));
}
