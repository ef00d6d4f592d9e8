/*
 * Shows the file layer's messages and questions as dialogs while a ScopedErrorManager has it
 * installed as the error sink.
 */
#include "platform/framework/ErrorManager.h"

#include "platform/runtime/Dialogs.h"

#include <algorithm>

namespace fw {
namespace {

// The file layer separates the lines of a message with bars.
std::string linesOf(std::string text) {
    std::replace(text.begin(), text.end(), '|', '\n');
    return text;
}

} // namespace

void ErrorManager::show(const store::FileMessage& message) {
    rt::message(linesOf(message.text), message.title, rt::Icon::Exclamation);
}

bool ErrorManager::ask(const store::FileMessage& message) {
    // Any answer other than Yes counts as no.
    return rt::message(linesOf(message.text), message.title, rt::Icon::Question,
                       rt::Button::Yes | rt::Button::No, rt::Button::Yes) == rt::Button::Yes;
}

// Installing returns the sink it replaces, which the destructor puts back, so nested scopes must
// end in reverse order.
ScopedErrorManager::ScopedErrorManager()
    : previous_(store::installErrorSink(std::make_shared<ErrorManager>())) {}

ScopedErrorManager::~ScopedErrorManager() {
    store::installErrorSink(previous_);
}

} // namespace fw
