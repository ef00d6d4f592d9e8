// The C++ types that hold the field types of the keyed files.
//
// LONG, ULONG, SHORT, USHORT and BYTE are the fixed-width integers; DATE and TIME are held as day numbers and
// time values. DECIMAL(p,s) is an integer when it has no places and a double when it has. STRING(n),
// CSTRING(n) and MEMO(n) are texts cut to their width whenever they are assigned; a STRING keeps no trailing
// blanks, since the store pads with blanks and they carry no meaning.
#pragma once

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
    String,  // STRING(n): n bytes, trailing blanks not significant
    CString, // CSTRING(n): at most n-1 bytes
    Memo,    // MEMO(n): up to n bytes, kept beside the record
    Secret,  // a password field: n is the width the user types in, the stored (encrypted) form is never cut
};

// Longest prefix of `text` of at most `limit` bytes that does not split a UTF-8 sequence.
std::string_view cutText(std::string_view text, std::size_t limit);
std::string_view withoutTrailingBlanks(std::string_view text);

template <std::size_t Width, TextKind Kind = TextKind::String> class FixedText {
public:
    static constexpr std::size_t width = Width;
    static constexpr TextKind kind = Kind;
    // Bytes the field can hold.
    static constexpr std::size_t capacity = Kind == TextKind::CString  ? Width - 1
                                            : Kind == TextKind::Secret ? std::string::npos
                                                                       : Width;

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
    void assign(std::string_view text) {
        text = cutText(text, capacity);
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
