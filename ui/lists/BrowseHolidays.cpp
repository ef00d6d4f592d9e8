/*
 * Lists the holidays by date or description, lets the user tag rows and delete the tagged ones
 * together, and starts the import. A tag is the position of a record, held in tags_; the tag
 * column and the filter both read it, so the buttons that change tags refresh the list. Space and
 * clicks reach HolidayListInput before the list and end in the same tag() as the button. Whatever
 * may have altered the holidays sets holidaysChanged_, and closing the window then runs the
 * recalculation.
 */
#include "ui/lists/BrowseHolidays.h"

#include "data/Dictionary.h"
#include "data/Holidays.h"
#include "platform/framework/BrowseList.h"
#include "platform/runtime/Dialogs.h"
#include "platform/runtime/KeyNames.h"
#include "platform/runtime/Threads.h"
#include "ui/lists/ImportHolidaysAndRecalculate.h"
#include "ui/lists/ReCalcNextZozodDateForHolidays.h"
#include "ui/lists/TagList.h"
#include "ui/lists/UpdateHolidays.h"

#include <algorithm>

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kTag = "?DASTAG";
constexpr const char* kTagAll = "?DASTAGALL";
constexpr const char* kUntagAll = "?DASUNTAGALL";
constexpr const char* kReverseTags = "?DASREVTAG";
constexpr const char* kShowTags = "?DASSHOWTAG";
constexpr const char* kInsert = "?INSERT:3";
constexpr const char* kChange = "?CHANGE:3";
constexpr const char* kDelete = "?DELETE:3";
constexpr const char* kDeleteTagged = "?DELETE:2";
constexpr const char* kImport = "?IMPORTBUTTON";
constexpr std::size_t kImportStack = 25000;
// The number a cell click carries for the tag column, which is the first column given to browse_.
// Moving that column means changing this too.
constexpr int kTagColumn = 1;
constexpr const char* kTagMark = "*";

const rt::WindowSpec kWindow{.procedure = "BrowseHolidays",
                             .caption = "Browse Holidays",
                             .statusZones = {-1},
                             .flags = {.resizable = true},
                             .controls = {
                                 rt::list(kList),
                                 rt::button(kTag, "&Tag"),
                                 rt::button(kTagAll, "tag &All"),
                                 rt::button(kUntagAll, "&Untag all"),
                                 rt::button(kReverseTags, "&Rev tags"),
                                 rt::button(kShowTags, "sho&W tags"),
                                 rt::button(kInsert, "&Insert"),
                                 rt::button(kChange, "&Change"),
                                 rt::button(kDelete, "&Delete"),
                                 rt::button(kDeleteTagged, "Delete Tagged"),
                                 rt::button(kImport, "Import"),
                                 rt::sheet("?CURRENTTAB", {rt::tab("?TAB:1", "Date Sequence", {}),
                                                           rt::tab("?TAB:2", "Description Sequence", {})}),
                                 rt::button("?CLOSE", "&Close"),
                             }};

// What the window hears before its list does: Space and a click in the tag column tag the row (the list would
// take Space into its locator).
class HolidayListInput final : public fw::WindowItem {
public:
    explicit HolidayListInput(std::function<void()> tag) : tag_(std::move(tag)) {}

    void init(rt::Window& window) override { window_ = &window; }

    bool takeEvent(const rt::Event& event) override {
        if (event.is(rt::event::OpenWindow)) {
            // Once the list has set the keys it listens for.
            auto keys = window_->control(kList)->alertKeys;
            // Added to a copy of the keys the list already has, so those stay in the set that is
            // put back.
            keys.push_back(rt::key::CellClick);
            window_->setAlertKeys(kList, std::move(keys));
            return false;
        }
        if (!event.is(rt::event::AlertKey, kList))
            return false;
        // Null when the event carries no column number; a click then tags nothing.
        const int* column = event.payloadAs<int>();
        if (event.key == rt::key::Space ||
            (event.key == rt::key::CellClick && column && *column == kTagColumn)) {
            tag_();
            // Taken here, so Space does not go on to the list's locator.
            return true;
        }
        // A click in another column tags nothing but still ends here, since this item asked for
        // that key. Other alert keys go on to the list.
        return event.key == rt::key::CellClick;
    }

private:
    std::function<void()> tag_;
    rt::Window* window_ = nullptr;
};

// One object serves one opening: it starts with no tags and all rows shown, whatever the last
// visit left.
class BrowseHolidaysWindow final : public fw::WindowManager {
public:
    BrowseHolidaysWindow() {
        browse_.addSortOrder(Holidays::KeyDate);
        browse_.addSortOrder(Holidays::KeyDesc);
        // Every road to the form passes here (its buttons, a double-click, Enter, the keys, the right-click
        // menu); opening it counts as a change, completed or not.
        browse_.setForm([this](fw::Request request) {
            holidaysChanged_ = true;
            return UpdateHolidays(request);
        });
        // While a list reads a record, the file manager holds it: its position is the record's identity.
        browse_.setFilter("tags", [this](const Holidays&) {
            // Both shown_ and tags_ are read as each record is tested, so a change to either needs
            // a refresh but no new filter.
            return isShownUnder(shown_, tags_.contains(Access<Holidays>().position()));
        });
        // Each menu entry carries the name of a button, so takeAccepted needs no separate branch
        // for the menu.
        browse_.addMenuItem("Tag", kTag);
        browse_.addMenuItem("Tag All", kTagAll);
        browse_.addMenuItem("UnTag All", kUntagAll);
        browse_.addMenuItem("Rev Tags", kReverseTags);
        browse_.addMenuItem("Show Tag", kShowTags);
        // The input is added before the list because it must hear each event first.
        addItem(input_);
        addItem(browse_);
    }

private:
    const rt::WindowSpec& spec() const override { return kWindow; }

    // The base goes first, as the steps after it work on the window. The button's text from
    // kWindow is replaced at once by the one that belongs to shown_.
    void init() override {
        WindowManager::init();
        tags_.clear();
        showShownTags();
        window().select(kList);
    }

    void kill() override {
        tags_.clear();
        WindowManager::kill();
    }

    void takeAccepted(const rt::Event& event) override {
        const std::string& name = event.useName;
        if (name == kTag) {
            tag();
        } else if (name == kTagAll) {
            tags_.tagAll(allPositions());
            browse_.refresh();
        } else if (name == kUntagAll) {
            tags_.clear();
            browse_.refresh();
        } else if (name == kReverseTags) {
            tags_.reverse(allPositions());
            browse_.refresh();
        } else if (name == kShowTags) {
            // shown_ moves on first, since the button's text and the filter are both worked out
            // from it.
            shown_ = nextShowTags(shown_);
            showShownTags();
            browse_.refresh();
        } else if (name == kDeleteTagged) {
            deleteTagged();
        } else if (name == kImport) {
            // The import recalculates when it ends; the list does too when it closes, should the import
            // still be running then.
            holidaysChanged_ = true;
            rt::start(ImportHolidaysAndRecalculate, kImportStack);
            // Shows what the import has stored by now; it may still be adding records on its own
            // thread.
            browse_.reset();
        }
    }

    void takeCloseEvent(const rt::Event&) override {
        if (holidaysChanged_) {
            // Cleared before the recalculation, so a second close event does not run it again.
            holidaysChanged_ = false;
            ReCalcNextZozodDateForHolidays();
        }
    }

    // Reached from the button, the menu, Space and a click in the tag column. With no row
    // selected, as in an empty list, it does nothing.
    void tag() {
        const fw::BrowseRow* row = browse_.page().selected();
        if (row == nullptr)
            return;
        // The tag goes by the record's position, not its row on the page, so it stays with its
        // holiday when the list is sorted the other way.
        tags_.toggle(row->position);
        browse_.refresh();
    }

    // Reads the file through its manager and not the list's page, so tagging or reversing all
    // reaches rows that are scrolled away or hidden by the filter. The result is empty if the
    // order cannot be set.
    std::vector<std::int64_t> allPositions() {
        std::vector<std::int64_t> positions;
        auto& holidays = Access<Holidays>();
        if (holidays.setOrder(Holidays::KeyDate) != store::Status::Ok)
            return positions;
        // Any status but Ok ends the walk, the end of the file and a failed read alike; what was
        // gathered until then is returned.
        while (holidays.next() == store::Status::Ok)
            positions.push_back(holidays.position());
        return positions;
    }

    void deleteTagged() {
        // Any answer other than Yes leaves here with nothing deleted.
        if (rt::message("Do you really want to delete ALL the tagged lines?", "Delete Tagged",
                        rt::Icon::Question, rt::Button::Yes | rt::Button::No,
                        rt::Button::No) != rt::Button::Yes)
            return;
        auto& holidays = Access<Holidays>();
        for (const std::int64_t position : tags_.positions()) {
            // A tagged holiday may be gone by now, deleted through its form for instance; it is
            // passed over and the rest still get their turn.
            if (holidays.fetchPosition(position) != store::Status::Ok)
                continue;
            // Just a delete that went through counts as a change. If each one is refused, this
            // method gives closing no reason to recalculate.
            if (Relate<Holidays>().deleteRecord() == store::Status::Ok)
                holidaysChanged_ = true;
        }
        browse_.refresh();
    }

    // The button, its tip and its status text all tell which rows are shown. It must be called
    // after every change of shown_, or they would describe the previous view.
    void showShownTags() {
        const std::string text(showTagsText(shown_));
        window().setText(kShowTags, text);
        window().setTip(kShowTags, text);
        window().setStatus(kShowTags, text);
    }

    // Declared ahead of browse_, whose column and filter read these members: C++ destroys members
    // in reverse order, so the list goes before the tags it looks at.
    TagList tags_;
    ShowTags shown_ = ShowTags::All;
    bool holidaysChanged_ = false;
    HolidayListInput input_{[this] { tag(); }};
    fw::BrowseList<Holidays> browse_{
        *this,
        Access<Holidays>(),
        {fw::BrowseColumn<Holidays>{
             "LOC:TagStr",
             "@s1",
             {.heading = "Tag", .width = 12, .align = rt::Align::Centre, .headingAlign = rt::Align::Centre},
             [this](const Holidays&) {
                 // No field of the record: the mark is worked out as the row is read, from the
                 // position of the record the file manager holds at that moment, just as in the
                 // filter.
                 return store::Value(
                     std::string(tags_.contains(Access<Holidays>().position()) ? kTagMark : ""));
             }},
         fw::browseColumn("HOL:HolidayDate", &Holidays::HolidayDate, "@d17B",
                          {.heading = "Holiday Date", .width = 60, .align = rt::Align::Right}),
         fw::browseColumn("HOL:Desc", &Holidays::Desc, "@s30",
                          {.heading = "Description", .width = 120, .align = rt::Align::Left})},
        {.select = "", .view = "", .insert = kInsert, .change = kChange, .remove = kDelete}};
};

} // namespace

// What run answers is dropped, as this list has no Select button and picks nothing for a caller.
void BrowseHolidays() {
    BrowseHolidaysWindow().run();
}
