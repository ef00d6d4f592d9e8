// Answers the CSV engine's dialogs from a script and records every message, for tests.
#pragma once

#include "exchange/CsvDialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ShownMessage {
    std::string caption;
    std::string text;
    CsvIcon icon = CsvIcon::Error;
    CsvButtons buttons = CsvButtons::Ok;
};

struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string startName;
    bool forSaving = false;
};

class RecordingDialogs final : public CsvDialogs {
public:
    CsvAnswer message(std::string_view caption, std::string_view text, CsvIcon icon,
                      CsvButtons buttons) override {
        messages.push_back({std::string(caption), std::string(text), icon, buttons});
        if (onMessage)
            onMessage();
        if (buttons == CsvButtons::Ok)
            return CsvAnswer::Ok;
        if (answers.empty())
            return CsvAnswer::Abort;
        const CsvAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::string chooseFile(const CsvFileRequest& request) override {
        fileRequests.push_back({std::string(request.title), std::string(request.filter),
                                std::string(request.startName), request.forSaving});
        if (chosenFiles.empty())
            return {};
        std::string chosen = chosenFiles.front();
        chosenFiles.pop_front();
        return chosen;
    }

    // Answers to Retry/Abort questions in order; Abort (the default button) when none is left.
    std::deque<CsvAnswer> answers;
    // Runs while each message is shown, as a user who frees disk space before pressing Retry.
    std::function<void()> onMessage;
    // Names the file dialog returns in order; Cancel when none is left.
    std::deque<std::string> chosenFiles;

    std::vector<ShownMessage> messages;
    std::vector<FileDialogRequest> fileRequests;
};
