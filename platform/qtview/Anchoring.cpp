/*
 * Works out control rectangles for a resized window and the smallest client area the window may
 * shrink to. Each rectangle is split into a span across and a span down, and both go through the
 * same arithmetic. leastExtent() solves the rules of follow() backwards for the window's size, so
 * a change to one needs the matching change in the other.
 */
#include "platform/qtview/Anchoring.h"

#include <algorithm>

namespace qtview {
namespace {

struct Span {
    int start;
    int length;
};

Span scaled(Span declared, int opened, int now) {
    if (opened <= 0) {
        return declared;
    }
    const auto scale = [&](int value) {
        return static_cast<int>((static_cast<long long>(value) * now + opened / 2) / opened);
    };
    // Scales both edges and takes the difference, so controls that touch still touch after
    // rounding. From 100 to 50, a span at 10 of length 25 runs from 5 to 18, and a neighbour at 35
    // also lands on 18.
    return {scale(declared.start), scale(declared.start + declared.length) - scale(declared.start)};
}

Span follow(Span declared, rt::Anchor anchor, int opened, int now) {
    switch (anchor) {
    case rt::Anchor::Start:
        return now < opened ? scaled(declared, opened, now) : declared;
    case rt::Anchor::End:
        return {declared.start + now - opened, declared.length};
    case rt::Anchor::Stretch:
        return {declared.start, std::max(0, declared.length + now - opened)};
    case rt::Anchor::Scale:
        return scaled(declared, opened, now);
    }
    return declared;
}

// The least `now` along one way at which the span still lies inside and keeps `least` of its length; at
// `opened` every span shows as declared.
int leastExtent(Span declared, rt::Anchor anchor, bool anchored, int least, int opened) {
    if (!anchored) {
        return declared.start + declared.length;
    }
    switch (anchor) {
    case rt::Anchor::Start:
    case rt::Anchor::Scale:
        if (declared.length <= least) {
            return opened;
        }
        // Rounds up: to keep 30 of a length of 70 in a window opened at 200, the extent must be
        // 86, not 85.
        return static_cast<int>((static_cast<long long>(least) * opened + declared.length - 1) /
                                declared.length);
    case rt::Anchor::End:
        // The span's start moves by now - opened, so it reaches 0 at this extent.
        return opened - declared.start;
    case rt::Anchor::Stretch:
        return opened - declared.length + least;
    }
    return opened;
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

QSize leastClient(const std::vector<LeastPlace>& controls, QSize opened) {
    QSize least(0, 0);
    for (const LeastPlace& control : controls) {
        const QRect& at = control.declared;
        least = least.expandedTo({leastExtent({at.x(), at.width()}, control.anchors.across, control.anchored,
                                              control.least.width(), opened.width()),
                                  leastExtent({at.y(), at.height()}, control.anchors.down, control.anchored,
                                              control.least.height(), opened.height())});
    }
    // The opening size is the upper limit, even where a control reaches beyond it.
    return least.boundedTo(opened);
}

} // namespace qtview
