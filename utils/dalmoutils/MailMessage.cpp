/*
 * Builds an e-mail as one string, with base64 for the text and the attachments. composeMessage
 * writes the headers first and then either the text alone or a multipart body with the text as its
 * first part. A subject or sender name that is not plain ASCII goes through encodedHeaderText, and
 * attachment names go through fileNameParameter. Addresses are written as they are given, so
 * checkAddress has to accept them beforehand; attachmentFiles turns a list of file specs into
 * paths and throws when one matches nothing.
 */
#include "utils/dalmoutils/MailMessage.h"

#include "utils/dalmoutils/JobError.h"
#include "utils/dalmoutils/Wildcard.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <random>

namespace dalmo {
namespace {

constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kBase64LineWidth = 76;
// Bytes per encoded word: 52 characters of base64 and 12 of framing, so that even the first word, after
// "Subject: ", keeps its line within the 78 characters mail allows.
constexpr std::size_t kEncodedWordBytes = 39;

// Each 3 bytes become a 24-bit group and 4 characters, with '=' in place of characters that hold
// no input. "Ma" has n = 2 and the group 0x4D6100, so k = 0 to 2 give "TWE" and k = 3 gives '='.
// Bytes are read as unsigned, or a negative char would overwrite the bits before it.
std::string base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kBase64Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
    return out;
}

// The last line ends in a line break too, so a boundary added after it starts a line of its own.
std::string base64Lines(std::string_view bytes) {
    const std::string encoded = base64(bytes);
    std::string out;
    for (std::size_t at = 0; at < encoded.size(); at += kBase64LineWidth)
        out += encoded.substr(at, kBase64LineWidth) + "\r\n";
    return out;
}

bool plainAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Line breaks and other control characters become blanks: a header is one line.
std::string oneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

// Every '\r' is dropped and one is put before each '\n', so "a\nb" and "a\r\nb" both come out as
// "a\r\nb".
std::string withCrlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that did not open also reads as an empty string; is_open tells it from a file that is
    // empty.
    if (!in.is_open() || in.bad())
        throw JobError("cannot read the attachment " + file.string());
    return content;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The single quote, '*' and '%' are encoded because they have a meaning in this notation. "é.txt"
// in UTF-8 becomes "%C3%A9.txt".
std::string percentEncoded(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos) {
            out += c;
        } else {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

// RFC 2231 for a name that is not plain ASCII, so mail programs show it as it was.
std::string fileNameParameter(const std::string& parameter, const std::string& name) {
    if (plainAscii(name))
        return parameter + "=" + quoted(name);
    return parameter + "*=UTF-8''" + percentEncoded(name);
}

std::string dateHeader(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    // Spelled out because strftime's names follow the locale, while a mail header needs the
    // English ones.
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // In minutes, with the sign printed apart from the digits: -12600 seconds are -210 minutes,
    // and the absolute value gives 03 and 30, so "-0330".
    const long offset = local.tm_gmtoff / 60;
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday],
                  local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min,
                  local.tm_sec, offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text.data();
}

std::string randomToken() {
    std::random_device device;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        std::array<char, 9> part{};
        std::snprintf(part.data(), part.size(), "%08x", static_cast<unsigned>(device()));
        token += part.data();
    }
    return token;
}

std::string domainOf(const std::string& address) {
    const auto at = address.rfind('@');
    return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

} // namespace

std::vector<std::filesystem::path> attachmentFiles(const std::string& list) {
    std::vector<std::filesystem::path> files;
    for (const std::string& spec : splitList(list)) {
        const auto matched = matchingFiles(spec);
        // A wildcard that matches nothing stops the mail as well. A file that two entries match is
        // attached twice.
        if (matched.empty())
            throw JobError("the attachment " + spec + " does not exist");
        files.insert(files.end(), matched.begin(), matched.end());
    }
    return files;
}

// An address goes into the headers as it is, the sender's between '<' and '>' when there is a
// name. A line break would start a new header and a bracket would end the address early, so both
// are refused, as is an empty text, which has no '@'.
void checkAddress(const std::string& address) {
    const bool bad = address.find('@') == std::string::npos ||
                     std::any_of(address.begin(), address.end(), [](char c) {
                         return static_cast<unsigned char>(c) <= 0x20 || c == '<' || c == '>' || c == 0x7F;
                     });
    if (bad)
        throw JobError("\"" + address + "\" is not an e-mail address");
}

std::string encodedHeaderText(const std::string& text) {
    const std::string line = oneLine(text);
    if (plainAscii(line))
        return line;
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        // Takes up to 39 bytes, then steps back while the next word would begin inside a UTF-8
        // character: with "é" at bytes 38 and 39, end goes from 39 to 38.
        std::size_t end = std::min(line.size(), at + kEncodedWordBytes);
        // Never split a character between two words.
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        // A reader drops the line break and blank between two encoded words, so the pieces join
        // without a gap.
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + base64(std::string_view(line).substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string composeMessage(const MailContent& mail, std::time_t now) {
    std::string from = mail.senderAddress;
    if (!mail.senderName.empty()) {
        const std::string name = oneLine(mail.senderName);
        // An encoded word inside quotes is not decoded by mail programs that follow the standard,
        // so only a plain name is quoted.
        from = (plainAscii(name) ? quoted(name) : encodedHeaderText(name)) + " <" + mail.senderAddress + ">";
    }
    std::string to;
    for (const std::string& recipient : mail.recipients)
        to += (to.empty() ? "" : ",\r\n ") + recipient;

    std::string message = "Date: " + dateHeader(now) + "\r\n";
    message += "From: " + from + "\r\n";
    message += "To: " + to + "\r\n";
    message += "Subject: " + encodedHeaderText(mail.subject) + "\r\n";
    message += "Message-ID: <" + randomToken() + "@" + domainOf(mail.senderAddress) + ">\r\n";
    message += "MIME-Version: 1.0\r\n";

    // Begins with its own headers, so it can either finish the message's header or open the first
    // part of a multipart body.
    const std::string textPart = "Content-Type: text/plain; charset=UTF-8\r\n"
                                 "Content-Transfer-Encoding: base64\r\n\r\n" +
                                 base64Lines(withCrlf(mail.body));
    if (mail.attachments.empty())
        return message + textPart;

    // '_' is not in the base64 alphabet, so no encoded line can contain the boundary.
    const std::string boundary = "=_dalmo_" + randomToken();
    message += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    message += "--" + boundary + "\r\n" + textPart;
    for (const std::filesystem::path& file : mail.attachments) {
        const std::string name = file.filename().string();
        message += "--" + boundary + "\r\n";
        message += "Content-Type: application/octet-stream; " + fileNameParameter("name", name) + "\r\n";
        message += "Content-Disposition: attachment; " + fileNameParameter("filename", name) + "\r\n";
        message += "Content-Transfer-Encoding: base64\r\n\r\n";
        message += base64Lines(readFile(file));
    }
    return message + "--" + boundary + "--\r\n";
}

} // namespace dalmo
