// The thirteen actions of an alarm, by their codes in Alarms::Action.
#pragma once

#include <cstdint>

enum class ZozodAction : std::uint8_t {
    PopUpNote = 0,
    RunProgram = 1,
    PlaySound = 2,
    SendEmail = 3,
    Backup = 4,
    SpeakMessage = 5,
    SpeakTime = 6,
    Ftp = 7,
    ShutDown = 8,
    Restart = 9,
    LogOff = 10,
    OpenDocument = 11,
    OpenWebPage = 12,
};
