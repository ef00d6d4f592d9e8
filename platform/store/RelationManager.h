// A file's relations to other files, applied when a record is deleted or changed through this manager: the
// record and the related records change in one transaction on one connection that has the related files
// attached, so a crash or a failure leaves all of it or none of it.
#pragma once

#include "platform/store/FileManager.h"
#include "platform/store/KeyedFile.h"
#include "platform/store/Table.h"

#include <map>
#include <memory>
#include <vector>

namespace store {

class RelationManagerBase {
public:
    explicit RelationManagerBase(FileManagerBase& files);
    virtual ~RelationManagerBase();
    RelationManagerBase(const RelationManagerBase&) = delete;
    RelationManagerBase& operator=(const RelationManagerBase&) = delete;

    // Opens the file and, creating them when missing, every file related to it.
    Status open();
    void close();
    // Deletes the buffer's record with the cascades of the relations.
    Status deleteRecord();
    // Checks and writes the buffer's record; no relation of the system changes related records on a change.
    Status change(ConflictNotice notice = ConflictNotice::Short);

private:
    Status frame();
    Status cascade(const Layout& layout, const Row& row);
    void collectRelated(const Layout& layout);

    FileManagerBase& files_;
    std::vector<const Layout*> related_;
    std::unique_ptr<Connection> connection_;
    std::map<const Layout*, std::unique_ptr<Table>> tables_;
};

template <class Rec> class RelationManager final : public RelationManagerBase {
public:
    explicit RelationManager(FileManager<Rec>& files) : RelationManagerBase(files), files_(files) {}
    FileManager<Rec>& files() { return files_; }

private:
    FileManager<Rec>& files_;
};

} // namespace store
