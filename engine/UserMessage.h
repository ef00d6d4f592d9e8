// A message the engine has for the user, shown by whoever runs it: a message box on the desktop, the program
// log in service mode. Showing it must not hold up the caller's timer, so alarms keep firing while it waits.
#pragma once

#include <functional>
#include <string>

struct UserMessage {
    enum class Icon { None, Information };
    std::string text; // "\n" starts a new line
    std::string caption;
    Icon icon = Icon::None;
    bool beepFirst = false;
    friend bool operator==(const UserMessage&, const UserMessage&) = default;
};

// Empty: the message is written to the program log.
using ShowUserMessage = std::function<void(const UserMessage&)>;

void tellUser(const ShowUserMessage& show, const UserMessage& message);
