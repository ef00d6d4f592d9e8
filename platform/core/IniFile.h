// Settings files in the private-profile format: "[Section]" lines, each followed by "key=value" lines.
//
// Sections and keys match without regard to case, and blanks around keys and values do not count. A missing
// file, section or key reads as empty. A write changes or adds one line and keeps every other line byte for
// byte: comments, blank lines, lines without "=" and the order of everything. Lines are read ending in CRLF
// or LF; the lines a write makes end in CRLF.
//
// Every call is one complete operation on the file as it is on disk, so threads and other processes may share
// a file. A write replaces the file in one step (see ReplacingFile), so a reader sees the old file or the new
// one and never half of one, and a write-protected file is left alone; writers to one folder take turns
// through a lock on the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace core {

class IniFile {
public:
    // The path must be absolute: the program never relies on its current folder.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }

    // The value without its surrounding blanks; empty when the file, the section or the key is missing.
    std::string read(std::string_view section, std::string_view key) const;

    // The value's leading whole number (an optional sign, then digits); 0 when the value is empty, does
    // not start with a number or does not fit.
    std::int64_t readNumber(std::string_view section, std::string_view key) const;

    // Sets the key, creating the file, the section and the key as needed. A value is one line: anything
    // from its first line break on is not written. Returns false, writes the reason to the program log and
    // leaves the file as it was when the file cannot be written or the section or key cannot be a name in
    // the file (empty, or holding "=" in a key, "]" in a section, or a line break).
    bool write(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::filesystem::path path_;
};

} // namespace core
