// Picture files named by windows ("dalmoalarmicon.ico"): a name without a folder is looked for in the
// current folder (the data folder), then beside the program. A leading "~" (a picture the program
// carries) is ignored. A file that cannot be read gives an empty picture and one line in the program log.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <string>

namespace qtview {

QPixmap loadPixmap(const std::string& file);
QIcon loadIcon(const std::string& file);

} // namespace qtview
