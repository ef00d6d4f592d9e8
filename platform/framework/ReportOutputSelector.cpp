/*
 * Fills a modal list with the name of each output and handles events until the window closes. Rows
 * count from 1 in the window and from 0 in the result, so an accepted row is shifted down by one.
 * The result stays empty unless a valid row is accepted.
 */
#include "platform/framework/ReportOutputSelector.h"

#include "platform/runtime/Window.h"

namespace fw {

namespace {

constexpr std::string_view kList = "?OUTPUTS";
constexpr std::string_view kOk = "?OK";
constexpr std::string_view kCancel = "?CANCEL";

const rt::WindowSpec kWindow{.procedure = "ReportOutputSelector",
                             .caption = "Select an Output",
                             .flags = {.modal = true},
                             .controls = {
                                 rt::list(std::string(kList)).columns({{.heading = "Output", .width = 120}}),
                                 rt::button(std::string(kOk), "&OK"),
                                 rt::button(std::string(kCancel), "&Cancel"),
                             }};

} // namespace

std::optional<std::size_t> ReportOutputSelector(const std::vector<std::unique_ptr<ReportOutput>>& outputs) {
    rt::Window window(kWindow);
    std::vector<rt::ListRow> rows;
    for (const auto& output : outputs)
        rows.push_back({{{output->name()}}});
    window.setRows(kList, std::move(rows));
    window.setSelection(kList, outputs.empty() ? 0 : 1);
    std::optional<std::size_t> chosen;
    while (const auto event = window.accept()) {
        // Accepting the list itself counts as OK, so a row can be chosen without the button.
        if (event->is(rt::event::Accepted, kOk) || event->is(rt::event::Accepted, kList)) {
            const int row = window.selection(kList);
            // With no outputs no row can pass this test, so OK leaves the window open and Cancel
            // still ends it. Row 3 of 3 gives index 2.
            if (row >= 1 && row <= static_cast<int>(outputs.size())) {
                chosen = static_cast<std::size_t>(row - 1);
                window.close();
            }
        } else if (event->is(rt::event::Accepted, kCancel)) {
            window.close();
        }
    }
    return chosen;
}

} // namespace fw
