// The report as XML: one element per page, inside it one element per printed band, and inside that one
// element per tagged control holding the text the control printed.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <DalmoZozodReport xmlns:ALOG="urn:belltide:report:ALOG">
//     <Page Number="1">
//       <PageHeader><String7>Zozod Log Report</String7>...</PageHeader>
//       <Detail><ALOG:LogDate>14/06/2023</ALOG:LogDate>...</Detail>
//
// Tag names are kept as the report gives them. A tag "prefix:name" whose two halves are valid names stays
// as it is, its prefix declared on the root; any other character a name cannot hold (a colon before a digit,
// a blank) becomes "_", so the file is always well-formed and namespace-correct.
#pragma once

#include "platform/framework/ReportPages.h"
#include "platform/pages/PageSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

std::string xmlDocument(const PageSource& pages, std::string_view rootElement);

// The element name a report tag is written under.
std::string xmlElementName(std::string_view tag);

} // namespace fw
