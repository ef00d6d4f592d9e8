// Edits of a document at positions counted as Document.h says: what the note editor's toolbar, clipboard,
// find and replace do to the text the user selected. A range [from, to) may span paragraphs; an empty range
// formats the paragraph it stands in.
#pragma once

#include "platform/richtext/Document.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace richtext {

int documentLength(const Document& document);

void formatCharacters(Document& document, int from, int to, const std::function<void(CharFormat&)>& change);
void formatParagraphs(Document& document, int from, int to,
                      const std::function<void(ParagraphFormat&)>& change);

// The format of the character before `position` (the first one at a paragraph's start); the default format
// in an empty paragraph.
CharFormat characterFormatAt(const Document& document, int position);
ParagraphFormat paragraphFormatAt(const Document& document, int position);

// The text of the range, paragraphs ended by "\n".
std::string textOf(const Document& document, int from, int to);

void removeRange(Document& document, int from, int to);

// Inserts the text ("\n" starts a new paragraph of the same format) in the given format; the position after
// it.
int insertText(Document& document, int at, std::string_view text, const CharFormat& format);

// The word the position stands in or touches (letters, digits, underscores); an empty range where there is
// none.
std::pair<int, int> wordAt(const Document& document, int position);

// Where `needle` next occurs at or after `from`; letters compared by case only when asked.
std::optional<int> findText(const Document& document, std::string_view needle, int from, bool matchCase);

} // namespace richtext
