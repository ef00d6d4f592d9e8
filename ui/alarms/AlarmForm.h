// The alarm form's window procedure (UpdateAlarms.h is how callers reach it). Its work is spread over
// files by concern: AlarmForm.cpp opens, primes, binds and closes; AlarmFormLayouts.cpp shows and hides
// what each action and recurrence needs; AlarmFormConfirm.cpp checks and writes on Post; AlarmFormLookups.cpp
// runs the dialogs, pickers and the buttons that open other windows.
#pragma once

#include "data/Alarms.h"
#include "data/RecTypes.h"
#include "data/ZozodWeb.h"
#include "platform/framework/FieldBinding.h"
#include "platform/framework/FileDrop.h"
#include "platform/framework/WindowManager.h"
#include "ui/alarms/AlarmTimeEntry.h"
#include "ui/alarms/UpdateAlarms.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kEmailSetUp =
    "Please set up the email parameters in the preferences screen BEFORE using the email option";

// Helpers the form's files share.
std::string trimmedText(std::string_view text); // without leading and trailing blanks
rt::Colour colourNumber(std::string_view text); // a stored colour; the control's own when blank
bool hasRichTextNote(std::int32_t alarm);       // the thread's ZozodRTF buffer is kept

// The settings the form reads once, as it opens.
struct AlarmFormSettings {
    bool twentyFourHour = false;
    bool advancedMode = false;
    std::string defaultSoundFile;
    int skipMissedAlarms = 0;
    std::string smtpServer;
    std::uint32_t smtpPort = 0;
    std::string senderAddress;
    int emailMethod = 0;
    std::filesystem::path dataFolder;
    int mainThread = 0;
    std::string defaultSoundFolder;
    std::string defaultPictureFolder;
    std::string defaultPicture;
};

class AlarmForm final : public fw::WindowManager {
public:
    AlarmForm(fw::Request request, AlarmCopy copy);

private:
    const rt::WindowSpec& spec() const override;
    void init() override;
    void kill() override;
    void takeEvent(const rt::Event& event) override;
    void takeAccepted(const rt::Event& event) override;
    void takeCloseEvent(const rt::Event& event) override;

    // AlarmForm.cpp
    Alarms& record();
    bool prime();
    void primeNew();
    void primeCopy(std::int32_t source);
    void copyBackupLines(std::int32_t source);
    void readWebRecord(std::int32_t alarm);
    static std::vector<rt::Choice> timeChoices(const std::string& shownPicture);
    void showTimeLists();
    void showTime();
    void showSizes();
    void showField(const std::string& useName);
    void showAll();
    bool takeInput(const std::string& useName);
    void takeTime(const std::string& useName);
    void takeSizes();
    void finish(fw::Response response);
    void cancel();
    void deleteShownAlarm();
    std::string shownTwin(const std::string& useName) const;
    bool onSimplePage() const;
    bool isWithin(int control, std::string_view option) const;

    // AlarmFormLayouts.cpp
    void showSimple();
    void showAdvanced();
    void sizeWindow(const rt::Rect& size);
    void previewNote();
    void applyActionLayout();
    void applyActionRows(int action);
    void applyActionTexts(int action);
    void applySoundLayout();
    void applyRichTextTick();
    void applyRecurrenceLayout();
    void applyWatchFileTick();
    void applyWatchCondition();
    void applyTransferLayout();
    void applySourceActionLayout();
    void applyProfileEntry();
    void applyPicture();
    void reloadPicture();
    void pageOneActionChosen();
    void pageOneRecurrenceChosen();

    // AlarmFormConfirm.cpp
    void confirm();
    bool checkBeforeSaving();
    bool checkFieldsInOrder();
    bool refuse(const std::string& message, const std::string& focus, const std::string& caption = {});
    void moveToTheTickedWeekday(int weekday);
    void takeWatchBaseline();
    void cleanForSaving();
    void writeWebRecord();

    // AlarmFormLookups.cpp
    bool takeButton(const std::string& useName);
    void lookUpFile(const std::string& useName);
    void attachFiles();
    void addContactRecipient();
    void pickDate(const std::string& button);
    void chooseBackgroundColour();
    void chooseTextFont();
    void playSound();
    void stopSound();
    void setSoundVolume();
    void selectProfile();
    void editRichText();

    const AlarmCopy copy_;
    AlarmFormSettings settings_;
    Alarms callerHad_{};
    ZozodWeb web_{};
    bool webFound_ = false;
    ShownTime time_{};
    std::int64_t sizeGB_ = 0, sizeMB_ = 0, sizeKB_ = 0;
    std::string backupLogFile_;
    std::string watchFileAtOpen_;
    int shownAction_ = -9;
    bool primedHere_ = false; // a new alarm or copy stored by this form's priming
    bool playedTrial_ = false; // the form asked Main for a trial sound, to be stopped when it closes
    std::vector<fw::FieldBinding<Alarms>> bindings_;
    fw::FileDrop<RecTypes> simpleRecurrences_;
    fw::FileDrop<RecTypes> advancedRecurrences_;
};
