// A note laid out on printed pages: each paragraph in the font of its first run, wrapped to the page's width
// inside its indents, bullets and numbers before its first line.
#pragma once

#include "platform/pages/PageModel.h"
#include "platform/richtext/Document.h"

#include <vector>

std::vector<pages::Page> notePages(const richtext::Document& document);
