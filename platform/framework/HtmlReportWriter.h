// The report as HTML pages, one file per page, each drawn at its printed size and linked to the others by
// the navigation texts: First, Prior, Next, Last, and a page list with a button to load the chosen page.
#pragma once

#include "platform/framework/ReportPages.h"
#include "platform/pages/PageSource.h"

#include <string>
#include <vector>

namespace fw {

struct HtmlSettings {
    std::string title{};
    std::string pagePrefix = "Page_";
    std::string first = "First";
    std::string prior = "Prior";
    std::string next = "Next";
    std::string last = "Last";
    std::string selectPage = "Select Page";
    std::string loadPage = "Load Page";
};

// The name of a page's file: the prefix and the page number ("Page_3.html").
std::string htmlPageName(const HtmlSettings& settings, int number);

// One HTML document per page, in order (a report with no pages gives one empty page).
std::vector<std::string> htmlPages(const PageSource& pages, const HtmlSettings& settings);

// The page a user opens: it sends the browser to the first page, found at `firstPage` (a relative path).
std::string htmlEntryPage(const HtmlSettings& settings, const std::string& firstPage);

} // namespace fw
