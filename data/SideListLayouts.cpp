// The records, keys, relations, value checks and priming of the side lists.
#include "data/ContactGrp.h"
#include "data/Contacts.h"
#include "data/Holidays.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"

#include "platform/core/Clock.h"
#include "platform/store/RecordLayout.h"

using store::FieldKind;

const store::RecordLayout<ToDoItems>& ToDoItems::layout() {
    static const auto layout = [] {
        store::RecordLayout<ToDoItems> l("ToDoItems", "TOM", "TODOITEM", 9);
        l.field("TOM:DateAdded", &ToDoItems::DateAdded, FieldKind::Date)
            .field("TOM:TimeAdded", &ToDoItems::TimeAdded, FieldKind::Time)
            .field("TOM:Category", &ToDoItems::Category)
            .field("TOM:DateDue", &ToDoItems::DateDue, FieldKind::Date)
            .field("TOM:TimeDue", &ToDoItems::TimeDue, FieldKind::Time)
            .field("TOM:Priority", &ToDoItems::Priority)
            .field("TOM:PercentageComplete", &ToDoItems::PercentageComplete)
            .field("TOM:RelatedFile", &ToDoItems::RelatedFile)
            .field("TOM:Note", &ToDoItems::Note);
        // Due date first, then time, then priority. Priority is compared as its letter, so items
        // due at the same moment come as H, L, N and not by rank.
        l.addKey(KeyDateTimeDuePriority, {"TOM:DateDue", "TOM:TimeDue", "TOM:Priority"}, false, true);
        l.addKey(KeyCatDateTimeDuePriority, {"TOM:Category", "TOM:DateDue", "TOM:TimeDue", "TOM:Priority"},
                 false, true);
        // The function decides by the letters H, N and L, while the text names the choices as
        // words, so a new choice needs a change in both. An empty priority is not accepted.
        l.check({"TOM:Priority", store::CheckKind::List, "'High','Normal','Low'", [](const ToDoItems& item) {
                     return item.Priority == "H" || item.Priority == "N" || item.Priority == "L";
                 }});
        l.check(
            store::rangeCheck("TOM:PercentageComplete", &ToDoItems::PercentageComplete, 0, 100, "0 .. 100"));
        // A new item starts out due at the present date and time. DateAdded and TimeAdded are not
        // set here, so whoever adds the item has to see to them.
        l.priming([](ToDoItems& item) {
            item.DateDue = core::today();
            item.TimeDue = core::clock();
        });
        return l;
    }();
    return layout;
}

const store::RecordLayout<ToDoCats>& ToDoCats::layout() {
    static const auto layout = [] {
        store::RecordLayout<ToDoCats> l("ToDoCats", "TOD", "TODOCATS", 0);
        l.field("TOD:DESCRIPTION", &ToDoCats::DESCRIPTION);
        l.addKey(KeyDesc, {"TOD:DESCRIPTION"}, true, true);
        // Items are joined by the text of the description and not by a number. The delete rule is
        // None, so removing a category does not remove its items, unlike the Cascade of the
        // earlier alarms.
        l.addRelation(ToDoItems::layout(), ToDoItems::KeyCatDateTimeDuePriority,
                      {{"TOD:DESCRIPTION", "TOM:Category"}}, store::DeleteRule::None);
        return l;
    }();
    return layout;
}

const store::RecordLayout<Contacts>& Contacts::layout() {
    static const auto layout = [] {
        store::RecordLayout<Contacts> l("Contacts", "CON", "CONTACTS", 5);
        l.field("CON:Company", &Contacts::Company)
            .field("CON:Name", &Contacts::Name)
            .field("CON:EmailAddress", &Contacts::EmailAddress)
            .field("CON:Phone", &Contacts::Phone)
            .field("CON:Fax", &Contacts::Fax)
            .field("CON:Mobile", &Contacts::Mobile)
            .field("CON:WorkPhone", &Contacts::WorkPhone)
            .field("CON:AddressLine1", &Contacts::AddressLine1)
            .field("CON:AddressLine2", &Contacts::AddressLine2)
            .field("CON:City", &Contacts::City)
            .field("CON:State", &Contacts::State)
            .field("CON:ZipCode", &Contacts::ZipCode)
            .field("CON:Country", &Contacts::Country)
            .field("CON:BirthMonth", &Contacts::BirthMonth)
            .field("CON:BirthDay", &Contacts::BirthDay);
        // This key and the next hold the same two fields in opposite order, one for lists by
        // company and one for lists by name. The second field settles the order among equal first
        // ones.
        l.addKey(KEYCompName, {"CON:Company", "CON:Name"}, true, true);
        l.addKey(KEYName, {"CON:Name", "CON:Company"}, true, true);
        l.addKey(KEYEmail, {"CON:EmailAddress"}, false, true);
        // The range begins at 0 and not at 1, so a contact without a birth month passes, and the
        // day range below does the same. The two are checked separately; the day is not compared
        // with the month.
        l.check(store::rangeCheck("CON:BirthMonth", &Contacts::BirthMonth, 0, 12, "0 .. 12"));
        l.check(store::rangeCheck("CON:BirthDay", &Contacts::BirthDay, 0, 31, "0 .. 31"));
        return l;
    }();
    return layout;
}

// A list of company groups with a single field. No relation ties it to Contacts, so a change here
// leaves the contacts as they are.
const store::RecordLayout<ContactGrp>& ContactGrp::layout() {
    static const auto layout = [] {
        store::RecordLayout<ContactGrp> l("ContactGrp", "CON1", "CONTACTG", 0);
        l.field("CON1:COMPANYGROUP", &ContactGrp::COMPANYGROUP);
        l.addKey(KEYCompany, {"CON1:COMPANYGROUP"}, false, true);
        return l;
    }();
    return layout;
}

const store::RecordLayout<Holidays>& Holidays::layout() {
    static const auto layout = [] {
        store::RecordLayout<Holidays> l("Holidays", "HOL", "HOLIDAYS", 0);
        l.field("HOL:HolidayDate", &Holidays::HolidayDate, FieldKind::Date)
            .field("HOL:Desc", &Holidays::Desc);
        // Sorts the holidays by day and gives direct access to one date. HolidayDate is registered
        // as a Date above, so a search takes the day number held in memory.
        l.addKey(KeyDate, {"HOL:HolidayDate"}, false, true);
        l.addKey(KeyDesc, {"HOL:Desc"}, false, true);
        return l;
    }();
    return layout;
}
