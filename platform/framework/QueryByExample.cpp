/*
 * Builds and runs a modal window in which the user fills one entry per field and gets back a
 * Query. windowFor lays the controls out from the field list, QueryWindow moves texts between the
 * entries, the saved quick queries and Query::read, and askQueryByExample returns what the window
 * left in confirmed. Texts, fields and entries are matched by position alone, so the order of the
 * field list must stay the same between saving a quick query and showing it again. The field list
 * is held by reference and must outlive the window.
 */
#include "platform/framework/QueryByExample.h"

#include "platform/framework/QuickQueries.h"
#include "platform/framework/WindowManager.h"
#include "platform/runtime/Dialogs.h"

#include <algorithm>

namespace fw {
namespace {

constexpr const char* kQuickQuery = "?QBE:QUICKQUERY";
constexpr const char* kSave = "?QBE:SAVE";
constexpr const char* kDelete = "?QBE:DELETE";
constexpr const char* kClear = "?QBE:CLEAR";
constexpr const char* kOk = "?OK";
constexpr const char* kCancel = "?CANCEL";

// Dialog units of the layout: fields run down two columns.
constexpr int kRowHeight = 14;
constexpr int kPromptWidth = 80;
constexpr int kEntryWidth = 100;
constexpr int kShortestEntry = 60;
constexpr int kGap = 12;
constexpr int kUnitsPerCharacter = 4; // a dialog unit is a quarter of the average character's width
// At 280 units OK starts at 280 - 96 = 184, just clear of the Clear button, which ends at 132 + 45
// = 177.
constexpr int kButtonRowWidth = 280;  // Save Query, Delete Query and Clear, then OK and Cancel apart from them

struct Column {
    int x = 4;
    int prompt = kPromptWidth;
    int entry = kEntryWidth;
};

// Each column's prompts as wide as its longest field name and colon (the alarm log's run to over thirty
// characters); a column with long names gives its entries less room, so the window stays as wide as the
// screen allows.
std::vector<Column> columnsFor(const std::vector<QueryField>& fields, std::size_t perColumn) {
    std::vector<Column> columns;
    int x = 4;
    for (std::size_t first = 0; first < fields.size(); first += perColumn) {
        Column column{.x = x};
        // The two extra characters are the colon and one spare. A 25-character name needs 4 * 27 =
        // 108 units and leaves 180 - 108 = 72 for the entry; beyond 28 characters the entry stays
        // at 60 and the column grows past 180 instead.
        for (std::size_t i = first; i < std::min(fields.size(), first + perColumn); ++i)
            column.prompt = std::max(column.prompt, kUnitsPerCharacter * (static_cast<int>(fields[i].name.size()) + 2));
        column.entry = std::max(kShortestEntry, kPromptWidth + kEntryWidth - column.prompt);
        columns.push_back(column);
        x += column.prompt + column.entry + kGap;
    }
    return columns;
}

rt::WindowSpec windowFor(const std::vector<QueryField>& fields) {
    // Half the fields, rounded up, go in the first column: 5 fields give 3 and 2. The minimum of 1
    // keeps a row's height above the buttons when there are no fields.
    const std::size_t perColumn = std::max<std::size_t>(1, (fields.size() + 1) / 2);
    const std::vector<Column> columns = columnsFor(fields, perColumn);
    // Two columns with short names end at 196 + 80 + 100 = 376, and adding 12 - 4 makes the window
    // 384 wide; a single one would need only 192, so the button row's 280 decides.
    const int width = columns.empty() ? kButtonRowWidth
                                      : std::max(kButtonRowWidth, columns.back().x + columns.back().prompt +
                                                                      columns.back().entry + kGap - 4);
    const int quickPrompt = columns.empty() ? kPromptWidth : columns.front().prompt;
    std::vector<rt::ControlSpec> controls{
        rt::prompt("?QBE:QUICKQUERY:PROMPT", "&Quick Query:").at(4, 4, quickPrompt, 10),
        rt::dropList(kQuickQuery).at(4 + quickPrompt, 2, width - quickPrompt - kGap, 12),
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Column& column = columns[i / perColumn];
        const int y = 22 + static_cast<int>(i % perColumn) * kRowHeight;
        controls.push_back(
            rt::prompt(queryEntryName(i) + ":PROMPT", fields[i].name + ":").at(column.x, y + 2, column.prompt, 10));
        // The entry takes free text whatever the field's picture, because a sign may stand before
        // the value; Query::read applies the picture on OK.
        controls.push_back(rt::entry(queryEntryName(i), "@s60")
                               .at(column.x + column.prompt, y, column.entry, 12)
                               .tip("As " + fields[i].picture + "; may begin with =, <>, <, <=, > or >="));
    }
    const int buttons = 26 + static_cast<int>(perColumn) * kRowHeight;
    controls.push_back(rt::button(kSave, "&Save Query...").at(4, buttons, 60, 14));
    controls.push_back(rt::button(kDelete, "&Delete Query").at(68, buttons, 60, 14));
    controls.push_back(rt::button(kClear, "C&lear").at(132, buttons, 45, 14));
    controls.push_back(rt::button(kOk, "&OK").at(width - 96, buttons, 45, 14));
    controls.push_back(rt::button(kCancel, "&Cancel").at(width - 47, buttons, 45, 14));
    return {.procedure = kQueryByExampleProcedure,
            .caption = "Query by Example",
            .flags = {.modal = true},
            .controls = std::move(controls)};
}

class QueryWindow final : public WindowManager {
public:
    QueryWindow(std::string procedure, const std::vector<QueryField>& fields, const Query& current)
        : fields_(fields), spec_(windowFor(fields)), current_(current), quick_(std::move(procedure)) {}

    // Filled only by accept, so it stays empty when the window closes any other way.
    std::optional<Query> confirmed;

private:
    const rt::WindowSpec& spec() const override { return spec_; }

    void init() override {
        WindowManager::init();
        // Only its place is kept: its size follows the fields, which differ from list to list.
        rt::Rect place = window().position();
        place.width = 0;
        place.height = 0;
        window().setPosition(place);
        show(current_.texts());
        listQuickQueries();
    }

    void takeAccepted(const rt::Event& event) override {
        // Choosing a quick query only fills the entries; it takes effect when OK is pressed.
        if (event.useName == kQuickQuery) {
            if (const auto query = quick_.find(window().value(kQuickQuery)))
                show(query->texts);
        } else if (event.useName == kOk)
            accept();
        else if (event.useName == kCancel)
            window().requestClose();
        else if (event.useName == kClear)
            show({});
        else if (event.useName == kSave)
            saveQuery();
        else if (event.useName == kDelete)
            deleteQuery();
    }

    void accept() {
        std::size_t bad = 0;
        // Entries left blank add no condition, so an all-blank window confirms an empty query,
        // which the caller can tell from a cancel.
        auto query = Query::read(fields_, typed(), &bad);
        if (!query) {
            rt::message("The value of " + fields_[bad].name + " cannot be read as " + fields_[bad].picture + ".",
                        "Query by Example", rt::Icon::Exclamation);
            window().select(queryEntryName(bad));
            return;
        }
        confirmed = std::move(query);
        window().requestClose();
    }

    void saveQuery() {
        const auto name = rt::askText(
            {.caption = "Save Query", .prompt = "Query name:", .text = window().value(kQuickQuery)});
        if (!name || name->find_first_not_of(' ') == std::string::npos)
            return;
        // The texts are stored as typed, without Query::read, so a value its picture cannot read
        // is kept here and refused only on OK.
        quick_.save({*name, typed()});
        listQuickQueries();
        window().setValue(kQuickQuery, *name);
    }

    void deleteQuery() {
        const std::string name = window().value(kQuickQuery);
        if (name.empty())
            return;
        quick_.remove(name);
        listQuickQueries();
        window().setValue(kQuickQuery, {});
    }

    std::vector<std::string> typed() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < fields_.size(); ++i)
            texts.push_back(window().value(queryEntryName(i)));
        return texts;
    }

    // Entries without a text are blanked, so show({}) clears the window and a query saved with
    // fewer texts leaves nothing behind from the one shown before.
    void show(const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            window().setValue(queryEntryName(i), i < texts.size() ? texts[i] : std::string());
    }

    void listQuickQueries() {
        std::vector<rt::Choice> choices;
        for (const QuickQuery& query : quick_.all())
            choices.push_back({query.name});
        window().setChoices(kQuickQuery, std::move(choices));
    }

    const std::vector<QueryField>& fields_;
    rt::WindowSpec spec_;
    Query current_;
    QuickQueries quick_;
};

} // namespace

// Counts from one: field 0 is "?QBE:1". windowFor, typed, show and accept all reach the entries
// through this name.
std::string queryEntryName(std::size_t field) {
    return "?QBE:" + std::to_string(field + 1);
}

std::optional<Query> askQueryByExample(const std::string& procedure, const std::vector<QueryField>& fields,
                                       const Query& current) {
    QueryWindow window(procedure, fields, current);
    window.run();
    // A member of a local is not moved implicitly on return, so std::move avoids a copy.
    return std::move(window.confirmed);
}

} // namespace fw
