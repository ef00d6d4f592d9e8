// The frame every list window over one file shares: the list with one key order per tab and its form, the
// list focused when the window opens, and, for a window with a Query button, the query by example over the
// list's columns, its quick queries kept under the window's procedure name.
#pragma once

#include "data/Dictionary.h"
#include "platform/framework/BrowseList.h"
#include "platform/framework/QueryByExample.h"
#include "ui/lists/ListGreenBar.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ListWindowSetup {
    const rt::WindowSpec& spec;
    std::vector<std::string> orders; // one per tab, the first the order the list opens in
    fw::BrowseListBase::FormProcedure form{};
    bool greenBar = false; // every second row takes the settings' green bar
    fw::Request request = fw::Request::None;
};

// A list column as the lists declare theirs: resizable, data indented by 2 unless centred.
inline rt::Column listColumn(std::string heading, int width, rt::Align align,
                             rt::Align headingAlign = rt::Align::Centre) {
    return {.heading = std::move(heading),
            .width = width,
            .align = align,
            .indent = align == rt::Align::Centre ? 0 : 2,
            .headingAlign = headingAlign};
}

template <class Rec> class ListWindow : public fw::WindowManager {
protected:
    ListWindow(ListWindowSetup setup, std::vector<fw::BrowseColumn<Rec>> columns)
        : WindowManager(setup.request), spec_(setup.spec), columns_(columns),
          browse_(*this, Access<Rec>(), std::move(columns)) {
        for (std::string& order : setup.orders)
            browse_.addSortOrder(std::move(order));
        if (setup.form)
            browse_.setForm(std::move(setup.form));
        if (setup.greenBar)
            addItem(greenBar_.emplace(browse_));
        addItem(browse_);
    }

    const rt::WindowSpec& spec() const override { return spec_; }

    void init() override {
        WindowManager::init();
        window().select(fw::BrowseControls{}.list);
    }

    // The query the user confirms filters the list until it is changed; Cancel keeps the one in force.
    void query() {
        std::vector<fw::QueryField> fields;
        std::vector<std::function<store::Value(const Rec&)>> values;
        for (const auto& column : columns_) {
            fields.push_back({column.column.heading, column.picture});
            values.push_back(column.value);
        }
        const auto asked = fw::askQueryByExample(spec_.procedure, fields, query_);
        if (!asked)
            return;
        query_ = *asked;
        browse_.setFilter("query", fw::queryFilter<Rec>(query_, std::move(values)));
        browse_.reset();
    }

    fw::BrowseList<Rec>& browse() { return browse_; }

private:
    const rt::WindowSpec& spec_;
    const std::vector<fw::BrowseColumn<Rec>> columns_;
    fw::Query query_;
    fw::BrowseList<Rec> browse_;
    std::optional<ListGreenBar> greenBar_;
};
