// A job that cannot be done: the text says why, in words the user reads in the log and the notification.
#pragma once

#include <stdexcept>
#include <string>

namespace dalmo {

class JobError : public std::runtime_error {
public:
    explicit JobError(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace dalmo
