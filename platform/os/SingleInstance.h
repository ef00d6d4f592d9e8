// One running copy per user. The running copy holds a lock and listens on a local socket in the user's
// runtime folder; a later copy finds the lock taken and asks the running copy, over the socket, to bring
// its main window to the front.
//
//   auto instance = os::makeSingleInstance(runtimeFolder, "belltide");  // see UserRuntimeFolder.h
//   if (!instance->claim()) { instance->raiseRunningCopy(); return; }
//   instance->onRaiseAsked([] { ... post to the main window ... });
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace os {

class SingleInstance {
public:
    virtual ~SingleInstance() = default;

    // True when this process is now the running copy (it keeps the claim as long as this object lives);
    // false when another copy holds it.
    virtual bool claim() = 0;
    // Asks the running copy to bring its main window to the front; false when no copy answers.
    virtual bool raiseRunningCopy() = 0;
    // The running copy's side: called on a thread of the backend each time a later copy asks.
    virtual void onRaiseAsked(std::function<void()> raise) = 0;
};

// A lock file "<name>.lock" and a socket "<name>.socket" in the folder (created with mode 0700 if missing).
std::unique_ptr<SingleInstance> makeSingleInstance(const std::filesystem::path& folder, std::string name);

} // namespace os
