// Report texts made safe for the markup outputs. Texts are UTF-8; a byte that starts no valid character
// becomes U+FFFD, and the control characters XML forbids are dropped, so an odd note never makes a file
// that a reader refuses.
#pragma once

#include <string>
#include <string_view>

namespace fw {

// & < > " ' as entities, everything else as UTF-8.
std::string escapeXml(std::string_view text);
// & < > " as entities and every character outside ASCII as a numeric reference, so the page reads the same
// whatever encoding a browser assumes.
std::string escapeHtml(std::string_view text);

} // namespace fw
