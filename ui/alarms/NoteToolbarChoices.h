// What the note editor's drop lists offer, and what each choice means to the document.
#pragma once

#include "platform/richtext/Document.h"
#include "platform/runtime/Control.h"

#include <vector>

std::vector<rt::Choice> fontNameChoices();
std::vector<rt::Choice> fontSizeChoices();    // values in half points
std::vector<rt::Choice> fontScriptChoices();  // values are character sets
std::vector<rt::Choice> colourChoices();      // values are colour numbers, "-1" automatic
std::vector<rt::Choice> bulletStyleChoices(); // values are richtext::Bullet numbers

// The value of a choice for a document value, as the drop lists hold it.
std::string bulletChoice(richtext::Bullet bullet);
richtext::Bullet bulletOfChoice(std::string_view value);

// The option's values for the alignments.
std::string alignmentChoice(richtext::Align align);
richtext::Align alignmentOfChoice(std::string_view value);
