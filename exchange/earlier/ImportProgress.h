// Runs an opened import under the progress window "Processing Records" until it ends or the user cancels,
// then closes its files and shows how many records were stored.
#pragma once

#include "exchange/earlier/ImportSteps.h"

#include <cstdint>
#include <string>

std::uint32_t RunImportWithProgress(std::string procedure, ImportSteps& import);
