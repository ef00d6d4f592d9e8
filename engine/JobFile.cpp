#include "engine/JobFile.h"

#include "platform/core/ReplacingFile.h"

namespace {

constexpr mode_t kOwnerOnly = 0600;

} // namespace

std::string WriteJobFile(const std::filesystem::path& target, std::string_view content) {
    std::error_code error;
    std::filesystem::remove(target, error);
    error = core::replaceFile(target, content, kOwnerOnly);
    return error ? "cannot write " + target.string() + ": " + error.message() : std::string();
}
