/*
 * Edits the description of one to-do category. The form supplies only a window layout and a single
 * binding, and the base Form does everything else.
 */
#include "ui/lists/UpdateToDoCats.h"

#include "data/Dictionary.h"
#include "data/ToDoCats.h"
#include "platform/framework/Form.h"

namespace {

// The description takes 20 characters, as does the category field of the to-do item form, so a
// category fits both.
const rt::WindowSpec kWindow{.procedure = "UpdateToDoCats",
                             .caption = "Update To Do Categories",
                             .controls = {
                                 rt::button("?OK", "&OK").tip("Accept data and close the window"),
                                 rt::button("?CANCEL", "&Cancel").tip("Cancel operation"),
                                 rt::prompt("?TOD:DESCRIPTION:Prompt", "Description:"),
                                 rt::entry("?TOD:DESCRIPTION", "@s20"),
                             }};

class UpdateToDoCatsForm final : public fw::Form<ToDoCats> {
public:
    using Form::Form;

private:
    const rt::WindowSpec& spec() const override { return kWindow; }
    std::vector<fw::FieldBinding<ToDoCats>> fields() const override {
        // The control name must match the entry in the layout above.
        return {fw::bind("?TOD:DESCRIPTION", &ToDoCats::DESCRIPTION)};
    }
};

} // namespace

fw::Response UpdateToDoCats(fw::Request request) {
    return UpdateToDoCatsForm(request, Relate<ToDoCats>()).run();
}
