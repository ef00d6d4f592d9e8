/*
 * Forks a child that opens the SQLite file, starts the transaction and reports through one pipe;
 * the constructor returns after that report or after the child has exited without one. A second
 * pipe, release_, carries the byte that finish() writes before it waits for the child. A child_
 * above zero marks a running hold and is what holds() and finish() test.
 */
#include "tests/support/OtherWriter.h"

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace testing_support {

OtherWriter::OtherWriter(const std::filesystem::path& file, useconds_t holdMicroseconds, Holding holding) {
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release_) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    child_ = ::fork();
    if (child_ == 0) {
        sqlite3* db = nullptr;
        // A plain BEGIN takes no lock before the first access, so the SELECT is what starts the
        // read hold.
        const char* take = holding == Holding::Writing ? "BEGIN EXCLUSIVE"
                                                        : "BEGIN; SELECT count(*) FROM sqlite_master";
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, take, nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(1);
        (void)!::write(ready[1], "x", 1);
        if (holdMicroseconds > 0) {
            ::usleep(holdMicroseconds);
        } else {
            char signal = 0;
            (void)!::read(release_[0], &signal, 1);
        }
        _exit(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 2);
    }
    // Only the child may hold the write end, so a child that cannot take the file ends the wait.
    ::close(ready[1]);
    char signal = 0;
    // One byte means the transaction is open; end of file gives 0, and the child is then reaped
    // here.
    if (child_ > 0 && ::read(ready[0], &signal, 1) != 1) {
        ::waitpid(std::exchange(child_, -1), nullptr, 0);
        ::close(release_[0]);
        ::close(release_[1]);
    }
    ::close(ready[0]);
}

OtherWriter::~OtherWriter() {
    (void)finish();
}

int OtherWriter::finish() {
    // child_ is -1 once reaped, so the destructor does nothing after an explicit finish().
    if (child_ <= 0)
        return -1;
    (void)!::write(release_[1], "x", 1);
    int status = 0;
    ::waitpid(std::exchange(child_, -1), &status, 0);
    ::close(release_[0]);
    ::close(release_[1]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testing_support
