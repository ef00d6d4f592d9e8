// The file an import reads, one line at a time. Lines may end in CR LF or LF, and the last line may have no
// line end; a byte-order mark at the start of the file is passed over. A line longer than the caller's
// limit is cut, and the rest of it is passed over unread, so no input can make a line grow without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class CsvInputFile {
public:
    CsvInputFile() = default;
    ~CsvInputFile();
    CsvInputFile(const CsvInputFile&) = delete;
    CsvInputFile& operator=(const CsvInputFile&) = delete;

    // Opens the file for reading, positioned before its first line. A file still open is closed first.
    std::error_code open(const std::filesystem::path& path);
    bool isOpen() const { return fd_ >= 0; }
    // Bytes in the file when it was opened.
    std::int64_t size() const { return size_; }

    // Goes back before the first line. A sequential pass (quick scan) reads far ahead in big blocks;
    // otherwise the file is read in small blocks.
    void rewind(bool quickScan);

    // Reads the next line, without its line end, into `line` (at most `limit` bytes of it). Returns the bytes
    // the line took in the file, line end included, or 0 at the end of the file or on a read error (which is
    // written to the program log).
    std::size_t readLine(std::string& line, std::size_t limit);
    // True when the line last read was longer than the limit.
    bool lastLineCut() const { return lastLineCut_; }

    void close();

private:
    bool fill();

    std::filesystem::path path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::vector<char> buffer_;
    std::size_t readAhead_ = 0;
    std::size_t begin_ = 0; // unread bytes of the buffer are [begin_, end_)
    std::size_t end_ = 0;
    bool atStart_ = true;
    bool lastLineCut_ = false;
};
