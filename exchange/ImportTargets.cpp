/*
 * Fills and stores the record of one import line, for holidays and for contacts. For each line
 * clear() empties the record buffer of the file manager, take() puts one field at a time into it,
 * check() judges the whole and store() writes it, so the calls must come in that order. The buffer
 * is shared with whatever else uses the same file manager, and the contact merge has to save it
 * before looking up an existing record. Problems are returned as text, and an empty text means
 * success.
 */
#include "exchange/ImportTargets.h"

#include "data/Contacts.h"
#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "platform/core/FixedWidthText.h"
#include "platform/store/StoredValueRanges.h"

#include <charconv>
#include <cmath>

namespace {

std::string fieldText(const CsvExchange& csv) {
    return std::string(core::trimRight(csv.CsvField()));
}

// A whole number read from plain text; nothing for any other text.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // Read as a floating number, so 12.0 and 1e3 count as whole, while 12.5, 12abc and an empty
    // text give nothing.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The limit of 1e15 lies below 2^53, so a double still holds each whole number exactly and the
    // cast cannot overflow. The test for finite values is needed because from_chars also reads inf
    // and nan.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value != std::floor(value) || std::abs(value) > 1e15)
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// A text its field cannot hold leaves the line out, never stored in part.
std::string tooLongProblem(const std::string& field, const std::string& refusal) {
    return "in " + field + ": " + refusal;
}

} // namespace

const std::vector<std::string>& HolidayImport::targetNames() const {
    // The position in this list is the target number; take() relies on the description being
    // number 1.
    static const std::vector<std::string> names = {"HOL:HolidayDate", "HOL:Desc"};
    return names;
}

store::FileManagerBase& HolidayImport::file() {
    return Access<Holidays>();
}

void HolidayImport::clear() {
    Access<Holidays>().record() = Holidays{};
    // The line starts out refused and only a good date lifts that, so a line whose date field is
    // missing or not assigned is caught by check().
    dateProblem_ = "has no date";
}

std::string HolidayImport::take(std::size_t target, CsvExchange& csv, std::string_view picture) {
    Holidays& holiday = Access<Holidays>().record();
    // Copied before the picture is applied, so the message shows the field as it stands in the
    // file.
    const std::string shown(core::clipText(csv.CsvField(), 40));
    csv.CsvDeformatField(picture);
    const std::string text = fieldText(csv);
    if (target == 1) {
        if (std::string refusal = decltype(Holidays::Desc)::refusal(text); !refusal.empty())
            return tooLongProblem(targetNames()[target], refusal);
        holiday.Desc = text;
        return {};
    }
    // The field must read as a day number through its picture (the window's warning says which).
    const auto day = wholeNumber(text);
    if (!day || *day == 0 || !store::isStorableDate(*day)) {
        // The date problem is kept for check() instead of being returned, so the remaining fields
        // are still taken. If the description is then too long, that is what gets reported.
        dateProblem_ = "has a date that does not read as a date (" + shown + "); set the date picture the file uses";
        return {};
    }
    // The range test above has to come before this narrowing to 32 bits.
    holiday.HolidayDate = static_cast<std::int32_t>(*day);
    dateProblem_.clear();
    return {};
}

std::string HolidayImport::check() const {
    return dateProblem_;
}

std::string HolidayImport::store(const std::vector<bool>&) {
    auto& holidays = Access<Holidays>();
    if (holidays.insert() != store::Status::Ok)
        return "Cannot add record! (" + holidays.errorText() + ")";
    return {};
}

const std::vector<std::string>& ContactImport::targetNames() const {
    // The names also serve to look up the fields in the layout of Contacts, so they must match it
    // exactly.
    static const std::vector<std::string> names = {
        "CON:Company",      "CON:Name",         "CON:EmailAddress", "CON:Phone",     "CON:Fax",
        "CON:Mobile",       "CON:WorkPhone",    "CON:AddressLine1", "CON:AddressLine2", "CON:City",
        "CON:State",        "CON:ZipCode",      "CON:Country",      "CON:BirthMonth", "CON:BirthDay"};
    return names;
}

store::FileManagerBase& ContactImport::file() {
    return Access<Contacts>();
}

void ContactImport::clear() {
    Access<Contacts>().record() = Contacts{};
}

std::string ContactImport::take(std::size_t target, CsvExchange& csv, std::string_view picture) {
    auto& contacts = Access<Contacts>();
    const std::string& name = targetNames()[target];
    if (name == "CON:BirthMonth" || name == "CON:BirthDay") {
        // The two birth fields are read as numbers whatever picture the source has, and an empty
        // one counts as 0.
        const std::string number = csv.CsvDeformatNumber();
        const auto value = number.empty() ? std::optional<std::int64_t>(0) : wholeNumber(number);
        // The upper limit keeps the cast to 16 bits from wrapping: 65537 would turn into month 1.
        // A value such as 13 passes here and is left to check().
        if (!value || *value < 0 || *value > 65535)
            return std::string(name == "CON:BirthMonth" ? "birth month" : "birth day") + " \"" +
                   std::string(core::clipText(csv.CsvField(), 20)) + "\" is not a whole number";
        (name == "CON:BirthMonth" ? contacts.record().BirthMonth : contacts.record().BirthDay) =
            static_cast<std::uint16_t>(*value);
        return {};
    }
    csv.CsvDeformatField(picture);
    const std::string text = fieldText(csv);
    const int field = Contacts::layout().findField(name);
    if (std::string refusal = Contacts::layout().textRefusal(field, text); !refusal.empty())
        return tooLongProblem(name, refusal);
    // The text is set by field name: the record is spread into column values, the field's first
    // column is replaced, and the values are written back.
    std::vector<store::Value> values;
    Contacts::layout().toValues(contacts.record(), values);
    values[static_cast<std::size_t>(
        Contacts::layout().fields()[static_cast<std::size_t>(field)].firstColumn)] = text;
    Contacts::layout().fromValues(values, contacts.record());
    return {};
}

std::string ContactImport::check() const {
    auto& contacts = Access<Contacts>();
    // These names are plain pointers, so the message below is chosen by comparing through a
    // string_view, which compares the characters.
    for (const char* field : {"CON:BirthMonth", "CON:BirthDay"})
        if (contacts.checkField(field, false) != store::Status::Ok)
            return std::string(field == std::string_view("CON:BirthMonth") ? "has a birth month outside 0 .. 12"
                                                                           : "has a birth day outside 0 .. 31");
    return {};
}

std::string ContactImport::store(const std::vector<bool>& assigned) {
    auto& contacts = Access<Contacts>();
    // The fetch works on the same record buffer, so the imported values are copied first. They are
    // put back before an insert and compared with the found record in a merge.
    const Contacts imported = contacts.record();
    const std::string name(core::trimRight(imported.Name));
    if (contacts.fetch(Contacts::KEYCompName) != store::Status::Ok) {
        contacts.record() = imported;
        if (contacts.insert() != store::Status::Ok)
            return "Cannot insert \"" + name + "\" record! (" + contacts.errorText() + ")";
        return {};
    }
    // The existing contact takes every assigned field the file gives a value for.
    std::vector<store::Value> given;
    std::vector<store::Value> kept;
    Contacts::layout().toValues(imported, given);
    Contacts::layout().toValues(contacts.record(), kept);
    for (std::size_t target = 0; target < assigned.size(); ++target) {
        if (!assigned[target])
            continue;
        const int field = Contacts::layout().findField(targetNames()[target]);
        const auto column =
            static_cast<std::size_t>(Contacts::layout().fields()[static_cast<std::size_t>(field)].firstColumn);
        const store::Value& value = given[column];
        // An empty text or a zero counts as not given. A blank phone in the file therefore leaves
        // the stored phone alone, and an import can never clear a field of an existing contact.
        const bool blank = std::holds_alternative<std::string>(value)
                               ? core::trimRight(std::get<std::string>(value)).empty()
                               : store::asInteger(value) == 0;
        if (!blank)
            kept[column] = value;
    }
    // The merged values go back into the fetched record, so columns without a source keep what was
    // stored.
    Contacts::layout().fromValues(kept, contacts.record());
    if (contacts.change() != store::Status::Ok)
        return "Cannot update \"" + name + "\" record! (" + contacts.errorText() + ")";
    return {};
}
