// A drag-and-drop path of a field chooser or import wizard whose drop runs the window's own action for it
// (Add, Remove, Assign ...).
#pragma once

#include "platform/framework/DragDropIds.h"

#include <functional>
#include <utility>

class DropAction final : public DragDropIds {
public:
    explicit DropAction(std::function<void()> dropped) : dropped_(std::move(dropped)) {}

private:
    void Dropped() override { dropped_(); }
    std::function<void()> dropped_;
};
