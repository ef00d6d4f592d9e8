// What the store knows of one file's record, independent of the C++ struct that holds it: the fields in
// declaration order, the keys and the relations to other files. The field table is what makes messages,
// exports by field name and upgrades by field name possible.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

enum class FieldKind { Long, ULong, Short, UShort, Byte, Decimal, String, CString, Memo, Date, Time };

struct FieldInfo {
    std::string name; // as the program writes it: prefix, colon, name ("ALM:ZozodNo")
    FieldKind kind = FieldKind::Long;
    int width = 0;  // STRING, CSTRING, MEMO: bytes; DECIMAL: digits
    int places = 0; // DECIMAL only
    int arraySize = 1;
    int firstColumn = 0; // each array element is a column of its own

    // The name after the colon, which is also the column name.
    std::string_view shortName() const;
    bool isText() const;
    bool isReal() const { return kind == FieldKind::Decimal && places > 0; }
};

struct KeyComponent {
    int field = 0; // index into the layout's fields
    bool descending = false;
};

struct KeyInfo {
    std::string name; // as registered ("ALM:KeyZozodNo"), the name the duplicate-key message shows
    std::vector<KeyComponent> components;
    bool unique = false;
    bool caseBlind = false; // text compared with case folded and trailing blanks ignored
    int autoNumbered = 0;   // 1: the first component is numbered after the highest the key gave; 0 = none
};

class Layout;

enum class DeleteRule { None, Cascade };

struct Relation {
    const Layout* child = nullptr;
    std::string childKey;
    std::vector<std::pair<int, int>> links; // parent field index, child field index
    DeleteRule onDelete = DeleteRule::None;
};

class Layout {
public:
    Layout(std::string label, std::string prefix, std::string diskName, int structureVersion);

    const std::string& label() const { return label_; }
    const std::string& prefix() const { return prefix_; }
    // Empty for the earlier versions' layouts, whose files are opened by path.
    const std::string& diskName() const { return diskName_; }
    int structureVersion() const { return structureVersion_; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<KeyInfo>& keys() const { return keys_; }
    const std::vector<Relation>& relations() const { return relations_; }
    int columnCount() const { return columnCount_; }

    // -1 when there is none; names compare without regard to case, as the store's names always have.
    int findField(std::string_view name) const;
    int findKey(std::string_view name) const;
    // The field that a column belongs to.
    const FieldInfo& fieldOfColumn(int column) const;
    std::string columnName(int column) const;

    // Names, kinds and sizes of the fields: two files with the same signature hold the same records, whatever
    // label and version they were written under.
    std::string signature() const;

    void addField(FieldInfo field);
    // Components are field names; a leading '-' marks a descending component.
    void addKey(std::string name, const std::vector<std::string>& components, bool unique, bool caseBlind,
                int autoNumbered = 0);
    void addRelation(const Layout& child, std::string childKey,
                     const std::vector<std::pair<std::string, std::string>>& links, DeleteRule onDelete);

private:
    std::string label_;
    std::string prefix_;
    std::string diskName_;
    int structureVersion_;
    std::vector<FieldInfo> fields_;
    std::vector<KeyInfo> keys_;
    std::vector<Relation> relations_;
    std::vector<int> fieldOfColumn_;
    int columnCount_ = 0;
};

} // namespace store
