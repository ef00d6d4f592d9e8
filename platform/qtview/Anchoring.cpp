#include "platform/qtview/Anchoring.h"

namespace qtview {
namespace {

struct Span {
    int start;
    int length;
};

Span follow(Span declared, rt::Anchor anchor, int opened, int now) {
    switch (anchor) {
    case rt::Anchor::Start:
        break;
    case rt::Anchor::End:
        return {declared.start + now - opened, declared.length};
    case rt::Anchor::Stretch:
        return {declared.start, std::max(0, declared.length + now - opened)};
    case rt::Anchor::Scale:
        if (opened > 0) {
            const auto scale = [&](int value) {
                return static_cast<int>((static_cast<long long>(value) * now + opened / 2) / opened);
            };
            return {scale(declared.start), scale(declared.start + declared.length) - scale(declared.start)};
        }
        break;
    }
    return declared;
}

} // namespace

QRect anchoredPlace(const QRect& declared, rt::Anchors anchors, QSize opened, QSize now) {
    const Span across = follow({declared.x(), declared.width()}, anchors.across, opened.width(), now.width());
    const Span down = follow({declared.y(), declared.height()}, anchors.down, opened.height(), now.height());
    return {across.start, down.start, across.length, down.length};
}

bool isAnchored(const rt::Control& control) {
    return control.anchors != rt::Anchors{};
}

} // namespace qtview
