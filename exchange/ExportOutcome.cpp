/*
 * Builds an error's message text from its number and its trimmed description.
 */
#include "exchange/ExportOutcome.h"

#include "platform/core/ErrorText.h"
#include "platform/core/FixedWidthText.h"

std::string exportErrorText(int error) {
    return "Error #" + std::to_string(error) + " - " + std::string(core::trimRight(core::errorText(error)));
}
