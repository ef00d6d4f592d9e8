// The records an import wizard fills, one line of the file at a time: their target fields in the order the
// wizard lists them, how a field read from the line is stored in each, what makes a filled record unfit to
// store, and how it is stored (holidays are always added; a contact whose company and name exist already is
// merged into it).
#pragma once

#include "exchange/CsvExchange.h"
#include "platform/store/FileManagerBase.h"

#include <string>
#include <vector>

class ImportTarget {
public:
    virtual ~ImportTarget() = default;

    virtual const std::vector<std::string>& targetNames() const = 0;
    virtual store::FileManagerBase& file() = 0;

    // Starts an empty record.
    virtual void clear() = 0;
    // Stores the engine's current field, read by the picture, in target `target` (from 0). Empty when it
    // could be taken; otherwise why not.
    virtual std::string take(std::size_t target, CsvExchange& csv, std::string_view picture) = 0;
    // Empty when the filled record may be stored; otherwise why not.
    virtual std::string check() const = 0;
    // Stores the record; `assigned` says which targets had a source. Empty when stored, otherwise the
    // store's failure.
    virtual std::string store(const std::vector<bool>& assigned) = 0;
};

class HolidayImport final : public ImportTarget {
public:
    const std::vector<std::string>& targetNames() const override;
    store::FileManagerBase& file() override;
    void clear() override;
    std::string take(std::size_t target, CsvExchange& csv, std::string_view picture) override;
    std::string check() const override;
    std::string store(const std::vector<bool>& assigned) override;

private:
    std::string dateProblem_;
};

class ContactImport final : public ImportTarget {
public:
    const std::vector<std::string>& targetNames() const override;
    store::FileManagerBase& file() override;
    void clear() override;
    std::string take(std::size_t target, CsvExchange& csv, std::string_view picture) override;
    std::string check() const override;
    std::string store(const std::vector<bool>& assigned) override;
};
