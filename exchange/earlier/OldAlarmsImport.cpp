/*
 * Takes the alarms of version 2.1, 3.0 or 4.0 into the current file, one old record at a time.
 * open() opens the files, notes the lowest and highest alarm number and reads the first record
 * ahead; step() then handles records until none is pending, and finish() closes the files. The
 * work goes through shared Access objects, whose current record is overwritten by the next fetch
 * or read, so the order of calls matters. An alarm is committed before its note, backup lines and
 * profile, and forget() deletes it if one of them fails.
 */
#include "exchange/earlier/OldAlarmsImport.h"

#include "data/Alarms.h"
#include "data/Backup.h"
#include "data/Dictionary.h"
#include "data/FTPProfiles.h"
#include "data/PreviousVersionAlarms.h"
#include "data/PreviousVersionSideFiles.h"
#include "data/ZozodRTF.h"
#include "engine/GetNextZozod.h"
#include "exchange/earlier/OldRecordMapping.h"
#include "platform/core/ProgramLog.h"
#include "platform/framework/Process.h"
#include "platform/store/DataFolder.h"
#include "settings/AlarmsChanged.h"
#include "settings/Globals.h"
#include "settings/PasswordCipher.h"

#include <limits>
#include <optional>
#include <type_traits>

using store::Status;

namespace {

constexpr int kBackupAction = 4;
constexpr int kFtpAction = 7;

// The side files each version has: none for 2.1, notes for 3.0, notes, backup lines and profiles for 4.0.
template <class OldAlarm> struct SideFilesOf {
    using Notes = void;
};
template <> struct SideFilesOf<v3Alarms> {
    using Notes = v3ZozodRTF;
};
template <> struct SideFilesOf<v4Alarms> {
    using Notes = v4ZozodRTF;
};

// A file held while the import runs; a missing side file is simply absent.
template <class Rec> class HeldFile {
public:
    // A missing file counts as Ok when it may be missing, yet opened_ stays false, so callers ask
    // isOpen() before reading from it.
    Status open(const std::filesystem::path& path, bool mayBeMissing) {
        const Status status = Access<Rec>().open(path);
        opened_ = status == Status::Ok;
        return status == Status::NotFound && mayBeMissing ? Status::Ok : status;
    }
    bool isOpen() const { return opened_; }
    // Clearing the flag first makes a second close, or one on a file that was never opened, do
    // nothing; closeAll relies on this after a partial opening.
    void close() {
        if (std::exchange(opened_, false))
            Access<Rec>().close();
    }

private:
    bool opened_ = false;
};

// The profile code is left out, since the same server may sit under another code here. Passwords
// are compared opened, because each is sealed with a cipher built on its own folder; a current
// password that cannot be opened makes the profiles differ.
bool sameProfile(const FTPProfiles& current, const v4FTPProfiles& old, const std::string& oldPassword) {
    const std::optional<std::string> password = PasswordCipher(store::dataFolder()).open(current.Password.str());
    return current.Desc == old.Desc.str() && current.Hostname == old.Hostname.str() && current.Port == old.Port &&
           current.Username == old.Username.str() && current.DefaultFolder == old.DefaultFolder.str() &&
           password && *password == oldPassword;
}

template <class OldAlarm> class OldAlarmsImportOf final : public ImportSteps {
    using OldNotes = typename SideFilesOf<OldAlarm>::Notes;
    // These two switch the note, backup and profile steps at compile time, so code that names 4.0
    // fields is not compiled for 2.1 and 3.0.
    static constexpr bool kHasNotes = !std::is_void_v<OldNotes>;
    static constexpr bool kIsFourPointZero = std::is_same_v<OldAlarm, v4Alarms>;

public:
    OldAlarmsImportOf(const OldVersionFiles& files, bool outstandingOnly)
        : files_(files), outstandingOnly_(outstandingOnly) {}

    Status open() {
        Status status = alarms_.open(files_.alarms, false);
        if constexpr (kHasNotes)
            if (status == Status::Ok)
                status = notes_.open(files_.notes, true);
        if constexpr (kIsFourPointZero) {
            if (status == Status::Ok)
                status = backup_.open(files_.backup, true);
            if (status == Status::Ok)
                status = profiles_.open(files_.profiles, true);
        }
        if (status != Status::Ok) {
            closeAll();
            return status;
        }
        // Reading back from a fresh order gives the highest number; reading forward after setting
        // the order again gives the lowest, whose record stays loaded for the first step. With
        // alarms 3, 8 and 20, last_ is 20 and first_ is 3. In an empty file pending_ stays false
        // and the first step ends the import.
        auto& old = Access<OldAlarm>();
        (void)old.setOrder(OldAlarm::KeyZozodNo);
        if (old.previous() == Status::Ok)
            last_ = old.record().ZozodNo;
        (void)old.setOrder(OldAlarm::KeyZozodNo);
        if (old.next() == Status::Ok) {
            first_ = old.record().ZozodNo;
            pending_ = true;
        }
        return Status::Ok;
    }

    // pending_ says that old.record() holds an alarm not yet handled. With 120 old alarms,
    // step(50) returns true, true, then false after the last 20; with exactly 50, the first call
    // already returns false, because the read ahead finds no 51st.
    bool step(int records) override {
        auto& old = Access<OldAlarm>();
        for (int i = 0; i < records && pending_; ++i) {
            const OldAlarm record = old.record();
            at_ = record.ZozodNo;
            if (importOne(record))
                ++imported_;
            pending_ = old.next() == Status::Ok;
        }
        return pending_;
    }

    int percent() const override { return pending_ ? fw::stepPercentage(first_, last_, at_) : 100; }
    std::uint32_t imported() const override { return imported_; }

    // Runs after a Cancel as well, when alarms may already have been stored, so the two calls
    // after closing are made in both cases.
    void finish() override {
        closeAll();
        GetNextZozod();
        TellAlarmsChanged();
    }

private:
    void closeAll() {
        alarms_.close();
        notes_.close();
        backup_.close();
        profiles_.close();
    }

    bool importOne(const OldAlarm& old) {
        if (outstandingOnly_ && old.FgDone == 1)
            return false;
        auto& alarms = Access<Alarms>();
        alarms.record() = Alarms{};
        alarms.record().ImportedZozodNo = old.ZozodNo;
        if (alarms.fetch(Alarms::KeyImportedZozodNo) == Status::Ok)
            return false;

        std::optional<FTPProfiles> newProfile;
        {
            // The number primed for the alarm is kept only if the alarm is stored.
            auto transaction = alarms.transaction();
            // primeRecord() here goes with change(), whereas notes and lines are primed with false
            // and then added with insert(). A return inside this block leaves the transaction
            // uncommitted.
            if (!transaction.began() || alarms.primeRecord() != Status::Ok)
                return false;
            CopyOldAlarm(old, alarms.record());
            // Must come before change(): profileFor writes the code the alarm is to keep straight
            // into the record about to be stored.
            if constexpr (kIsFourPointZero)
                if (old.Action == kFtpAction)
                    newProfile = profileFor(old.FTPProfileCode, alarms.record().FTPProfileCode);
            if (alarms.change() != Status::Ok || transaction.commit() != Status::Ok)
                return false;
        }
        // The transaction is over here, so a later failure can only be undone by deleting the
        // alarm with forget().
        const std::int32_t zozodNo = alarms.record().ZozodNo;
        bool stored = true;
        if constexpr (kHasNotes)
            if (old.FgUseRTFNote == 1)
                stored = storeNote(old.ZozodNo, zozodNo);
        if constexpr (kIsFourPointZero) {
            if (stored && old.Action == kBackupAction)
                stored = storeBackupLines(old.ZozodNo, zozodNo);
            // Added last, so a failed note cannot leave behind a profile brought in for this
            // alarm.
            if (stored && newProfile) {
                Access<FTPProfiles>().record() = *newProfile;
                stored = Access<FTPProfiles>().insert() == Status::Ok;
            }
        }
        if (!stored)
            forget(zozodNo);
        return stored;
    }

    // Deletes the alarm just stored, with whatever of its notes and lines was stored.
    void forget(std::int32_t zozodNo) {
        auto& alarms = Access<Alarms>();
        alarms.record() = Alarms{};
        alarms.record().ZozodNo = zozodNo;
        if (alarms.fetch(Alarms::KeyZozodNo) != Status::Ok || Relate<Alarms>().deleteRecord() != Status::Ok)
            core::writeLog("The alarm imported as number " + std::to_string(zozodNo) +
                           " could not be taken back after its notes or lines failed");
    }

    // The current file keeps one note per alarm: the first of the old alarm's notes is taken over.
    bool storeNote(std::int32_t oldNo, std::int32_t zozodNo) {
        if constexpr (kHasNotes) {
            // No notes file, or no note for this alarm, is no failure; false means that a note
            // could not be stored.
            if (!notes_.isOpen())
                return true;
            auto& oldNotes = Access<OldNotes>();
            oldNotes.record() = OldNotes{};
            oldNotes.record().ZozodNo = oldNo;
            if (oldNotes.setRange(OldNotes::KEYZozodNo, 1) != Status::Ok || oldNotes.next() != Status::Ok)
                return true;
            auto& notes = Access<ZozodRTF>();
            notes.record() = ZozodRTF{};
            (void)notes.primeRecord(false);
            notes.record().ZozodNo = zozodNo;
            notes.record().MemoStr = oldNotes.record().MemoStr.str();
            if (notes.insert() != Status::Ok)
                return false;
            // An old alarm with three notes gives leftOut 2 and a log line saying it keeps the
            // first of its 3.
            int leftOut = 0;
            while (oldNotes.next() == Status::Ok)
                ++leftOut;
            if (leftOut > 0)
                core::writeLog("Imported alarm " + std::to_string(zozodNo) + " keeps the first of its " +
                               std::to_string(leftOut + 1) + " notes of the earlier version");
        }
        return true;
    }

    bool storeBackupLines(std::int32_t oldNo, std::int32_t zozodNo) {
        if (!backup_.isOpen())
            return true;
        auto& oldLines = Access<v4Backup>();
        oldLines.record() = v4Backup{};
        oldLines.record().ZozodNo = oldNo;
        if (oldLines.setRange(v4Backup::KEYZozodNoSource, 1) != Status::Ok)
            return true;
        auto& lines = Access<Backup>();
        while (oldLines.next() == Status::Ok) {
            lines.record() = Backup{};
            (void)lines.primeRecord(false);
            lines.record().ZozodNo = zozodNo;
            lines.record().BackupSource = oldLines.record().BackupSource.str();
            lines.record().FgType = oldLines.record().FgType;
            // Lines stored before the failing one are left to forget(), which importOne calls on
            // false.
            if (lines.insert() != Status::Ok)
                return false;
        }
        return true;
    }

    // The profile code the alarm keeps, and the profile to add for it, if any. A current profile under the
    // old code that is another server keeps its code; the old profile then comes in under a free code, or
    // the code of a current profile that is the same server (one taken over before).
    std::optional<FTPProfiles> profileFor(std::uint16_t oldCode, std::uint16_t& code) {
        auto& profiles = Access<FTPProfiles>();
        profiles.record() = FTPProfiles{};
        profiles.record().ProfileCode = oldCode;
        const bool codeTaken = profiles.fetch(FTPProfiles::KEYProfileCode) == Status::Ok;
        std::optional<v4FTPProfiles> old;
        if (profiles_.isOpen()) {
            auto& oldProfiles = Access<v4FTPProfiles>();
            oldProfiles.record() = v4FTPProfiles{};
            oldProfiles.record().ProfileCode = oldCode;
            if (oldProfiles.fetch(v4FTPProfiles::KEYProfileCode) == Status::Ok)
                old = oldProfiles.record();
        }
        if (!old)
            return std::nullopt;
        // The old password was sealed in the old installation, so its cipher is built on the
        // folder of the old alarms file; further down it is sealed anew for the current data
        // folder.
        const std::string oldPassword =
            PasswordCipher(files_.alarms.parent_path()).open(old->Password.str()).value_or(std::string());
        if (codeTaken && sameProfile(profiles.record(), *old, oldPassword))
            return std::nullopt;
        if (codeTaken) {
            // With old code 2 held by another server and the same server already under 5, the
            // alarm gets 5 and no profile is added. Without a match, and with 5 the highest code,
            // the alarm and the new profile both get 6.
            if (const std::optional<std::uint16_t> same = sameProfileCode(*old, oldPassword)) {
                code = *same;
                return std::nullopt;
            }
            const std::optional<std::uint16_t> free = freeProfileCode();
            if (!free) {
                core::writeLog("No free FTP profile code is left for the imported profile " + old->Desc.str());
                return std::nullopt;
            }
            code = *free;
        }
        FTPProfiles profile;
        profile.ProfileCode = code;
        profile.Desc = old->Desc.str();
        profile.Hostname = old->Hostname.str();
        profile.Port = old->Port;
        profile.Username = old->Username.str();
        profile.Password = PasswordCipher(store::dataFolder()).seal(oldPassword);
        profile.DefaultFolder = old->DefaultFolder.str();
        return profile;
    }

    std::optional<std::uint16_t> sameProfileCode(const v4FTPProfiles& old, const std::string& oldPassword) {
        auto& profiles = Access<FTPProfiles>();
        if (profiles.setOrder(FTPProfiles::KEYProfileCode) != Status::Ok)
            return std::nullopt;
        while (profiles.next() == Status::Ok)
            if (sameProfile(profiles.record(), old, oldPassword))
                return profiles.record().ProfileCode;
        return std::nullopt;
    }

    // The code after the highest, or the lowest free one when the highest is the last there is.
    std::optional<std::uint16_t> freeProfileCode() {
        auto& profiles = Access<FTPProfiles>();
        std::vector<bool> taken(std::numeric_limits<std::uint16_t>::max() + 1, false);
        std::uint16_t highest = 0;
        if (profiles.setOrder(FTPProfiles::KEYProfileCode) == Status::Ok)
            while (profiles.next() == Status::Ok) {
                taken[profiles.record().ProfileCode] = true;
                highest = std::max(highest, profiles.record().ProfileCode);
            }
        if (highest < std::numeric_limits<std::uint16_t>::max())
            return static_cast<std::uint16_t>(highest + 1);
        // Code 0 is never given out: an empty file yields 1 and a highest code of 7 yields 8
        // above. With 65535 in use the search starts at 1, so with 1 and 2 taken it yields 3.
        for (std::size_t code = 1; code < taken.size(); ++code)
            if (!taken[code])
                return static_cast<std::uint16_t>(code);
        return std::nullopt;
    }

    OldVersionFiles files_;
    bool outstandingOnly_;
    HeldFile<OldAlarm> alarms_;
    // Without a note type, as for 2.1, the member still needs a record type for close() to
    // compile; v4ZozodRTF fills the place and is never opened there.
    HeldFile<std::conditional_t<kHasNotes, OldNotes, v4ZozodRTF>> notes_;
    HeldFile<v4Backup> backup_;
    HeldFile<v4FTPProfiles> profiles_;
    bool pending_ = false;
    std::int32_t first_ = 0;
    std::int32_t last_ = 0;
    std::int32_t at_ = 0;
    std::uint32_t imported_ = 0;
};

// On refusal the import object is dropped here, after open() has closed its files. Otherwise the
// caller owns it and has to see that finish() runs.
template <class OldAlarm> OldFilesOpened openFor(const OldVersionFiles& files, bool outstandingOnly) {
    auto import = std::make_unique<OldAlarmsImportOf<OldAlarm>>(files, outstandingOnly);
    const Status status = import->open();
    if (status != Status::Ok)
        return {nullptr, status};
    return {std::move(import), Status::Ok};
}

} // namespace

OldFilesOpened OpenOldAlarmsImport(int version, const OldVersionFiles& files, bool outstandingOnly) {
    // The numbers are the values of the version radio buttons: 2 is 2.1, 3 is 3.0 and 4 is 4.0.
    // Others are refused before a file is opened.
    switch (version) {
    case 2:
        return openFor<v2Alarms>(files, outstandingOnly);
    case 3:
        return openFor<v3Alarms>(files, outstandingOnly);
    case 4:
        return openFor<v4Alarms>(files, outstandingOnly);
    default:
        return {nullptr, Status::Failed};
    }
}
