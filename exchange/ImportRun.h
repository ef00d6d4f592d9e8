// The import of a whole CSV file into one data file, a batch of lines at a time, so a progress window can
// show it and stop it between batches. Every line is stored whole or not at all: a line that cannot be read
// or stored is left out and noted with its line number, and the lines stored are one transaction, put in
// place when the import ends (or is stopped), or dropped whole when the store fails.
#pragma once

#include "exchange/CsvExchange.h"
#include "exchange/ImportTargets.h"

#include <optional>
#include <string>
#include <vector>

struct ImportSource {
    std::string name;    // "Field_1", ...
    std::string picture; // how its field is read
    std::string value;   // its field on the line shown
};

struct ImportSummary {
    std::int64_t stored = 0;
    std::int64_t leftOut = 0;
    std::vector<std::string> problems; // the first few lines left out, and why
    std::string failure;               // the store's failure that dropped the whole import
    bool cancelled = false;
};

// Problems listed in the summary at most; the rest are counted.
inline constexpr std::size_t kProblemsListed = 10;

class ImportRun {
public:
    // `assigned[t]` is the source (from 0) of target t, or nothing.
    ImportRun(CsvExchange& csv, ImportTarget& target, std::vector<ImportSource> sources,
              std::vector<std::optional<std::size_t>> assigned, bool stripHeader, std::int64_t fileSize);

    // Rewinds the file and begins the transaction; false when the file cannot be written.
    bool start();
    // Reads and stores up to `lines` lines; true when the file is done or the store failed.
    bool importSome(int lines);
    int percent() const;
    // Ends the import: keeps what was stored (after a store failure: nothing) and says how it went.
    ImportSummary finish(bool cancelled);

private:
    bool readLine();
    std::string fillRecord();
    void leaveOut(std::string problem);

    CsvExchange& csv_;
    ImportTarget& target_;
    std::vector<ImportSource> sources_;
    std::vector<std::optional<std::size_t>> assigned_;
    std::vector<bool> targetAssigned_;
    bool stripHeader_;
    std::int64_t fileSize_;
    std::int64_t bytesRead_ = 0;
    std::int64_t lineNumber_ = 0;
    std::size_t expectedFields_ = 0;
    std::optional<store::Transaction> transaction_;
    ImportSummary summary_;
};
