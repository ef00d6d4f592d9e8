#include "platform/runtime/View.h"

#include <mutex>
#include <utility>

namespace rt {
namespace {

std::mutex viewMutex;

std::shared_ptr<View>& installedView() {
    static std::shared_ptr<View> view;
    return view;
}

} // namespace

std::shared_ptr<View> attachView(std::shared_ptr<View> view) {
    std::lock_guard lock(viewMutex);
    std::swap(installedView(), view);
    return view;
}

std::shared_ptr<View> attachedView() {
    std::lock_guard lock(viewMutex);
    return installedView();
}

} // namespace rt
