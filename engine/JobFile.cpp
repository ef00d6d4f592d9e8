/*
 * Replaces a job file with an owner-only one, and seals the password that goes into it.
 */
#include "engine/JobFile.h"

#include "platform/core/ReplacingFile.h"
#include "settings/PasswordCipher.h"

namespace {

constexpr mode_t kOwnerOnly = 0600;

} // namespace

std::string WriteJobFile(const std::filesystem::path& target, std::string_view content) {
    std::error_code error;
    std::filesystem::remove(target, error);
    // Overwrites the removal's error, so the outcome of the write alone decides what is returned.
    error = core::replaceFile(target, content, kOwnerOnly);
    return error ? "cannot write " + target.string() + ": " + error.message() : std::string();
}

std::optional<std::string> JobPassword(const std::filesystem::path& dataFolder, std::string_view password) {
    if (password.empty())
        return std::string();
    std::string sealed = PasswordCipher(dataFolder).seal(password);
    // An empty seal means failure, since the empty password has already returned above.
    if (sealed.empty())
        return std::nullopt;
    return sealed;
}
