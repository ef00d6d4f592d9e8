// The window in which the user chooses the fields of an own-format CSV export, their order and their
// pictures, and whether a header line of field names comes first; OK asks for the file and runs the export.
// Every chooser export is this window over its own record's fields.
#pragma once

#include "exchange/CsvExchange.h"
#include "exchange/ExportFields.h"

#include <functional>
#include <string>
#include <vector>

struct ExportChooserSpec {
    std::string procedure; // the export's name: its window position and drag-and-drop paths go by it
    std::string caption;
    const std::vector<ExportField>* fields = nullptr; // every field of the record, in the order offered
    bool dragAndDrop = true;
    bool icon = true;
    std::string kindPicture = "@s40";
    std::string helpTopic{}; // empty: the window has no help
};

// Runs the export into the file the engine has open, with the chosen fields in their order.
using RunChosenExport = std::function<void(CsvExchange& csv, const std::vector<ExportField>& chosen, bool header)>;

// Runs the chooser on the calling thread until OK has exported or the user cancels. `dialogs` answers the
// engine's messages and file choice (the runtime's on a program thread).
void ChooseFieldsAndExport(const ExportChooserSpec& spec, CsvDialogs& dialogs, const RunChosenExport& run);

// The kind box's text for a picture: "Alpha-numeric" for a text picture, "Numeric" for a number picture,
// else the picture itself.
std::string exportPictureKind(const std::string& picture);
