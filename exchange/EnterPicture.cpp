/*
 * Runs a modal window with one entry and returns the picture confirmed in it. EnterPicture puts
 * the caller's picture, clipped and trimmed, into the entry and handles events until the window
 * closes. Both leaving the entry and pressing OK go through checkPicture, which shows a message
 * and selects the entry again on a refusal.
 */
#include "exchange/EnterPicture.h"

#include "exchange/CsvPicture.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/Window.h"

namespace {

constexpr std::string_view kEntry = "?L_PICTURE";
constexpr std::string_view kOk = "?OKBUTTON";
constexpr std::string_view kCancel = "?CANCELBUTTON";

const rt::WindowSpec kWindow{.procedure = "EnterPicture",
                             .caption = "Enter Picture...",
                             .flags = {.modal = true},
                             .controls = {
                                 rt::prompt("?L_PICTURE:PROMPT", "Picture:"),
                                 rt::entry(std::string(kEntry), "@s30"),
                                 rt::button(std::string(kOk), "&OK"),
                                 rt::button(std::string(kCancel), "&Cancel"),
                             }};

// Refuses a picture that does not begin with "@" and puts the user back in the entry.
bool checkPicture(rt::Window& window) {
    if (isAcceptablePicture(window.value(kEntry)))
        return true;
    rt::message("Pictures must begin with \"@\"", "Invalid Picture!", rt::Icon::Information, rt::Button::Ok);
    window.select(kEntry);
    return false;
}

} // namespace

// Only the first character counts: "@" alone passes, while a blank before the "@" is refused.
bool isAcceptablePicture(std::string_view picture) {
    return picture.starts_with('@');
}

std::string EnterPicture(std::string_view picture) {
    rt::Window window(kWindow);
    window.setValue(kEntry, std::string(csvPicture(picture)));
    // Filled only when OK passes the check, so the other ways out return it empty.
    std::string confirmed;
    while (const auto event = window.accept()) {
        // The result can be ignored, since nothing is confirmed before OK.
        if (event->is(rt::event::Accepted, kEntry)) {
            checkPicture(window);
        } else if (event->is(rt::event::Accepted, kOk)) {
            // Checked again: the entry may never have been completed before OK was pressed.
            if (checkPicture(window)) {
                confirmed = csvPicture(window.value(kEntry));
                window.close();
            }
        } else if (event->is(rt::event::Accepted, kCancel)) {
            window.close();
        }
    }
    return confirmed;
}
