// The error manager: what the file layer has to say becomes a message box on the asking thread, through the
// runtime's dialogs (so the test driver sees it, and service mode logs it and takes the default).
#pragma once

#include "platform/store/ErrorSink.h"

#include <memory>

namespace fw {

class ErrorManager final : public store::ErrorSink {
public:
    void show(const store::FileMessage& message) override;
    bool ask(const store::FileMessage& message) override;
};

// Installs the error manager for the life of a scope and puts the previous sink back.
class ScopedErrorManager {
public:
    ScopedErrorManager();
    ~ScopedErrorManager();
    ScopedErrorManager(const ScopedErrorManager&) = delete;
    ScopedErrorManager& operator=(const ScopedErrorManager&) = delete;

private:
    std::shared_ptr<store::ErrorSink> previous_;
};

} // namespace fw
