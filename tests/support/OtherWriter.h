// Another process that holds a data file in an exclusive transaction, as another copy of the program in the
// middle of a long write would, or in a read transaction, as a backup or a viewer reading it would (writers
// may begin then, but none can commit until it ends): from the moment the object is made until it is
// released, after a while of its own or when the test says so.
#pragma once

#include <filesystem>
#include <sys/types.h>

namespace testing_support {

enum class Holding { Writing, Reading };

class OtherWriter {
public:
    // holdMicroseconds 0: until finish().
    OtherWriter(const std::filesystem::path& file, useconds_t holdMicroseconds,
                Holding holding = Holding::Writing);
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
