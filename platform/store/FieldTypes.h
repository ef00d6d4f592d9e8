// The C++ types that hold the field types of the keyed files.
//
// LONG, ULONG, SHORT, USHORT and BYTE are the fixed-width integers; DATE and TIME are held as day numbers and
// time values. DECIMAL(p,s) is an integer when it has no places and a double when it has. STRING(n),
// CSTRING(n) and MEMO(n) are texts of n characters (not bytes: a name typed in any script fills the width
// its entry shows), cut at a whole character whenever they are assigned; a STRING keeps no trailing blanks,
// since the store pads with blanks and they carry no meaning. What the user gives or a file brings is asked
// `fits` first and refused with `tooLongMessage`, so no such text is ever cut silently.
#pragma once

#include "platform/core/FixedWidthText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace store {

template <int Digits, int Places>
using Decimal =
    std::conditional_t<(Places > 0), double, std::conditional_t<(Digits <= 9), std::int32_t, std::int64_t>>;

enum class TextKind {
    String,  // STRING(n): n characters, trailing blanks not significant
    CString, // CSTRING(n): at most n-1 characters
    Memo,    // MEMO(n): up to n characters, kept beside the record
    Secret,  // a password field: n is the width the user types in, the stored (encrypted) form is never cut
};

std::string_view withoutTrailingBlanks(std::string_view text);

// The words that refuse a text longer than its field, counted in characters as the user sees them.
std::string tooLongMessage(std::size_t capacity, std::size_t entered);

template <std::size_t Width, TextKind Kind = TextKind::String> class FixedText {
public:
    static constexpr std::size_t width = Width;
    static constexpr TextKind kind = Kind;
    // Characters the field can hold.
    static constexpr std::size_t capacity = Kind == TextKind::CString  ? Width - 1
                                            : Kind == TextKind::Secret ? std::string::npos
                                                                       : Width;

    // True when the field keeps the text whole (a STRING's trailing blanks aside).
    static bool fits(std::string_view text) { return kept(text) <= capacity; }
    // Empty when the text fits, otherwise the message that refuses it.
    static std::string refusal(std::string_view text) {
        const std::size_t characters = kept(text);
        return characters <= capacity ? std::string() : tooLongMessage(capacity, characters);
    }

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }
    FixedText(const char* text) { assign(text); }
    FixedText(const std::string& text) { assign(text); }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    FixedText& operator=(const char* text) { return *this = std::string_view(text); }
    FixedText& operator=(const std::string& text) { return *this = std::string_view(text); }

    const std::string& str() const { return text_; }
    const char* c_str() const { return text_.c_str(); }
    operator std::string_view() const { return text_; }
    std::size_t size() const { return text_.size(); }
    // Blank counts as empty, as it does for a blank-padded field.
    bool empty() const { return withoutTrailingBlanks(text_).empty(); }
    void clear() { text_.clear(); }

    friend bool operator==(const FixedText& a, const FixedText& b) {
        return withoutTrailingBlanks(a.text_) == withoutTrailingBlanks(b.text_);
    }
    friend bool operator==(const FixedText& a, std::string_view b) {
        return withoutTrailingBlanks(a.text_) == withoutTrailingBlanks(b);
    }
    friend bool operator==(const FixedText& a, const char* b) { return a == std::string_view(b); }
    friend bool operator==(const FixedText& a, const std::string& b) { return a == std::string_view(b); }

private:
    // The characters of the text the field would have to keep.
    static std::size_t kept(std::string_view text) {
        if constexpr (Kind == TextKind::String)
            text = withoutTrailingBlanks(text);
        return text.size() <= capacity ? text.size() : core::characterCount(text);
    }

    void assign(std::string_view text) {
        if (text.size() > capacity) // fewer bytes than the width are never more characters
            text = core::clipText(text, capacity);
        if constexpr (Kind == TextKind::String)
            text = withoutTrailingBlanks(text);
        text_.assign(text);
    }

    std::string text_;
};

template <std::size_t N> using String = FixedText<N, TextKind::String>;
template <std::size_t N> using CString = FixedText<N, TextKind::CString>;
template <std::size_t N> using Memo = FixedText<N, TextKind::Memo>;
template <std::size_t N> using Secret = FixedText<N, TextKind::Secret>;

template <class RecordType> class RecordLayout;

} // namespace store
