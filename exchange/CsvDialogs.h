// What the CSV engine asks of the user: its messages and the choice of a file. The program answers through
// message boxes and the file dialogs of the thread that runs the export or import; tests answer and record.
#pragma once

#include <string>
#include <string_view>

enum class CsvIcon { Error, Information };

enum class CsvButtons {
    Ok,
    RetryAbort, // Abort is the default
};

enum class CsvAnswer { Ok, Retry, Abort };

struct CsvFileRequest {
    std::string_view title;     // "Export File" or "Import File"
    std::string_view filter;    // "label|pattern|label|pattern"
    std::string_view startName; // the name the dialog starts on
    bool forSaving = false;
};

class CsvDialogs {
public:
    virtual ~CsvDialogs() = default;

    virtual CsvAnswer message(std::string_view caption, std::string_view text, CsvIcon icon,
                              CsvButtons buttons) = 0;

    // The long name of the chosen file, or empty when the user cancels. The current folder stays as it is.
    virtual std::string chooseFile(const CsvFileRequest& request) = 0;
};
