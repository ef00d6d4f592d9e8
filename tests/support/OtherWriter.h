// Another process that holds a data file in an exclusive transaction, as another copy of the program in the
// middle of a long write would: from the moment the object is made until it is released, after a while of
// its own or when the test says so.
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace testing_support {

class OtherWriter {
public:
    // holdMicroseconds 0: until finish().
    OtherWriter(const std::filesystem::path& file, useconds_t holdMicroseconds);
    ~OtherWriter();
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    bool holds() const { return child_ > 0; }
    // Releases the file, waits for the process and returns its exit code (0: it committed).
    int finish();

private:
    pid_t child_ = -1;
    int release_[2] = {-1, -1};
};

} // namespace testing_support
