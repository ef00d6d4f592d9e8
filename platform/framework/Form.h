// A form: one record of one file shown in a window for viewing, adding or changing, or deleted after the
// standard question without a window at all. It works on the calling thread's record buffer, which the
// caller (a list) has loaded with the record to view, change or delete.
//
//   class UpdateToDoCatsForm final : public fw::Form<ToDoCats> {
//       using Form::Form;
//       const rt::WindowSpec& spec() const override { return kWindow; }
//       std::vector<fw::FieldBinding<ToDoCats>> fields() const override {
//           return {fw::bind("?TOD:DESCRIPTION", &ToDoCats::DESCRIPTION)};
//       }
//   };
//   fw::Response r = UpdateToDoCatsForm(fw::Request::Insert, Relate<ToDoCats>()).run();
//
// The rules every form keeps:
//  1. The title names the request; a new record is primed by its file, then by the form's own prime().
//  2. OK takes every bound control into the record (a text its field cannot hold, or a value its picture
//     cannot read, is refused with a message and the focus on its control), checks the fields in the order
//     the form binds them and stops at the first failure with its message and the focus on that control; then
//     the file manager writes the record, and a refusal (a duplicate key, say) leaves the form open with the
//     focus on the control that can mend it.
//  3. In view mode the bound controls are read-only and OK only closes.
//  4. Cancel, the close box and Esc leave the file as it was before the form opened: a record the file
//     layer added when it numbered the new record is deleted again.
//  5. Ctrl+H in a bound control gives it back the value it had when this form last saved a record.
#pragma once

#include "platform/framework/ConfirmDelete.h"
#include "platform/framework/FieldBinding.h"
#include "platform/framework/FieldHistory.h"
#include "platform/framework/FormTitle.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"
#include "platform/store/RelationManager.h"

#include <algorithm>
#include <map>
#include <vector>

namespace fw {

template <class Rec> class Form : public WindowManager {
public:
    Form(Request request, store::RelationManager<Rec>& relate) : WindowManager(request), relate_(relate) {}

    Response run() override {
        if (request() != Request::Delete)
            return WindowManager::run();
        const bool deleted = confirmDelete() && relate_.deleteRecord() == store::Status::Ok;
        setResponse(deleted ? Response::Completed : Response::Cancelled);
        return response();
    }

protected:
    virtual std::vector<FieldBinding<Rec>> fields() const = 0;
    // A new record's defaults beyond the file's own priming.
    virtual void prime(Rec&) {}

    store::FileManager<Rec>& files() { return relate_.files(); }

    void init() override {
        WindowManager::init();
        bindings_ = fields();
        // A binding without its control would read "" on OK and blank its field: it is left out (and
        // reported as the fault it is).
        std::erase_if(bindings_, [this](const FieldBinding<Rec>& binding) {
            return window().control(binding.useName) == nullptr;
        });
        window().setCaption(formTitle(request()));
        if (request() == Request::Insert) {
            if (files().primeRecord() != store::Status::Ok) {
                setResponse(Response::Cancelled);
                window().requestClose(rt::CloseReason::Button);
                return;
            }
            prime(files().record());
        }
        showFields();
        if (request() == Request::View) {
            for (const auto& binding : bindings_)
                window().setReadOnly(binding.useName, true);
        } else {
            window().addWindowAlertKey(kHistoryKey);
        }
        if (!bindings_.empty())
            window().select(bindings_.front().useName);
    }

    void takeEvent(const rt::Event& event) override {
        if (event.is(rt::event::AlertKey) && event.key == kHistoryKey)
            recallField(event.control);
        else
            WindowManager::takeEvent(event);
    }

    void takeAccepted(const rt::Event& event) override {
        if (event.useName == kOkButton) {
            if (request() == Request::View)
                finish(Response::Completed);
            else
                save();
        } else if (event.useName == kCancelButton) {
            finish(Response::Cancelled);
        }
    }

    void takeCloseEvent(const rt::Event&) override {
        if (response() == Response::None)
            cancel();
    }

private:
    core::Picture pictureOf(const FieldBinding<Rec>& binding) const {
        const rt::Control* control = window().control(binding.useName);
        return core::Picture(control ? control->picture : std::string());
    }

    void showFields() {
        for (const auto& binding : bindings_)
            window().setValue(binding.useName, binding.show(files().record(), pictureOf(binding)));
    }

    void save() {
        Rec& record = files().record();
        for (const auto& binding : bindings_) {
            if (const std::string refusal =
                    binding.take(record, window().value(binding.useName), pictureOf(binding));
                !refusal.empty()) {
                rt::message(refusal);
                window().select(binding.useName);
                return;
            }
        }
        for (const auto& binding : bindings_) {
            if (files().checkField(binding.field()) != store::Status::Ok) {
                window().select(binding.useName);
                return;
            }
        }
        const store::Status status = request() == Request::Insert
                                         ? files().insert()
                                         : relate_.change(store::ConflictNotice::ShowsNewValues);
        switch (status) {
        case store::Status::Ok:
            rememberSaved();
            finish(Response::Completed);
            break;
        case store::Status::ChangedByOther: // the other station's values were read again: show them
            showFields();
            break;
        case store::Status::DuplicateKey:
            focusOnKeyField();
            break;
        default:
            break;
        }
    }

    void rememberSaved() {
        std::map<std::string, std::string> shown;
        for (const auto& binding : bindings_)
            shown[binding.useName] = binding.show(files().record(), pictureOf(binding));
        rememberSavedFields(window().state().procedure, std::move(shown));
    }

    // The first control whose field belongs to a unique key: where the user mends a duplicate.
    void focusOnKeyField() {
        const store::Layout& layout = files().layout();
        for (const auto& binding : bindings_) {
            const int field = layout.findField(binding.field());
            for (const store::KeyInfo& key : layout.keys()) {
                for (const store::KeyComponent& component : key.components) {
                    if (key.unique && component.field == field && field >= 0) {
                        window().select(binding.useName);
                        return;
                    }
                }
            }
        }
    }

    void recallField(int control) {
        const rt::Control* focused = window().state().find(control);
        if (!focused || request() == Request::View)
            return;
        for (const auto& binding : bindings_) {
            if (binding.useName != focused->useName)
                continue;
            if (const auto value = savedFieldValue(window().state().procedure, binding.useName))
                window().setValue(binding.useName, *value);
        }
    }

    void cancel() {
        if (request() == Request::Insert && files().addedByNumbering())
            (void)relate_.deleteRecord();
        setResponse(Response::Cancelled);
    }

    void finish(Response response) {
        if (response == Response::Cancelled)
            cancel();
        else
            setResponse(response);
        window().requestClose(rt::CloseReason::Button);
    }

    store::RelationManager<Rec>& relate_;
    std::vector<FieldBinding<Rec>> bindings_;
};

} // namespace fw
