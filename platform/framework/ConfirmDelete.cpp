#include "platform/framework/ConfirmDelete.h"

#include "platform/runtime/Dialogs.h"

namespace fw {

bool confirmDelete() {
    // No is the default, so that a stray Enter never deletes.
    return rt::message(kConfirmDeleteText, kConfirmDeleteCaption, rt::Icon::Question,
                       rt::Button::Yes | rt::Button::No, rt::Button::No) == rt::Button::Yes;
}

} // namespace fw
