// The job file that tells the utility program what to do for an e-mail, backup, speech, say-the-time or FTP
// alarm: "dalmo<number>.xml" in the data folder, readable by its owner only, as it may hold a password.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Dalmo>
//   <Action>speak</Action>
//   <TheMessage>Fish &amp; chips &lt;today&gt;</TheMessage>
//   </Dalmo>
//
// One element per line, every text escaped, nothing cut. A password goes in sealed, as the settings keep it.
// The file appears whole or not at all: it is written beside and renamed into place.
#pragma once

#include "engine/UserMessage.h"

#include <cstdint>
#include <filesystem>
#include <string>

struct JobFileOutcome {
    std::filesystem::path file;
    std::string failure; // why it was not written
    bool written() const { return failure.empty(); }
};

std::filesystem::path ZozodJobFile(std::int32_t zozodNo);

// Reads the alarm by number into the calling thread's buffer and writes its job file. A missing alarm or FTP
// profile is told to the user and the file is written all the same, without what could not be found.
JobFileOutcome WriteZozodActionXml(std::int32_t zozodNo, const ShowUserMessage& showMessage);
