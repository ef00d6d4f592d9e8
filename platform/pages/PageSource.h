// A report's pages, read one at a time, so that whoever shows, prints or writes them holds one page at once:
// the pages kept in memory (PageList) or in a page file (PageFile.h).
#pragma once

#include "platform/pages/PageModel.h"

#include <optional>
#include <system_error>
#include <vector>

namespace pages {

class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    // The page of this number, from 1; nothing past either end or when it cannot be read (see error()).
    virtual std::optional<Page> page(int number) const = 0;
    // The first failure to keep or read a page; nothing while every page is whole.
    virtual std::error_code error() const = 0;
};

// Calls `use` with each page in order; a page that cannot be read is left out (the source keeps the error).
template <class Use> void forEachPage(const PageSource& pages, Use&& use) {
    for (int number = 1; number <= pages.pageCount(); ++number)
        if (const std::optional<Page> page = pages.page(number))
            use(*page);
}

class PageList final : public PageSource {
public:
    explicit PageList(std::vector<Page> pages) : pages_(std::move(pages)) {}
    int pageCount() const override { return static_cast<int>(pages_.size()); }
    std::optional<Page> page(int number) const override {
        if (number < 1 || number > pageCount())
            return std::nullopt;
        return pages_[static_cast<std::size_t>(number - 1)];
    }
    std::error_code error() const override { return {}; }

private:
    std::vector<Page> pages_;
};

} // namespace pages
