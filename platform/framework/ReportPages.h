// Reports are laid out, previewed and written in the page model's own terms, so its names are the
// framework's too (`fw::Page` is `pages::Page`).
#pragma once

#include "platform/pages/FontMetrics.h"
#include "platform/pages/PageModel.h"

namespace fw {
using namespace pages;
} // namespace fw
