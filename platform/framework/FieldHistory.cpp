/*
 * Remembers in memory the field values last saved for each procedure, with one mutex guarding the
 * map that both functions share.
 */
#include "platform/framework/FieldHistory.h"

#include <mutex>

namespace fw {
namespace {

std::mutex historyMutex;

// Callers must hold historyMutex for as long as they use the returned reference.
std::map<std::string, std::map<std::string, std::string>, std::less<>>& histories() {
    static std::map<std::string, std::map<std::string, std::string>, std::less<>> saved;
    return saved;
}

} // namespace

void rememberSavedFields(std::string_view procedure, std::map<std::string, std::string> shownValues) {
    std::lock_guard lock(historyMutex);
    // The whole set is replaced, so fields absent from the new values are forgotten.
    histories()[std::string(procedure)] = std::move(shownValues);
}

std::optional<std::string> savedFieldValue(std::string_view procedure, std::string_view useName) {
    std::lock_guard lock(historyMutex);
    const auto form = histories().find(procedure);
    if (form == histories().end())
        return std::nullopt;
    const auto field = form->second.find(std::string(useName));
    if (field == form->second.end())
        return std::nullopt;
    return field->second;
}

} // namespace fw
