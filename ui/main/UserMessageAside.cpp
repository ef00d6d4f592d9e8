/*
 * Passes an engine message to rt::askAside with OK as its only button; an icon other than
 * Information becomes none.
 */
#include "ui/main/UserMessageAside.h"

#include "platform/runtime/AskAside.h"

void ShowUserMessageAside(const UserMessage& message) {
    rt::askAside(rt::MessageRequest{
        .text = message.text,
        .caption = message.caption,
        .icon = message.icon == UserMessage::Icon::Information ? rt::Icon::Information : rt::Icon::None,
        .buttons = rt::Button::Ok,
        .defaultButton = rt::Button::Ok});
}
