/*
 * Translates the CSV engine's requests into runtime dialogs and their results back into the
 * engine's own types. Messages map icons and buttons both ways; file choices turn the filter text
 * into label and pattern pairs, and a cancelled dialog comes back as an empty name. The class
 * keeps no state between calls.
 */
#include "exchange/RuntimeCsvDialogs.h"

#include "platform/core/FixedWidthText.h"
#include "platform/runtime/Dialogs.h"

namespace {

std::string withoutBlanksAround(std::string_view text) {
    // Text of nothing but blanks has no first character to start from and gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(core::trimRight(text.substr(first)));
}

// "label|pattern|label|pattern" as the dialog's filters; blanks around a "|" are not part of either.
std::vector<rt::FileFilter> filtersOf(std::string_view list) {
    // Each pass takes one label and one pattern off the front. "CSV files | *.csv|All|*.*" first
    // gives "CSV files" with "*.csv" and leaves "All|*.*" for the second pass. A last label
    // without a "|" gets an empty pattern, and a "|" at the very end adds no further pair.
    std::vector<rt::FileFilter> filters;
    while (!list.empty()) {
        const std::size_t bar = list.find('|');
        const std::string_view label = list.substr(0, bar);
        list = bar == std::string_view::npos ? std::string_view{} : list.substr(bar + 1);
        const std::size_t next = list.find('|');
        filters.push_back({withoutBlanksAround(label), withoutBlanksAround(list.substr(0, next))});
        list = next == std::string_view::npos ? std::string_view{} : list.substr(next + 1);
    }
    return filters;
}

} // namespace

CsvAnswer RuntimeCsvDialogs::message(std::string_view caption, std::string_view text, CsvIcon icon,
                                     CsvButtons buttons) {
    const rt::Icon shown = icon == CsvIcon::Error ? rt::Icon::Stop : rt::Icon::Information;
    if (buttons == CsvButtons::Ok) {
        rt::message(std::string(text), std::string(caption), shown, rt::Button::Ok);
        return CsvAnswer::Ok;
    }
    // Abort is the default button, and an answer other than Retry counts as Abort, so the engine
    // tries again only when the user asks for it.
    const rt::Button answer = rt::message(std::string(text), std::string(caption), shown,
                                          rt::Button::Retry | rt::Button::Abort, rt::Button::Abort);
    return answer == rt::Button::Retry ? CsvAnswer::Retry : CsvAnswer::Abort;
}

std::string RuntimeCsvDialogs::chooseFile(const CsvFileRequest& request) {
    rt::FileRequest dialog{.kind = request.forSaving ? rt::FileDialogKind::Save : rt::FileDialogKind::Open,
                           .title = std::string(request.title),
                           .filters = filtersOf(request.filter),
                           .fileName = std::string(request.startName)};
    const std::optional<std::string> chosen =
        request.forSaving ? rt::saveFile(std::move(dialog)) : rt::openFile(std::move(dialog));
    return chosen.value_or(std::string());
}
