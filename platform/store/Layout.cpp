/*
 * Describes a file's fields, keys and relations and turns them into column names and a signature
 * for the store. Each field takes one column per array element, and fieldOfColumn_ leads from a
 * column back to its field. Keys and relations hold field positions rather than names, so the
 * fields must be added before anything that refers to them. A reference that is not found trips an
 * assert.
 */
#include "platform/store/Layout.h"

#include <cassert>
#include <strings.h>

namespace store {
namespace {

// The sizes are compared first, so Name does not match Names; the length is passed on because a
// view need not end in a null character.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// These words go into the signature stored in each file. Changing one makes existing files look
// like another layout.
const char* kindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Long:
        return "LONG";
    case FieldKind::ULong:
        return "ULONG";
    case FieldKind::Short:
        return "SHORT";
    case FieldKind::UShort:
        return "USHORT";
    case FieldKind::Byte:
        return "BYTE";
    case FieldKind::Decimal:
        return "DECIMAL";
    case FieldKind::String:
        return "STRING";
    case FieldKind::CString:
        return "CSTRING";
    case FieldKind::Memo:
        return "MEMO";
    case FieldKind::Date:
        return "DATE";
    case FieldKind::Time:
        return "TIME";
    }
    return "?";
}

} // namespace

// CUS:Name gives Name, and a name without a colon comes back whole. The view points into `name`
// and must not outlive it.
std::string_view FieldInfo::shortName() const {
    const auto colon = name.find(':');
    return colon == std::string::npos ? std::string_view(name) : std::string_view(name).substr(colon + 1);
}

bool FieldInfo::isText() const {
    return kind == FieldKind::String || kind == FieldKind::CString || kind == FieldKind::Memo ||
           kind == FieldKind::Date || kind == FieldKind::Time;
}

Layout::Layout(std::string label, std::string prefix, std::string diskName, int structureVersion)
    : label_(std::move(label)), prefix_(std::move(prefix)), diskName_(std::move(diskName)),
      structureVersion_(structureVersion) {}

// Compares the full name, prefix included, ignoring case; -1 when there is none.
int Layout::findField(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (sameName(fields_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int Layout::findKey(std::string_view name) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (sameName(keys_[i].name, name))
            return static_cast<int>(i);
    return -1;
}

// The column must lie between 0 and columnCount() - 1; it is not checked.
const FieldInfo& Layout::fieldOfColumn(int column) const {
    return fields_[fieldOfColumn_[column]];
}

std::string Layout::columnName(int column) const {
    const FieldInfo& field = fieldOfColumn(column);
    std::string name(field.shortName());
    // For an array Phone whose first column is 4, column 5 gives 5 - 4 + 1, so Phone_2.
    if (field.arraySize > 1)
        name += "_" + std::to_string(column - field.firstColumn + 1);
    return name;
}

// Two fields could give "Price DECIMAL(9,2);Phone STRING(20)x3;". Order, spelling and sizes of the
// fields all count, while name prefixes and keys do not, so a changed key needs no structure
// upgrade.
std::string Layout::signature() const {
    std::string text;
    for (const FieldInfo& field : fields_) {
        text +=
            std::string(field.shortName()) + " " + kindName(field.kind) + "(" + std::to_string(field.width);
        if (field.places > 0)
            text += "," + std::to_string(field.places);
        text += ")";
        if (field.arraySize > 1)
            text += "x" + std::to_string(field.arraySize);
        text += ";";
    }
    return text;
}

// Array sizes 1, 3 and 1 give first columns 0, 1 and 4, and fieldOfColumn_ becomes 0, 1, 1, 1, 2.
// The field's position is taken from fields_.size(), so the push_back has to come last.
void Layout::addField(FieldInfo field) {
    field.firstColumn = columnCount_;
    for (int i = 0; i < field.arraySize; ++i)
        fieldOfColumn_.push_back(static_cast<int>(fields_.size()));
    columnCount_ += field.arraySize;
    fields_.push_back(std::move(field));
}

void Layout::addKey(std::string name, const std::vector<std::string>& components, bool unique, bool caseBlind,
                    int autoNumbered) {
    // The mark of the highest number given is one per key: numbering within leading components has none.
    assert(autoNumbered == 0 || autoNumbered == 1);
    KeyInfo key{std::move(name), {}, unique, caseBlind, autoNumbered};
    for (std::string_view component : components) {
        // A leading minus marks a descending component: -CUS:Name sorts CUS:Name downwards.
        const bool descending = component.starts_with('-');
        if (descending)
            component.remove_prefix(1);
        const int field = findField(component);
        assert(field >= 0 && fields_[field].arraySize == 1);
        key.components.push_back({field, descending});
    }
    keys_.push_back(std::move(key));
}

// The child is kept by address, so it must outlive this layout and already have its linked fields.
// Its key is stored by name and not looked up here.
void Layout::addRelation(const Layout& child, std::string childKey,
                         const std::vector<std::pair<std::string, std::string>>& links, DeleteRule onDelete) {
    Relation relation{&child, std::move(childKey), {}, onDelete};
    for (const auto& [parentField, childField] : links) {
        relation.links.emplace_back(findField(parentField), child.findField(childField));
        assert(relation.links.back().first >= 0 && relation.links.back().second >= 0);
    }
    relations_.push_back(std::move(relation));
}

} // namespace store
