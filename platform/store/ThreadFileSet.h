// Each thread's own file managers and relation managers over a fixed set of files, each with its own record
// buffer: made on a thread by `make` (the thread-start hook), freed by `free` (the thread-end hook). A thread
// never sees another thread's buffers.
//
//     using Dictionary = store::ThreadFileSet<Alarms, ZozodLog>;
//     Dictionary::make();
//     Dictionary::access<Alarms>().record().ZozodNo = 5;
#pragma once

#include "platform/store/RelationManager.h"

#include <cassert>
#include <memory>
#include <tuple>

namespace store {

template <class... Recs> class ThreadFileSet {
public:
    static void make() {
        if (!held())
            held() = std::make_unique<Files>();
    }
    static void free() { held().reset(); }

    template <class Rec> static FileManager<Rec>& access() { return pair<Rec>().access; }
    template <class Rec> static RelationManager<Rec>& relate() { return pair<Rec>().relate; }

private:
    template <class Rec> struct FilePair {
        FileManager<Rec> access{Rec::layout()};
        RelationManager<Rec> relate{access};
    };
    using Files = std::tuple<FilePair<Recs>...>;

    static std::unique_ptr<Files>& held() {
        thread_local std::unique_ptr<Files> files;
        return files;
    }
    template <class Rec> static FilePair<Rec>& pair() {
        assert(held() && "the thread's files were not made");
        return std::get<FilePair<Rec>>(*held());
    }
};

} // namespace store
