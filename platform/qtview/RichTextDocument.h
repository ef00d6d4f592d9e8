// A rich-text document shown in, and read back from, Qt's text document. Indents and tab stops go between
// twips and the text document's pixels at 96 to the inch, so they come back as they went in; a font's
// character set, which Qt does not keep, rides along in the character format.
#pragma once

#include "platform/richtext/Document.h"

class QTextDocument;

namespace qtview {

void fillTextDocument(QTextDocument& target, const richtext::Document& document);

// A text document of one empty paragraph in the default format reads as an empty document.
richtext::Document documentOf(const QTextDocument& source);

} // namespace qtview
