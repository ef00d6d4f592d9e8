// The calling thread's file objects: one file manager (with its record buffer) and one relation manager
// per data file. DictionaryInit makes them, DictionaryKill frees them; the runtime calls both from its thread
// start and end hooks. A thread never sees another thread's buffers.
//
//     DictionaryInit();
//     Access<Alarms>().record().ZozodNo = 5;
//     if (Access<Alarms>().fetch(Alarms::KeyZozodNo) == store::Status::Ok)
//         (void)Relate<Alarms>().deleteRecord();   // with its web page, backup lines and notes
//     DictionaryKill();
#pragma once

#include "platform/store/RelationManager.h"

void DictionaryInit();
void DictionaryKill();

// The calling thread's objects; DictionaryInit must have run on the thread.
template <class Rec> store::FileManager<Rec>& Access();
template <class Rec> store::RelationManager<Rec>& Relate();
