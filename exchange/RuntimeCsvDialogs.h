// The CSV engine's messages and file choices as the runtime's dialogs on the calling thread: what the
// program's export and import windows give the engine.
#pragma once

#include "exchange/CsvDialogs.h"

class RuntimeCsvDialogs final : public CsvDialogs {
public:
    CsvAnswer message(std::string_view caption, std::string_view text, CsvIcon icon,
                      CsvButtons buttons) override;
    std::string chooseFile(const CsvFileRequest& request) override;
};
