/*
 * Names the set of record types once and gives each thread its own file and relation managers for
 * them. DictionaryInit makes the calling thread's set, Access and Relate pick a manager from it by
 * record type, and DictionaryKill frees it. A new data file has to be added both to the type list
 * and to the macro lines at the end.
 */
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
#include "platform/store/ThreadFileSet.h"

namespace {

using Dictionary = store::ThreadFileSet<Alarms, ZozodRTF, ZozodWeb, Backup, ftpdata, FTPProfiles, RecTypes, ZozodLog,
                                        ToDoItems, ToDoCats, Contacts, ContactGrp, Holidays, v2Alarms, v3Alarms,
                                        v4Alarms, v3ZozodRTF, v4ZozodRTF, v4Backup, v4FTPProfiles, v2ZozodLog,
                                        V3ZozodLog, V4ZozodLog>;

} // namespace

void DictionaryInit() {
    Dictionary::make();
}

// References obtained from Access or Relate on this thread must not be used after this call.
void DictionaryKill() {
    Dictionary::free();
}

// The header only declares this template, so other source files rely on the instantiations below.
template <class Rec> store::FileManager<Rec>& Access() {
    return Dictionary::access<Rec>();
}

template <class Rec> store::RelationManager<Rec>& Relate() {
    return Dictionary::relate<Rec>();
}

// Instantiates both accessors for one record type; without its line, callers elsewhere compile but
// fail to link.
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
