// A drop list or combo whose choices are the records of a data file, in the order of one of its keys:
//
//   fw::FileDrop<RecTypes> recurrences(files<RecTypes>(), {
//       .useName = "?REC:RECDESC", .key = RecTypes::KeyRecType,
//       .text = [](const RecTypes& r) { return r.RECDESC.str(); },
//       .value = [](const RecTypes& r) { return std::to_string(r.RECTYPECODE); }});
//   addItem(recurrences); // in the window's constructor: filled when the window opens
//
// A combo may offer to add what was typed: when `addNew` is given and the user types a text that is no
// choice's text or value, "Record match not found, do you wish to add a new one?" is asked (caption "Add
// New Record?"). Yes calls `addNew` with the typed text; it adds the record (itself or through its form)
// and answers the value the control then shows, or nothing when no record was added. The choices are read
// again after an addition. When nothing is added (No, or a cancelled form) the focus goes back to the
// combo, and the window's own handlers do not see that accepted event: the value is not one of the file's.
// With `ignoreCase` a text that differs from a choice's only in case is that choice, and the combo shows
// it as the file holds it.
//
// The file's record buffer is kept as it was; a window whose own record is of the same file reads its
// choices through another thread's file objects instead (the reads move the file's current record).
#pragma once

#include "platform/core/CaseFolding.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "platform/store/FileManager.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

inline constexpr const char* kRecordMatchNotFound = "Record match not found, do you wish to add a new one?";
inline constexpr const char* kAddNewRecordCaption = "Add New Record?";

template <class Rec> class FileDrop final : public WindowItem {
public:
    struct Setup {
        std::string useName;
        std::string key; // the order of the choices; empty = the order the records were added in
        std::function<std::string(const Rec&)> text;
        std::function<std::string(const Rec&)> value; // empty = the text
        std::function<std::optional<std::string>(const std::string& typed)> addNew{};
        bool ignoreCase = false;
    };

    FileDrop(store::FileManager<Rec>& files, Setup setup) : files_(files), setup_(std::move(setup)) {}

    void init(rt::Window& window) override {
        window_ = &window;
        reload();
    }

    bool takeEvent(const rt::Event& event) override {
        if (!window_ || !event.is(rt::event::Accepted, setup_.useName) || !setup_.addNew)
            return false;
        const std::string typed = window_->value(setup_.useName);
        if (typed.find_first_not_of(' ') == std::string::npos)
            return false;
        if (const rt::Choice* offered = offers(typed)) {
            if (offered->text != typed && offered->value != typed)
                window_->setValue(setup_.useName, offered->value.empty() ? offered->text : offered->value);
            return false;
        }
        std::optional<std::string> added;
        if (rt::message(kRecordMatchNotFound, kAddNewRecordCaption, rt::Icon::Question,
                        rt::Button::Yes | rt::Button::No, rt::Button::Yes) == rt::Button::Yes)
            added = setup_.addNew(typed);
        if (!added) {
            window_->select(setup_.useName);
            return true;
        }
        reload();
        window_->setValue(setup_.useName, *added);
        return false;
    }

    void kill() override { window_ = nullptr; }

    // Reads the file's records again into the control's choices.
    void reload() {
        const Rec kept = files_.record();
        std::vector<rt::Choice> choices;
        const store::Status ordered =
            setup_.key.empty() ? files_.setRecordOrder() : files_.setOrder(setup_.key);
        if (ordered == store::Status::Ok) {
            while (files_.next() == store::Status::Ok) {
                const Rec& record = files_.record();
                choices.push_back({setup_.text(record), setup_.value ? setup_.value(record) : std::string()});
            }
        }
        files_.record() = kept;
        window_->setChoices(setup_.useName, std::move(choices));
    }

private:
    const rt::Choice* offers(const std::string& typed) const {
        const rt::Control* control = window_->control(setup_.useName);
        if (!control)
            return nullptr;
        for (const rt::Choice& choice : control->choices)
            if (choice.text == typed || choice.value == typed)
                return &choice;
        if (setup_.ignoreCase)
            for (const rt::Choice& choice : control->choices)
                if (core::equalsIgnoringCase(choice.text, typed) ||
                    core::equalsIgnoringCase(choice.value, typed))
                    return &choice;
        return nullptr;
    }

    store::FileManager<Rec>& files_;
    Setup setup_;
    rt::Window* window_ = nullptr;
};

} // namespace fw
