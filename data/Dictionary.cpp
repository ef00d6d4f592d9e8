#include "data/Dictionary.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/ContactGrp.h"
#include "data/Contacts.h"
#include "data/FTPProfiles.h"
#include "data/Holidays.h"
#include "data/PreviousVersionAlarms.h"
#include "data/PreviousVersionLogs.h"
#include "data/PreviousVersionSideFiles.h"
#include "data/RecTypes.h"
#include "data/ToDoCats.h"
#include "data/ToDoItems.h"
#include "data/ZozodLog.h"
#include "data/ZozodRTF.h"
#include "data/ZozodWeb.h"
#include "data/ftpdata.h"

#include <cassert>
#include <memory>
#include <tuple>

namespace {

template <class Rec> struct FilePair {
    store::FileManager<Rec> access{Rec::layout()};
    store::RelationManager<Rec> relate{access};
};

using Dictionary =
    std::tuple<FilePair<Alarms>, FilePair<ZozodRTF>, FilePair<ZozodWeb>, FilePair<Backup>, FilePair<ftpdata>,
               FilePair<FTPProfiles>, FilePair<RecTypes>, FilePair<ZozodLog>, FilePair<ToDoItems>,
               FilePair<ToDoCats>, FilePair<Contacts>, FilePair<ContactGrp>, FilePair<Holidays>,
               FilePair<v2Alarms>, FilePair<v3Alarms>, FilePair<v4Alarms>, FilePair<v3ZozodRTF>,
               FilePair<v4ZozodRTF>, FilePair<v4Backup>, FilePair<v4FTPProfiles>, FilePair<v2ZozodLog>,
               FilePair<V3ZozodLog>, FilePair<V4ZozodLog>>;

thread_local std::unique_ptr<Dictionary> threadFiles;

template <class Rec> FilePair<Rec>& pair() {
    assert(threadFiles && "DictionaryInit has not run on this thread");
    return std::get<FilePair<Rec>>(*threadFiles);
}

} // namespace

void DictionaryInit() {
    if (!threadFiles)
        threadFiles = std::make_unique<Dictionary>();
}

void DictionaryKill() {
    threadFiles.reset();
}

template <class Rec> store::FileManager<Rec>& Access() {
    return pair<Rec>().access;
}

template <class Rec> store::RelationManager<Rec>& Relate() {
    return pair<Rec>().relate;
}

#define BELLTIDE_FILE_OBJECTS(Rec)                                                                           \
    template store::FileManager<Rec>& Access<Rec>();                                                         \
    template store::RelationManager<Rec>& Relate<Rec>();
BELLTIDE_FILE_OBJECTS(Alarms)
BELLTIDE_FILE_OBJECTS(ZozodRTF)
BELLTIDE_FILE_OBJECTS(ZozodWeb)
BELLTIDE_FILE_OBJECTS(Backup)
BELLTIDE_FILE_OBJECTS(ftpdata)
BELLTIDE_FILE_OBJECTS(FTPProfiles)
BELLTIDE_FILE_OBJECTS(RecTypes)
BELLTIDE_FILE_OBJECTS(ZozodLog)
BELLTIDE_FILE_OBJECTS(ToDoItems)
BELLTIDE_FILE_OBJECTS(ToDoCats)
BELLTIDE_FILE_OBJECTS(Contacts)
BELLTIDE_FILE_OBJECTS(ContactGrp)
BELLTIDE_FILE_OBJECTS(Holidays)
BELLTIDE_FILE_OBJECTS(v2Alarms)
BELLTIDE_FILE_OBJECTS(v3Alarms)
BELLTIDE_FILE_OBJECTS(v4Alarms)
BELLTIDE_FILE_OBJECTS(v3ZozodRTF)
BELLTIDE_FILE_OBJECTS(v4ZozodRTF)
BELLTIDE_FILE_OBJECTS(v4Backup)
BELLTIDE_FILE_OBJECTS(v4FTPProfiles)
BELLTIDE_FILE_OBJECTS(v2ZozodLog)
BELLTIDE_FILE_OBJECTS(V3ZozodLog)
BELLTIDE_FILE_OBJECTS(V4ZozodLog)
#undef BELLTIDE_FILE_OBJECTS
