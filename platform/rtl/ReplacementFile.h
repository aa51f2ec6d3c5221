#pragma once
// The new file that replaces a target once it is complete, so that a run
// that fails or is stopped leaves the user's file as it was. It is made in
// the target's folder, where a rename is atomic: unnamed where the system
// allows it (Linux O_TMPFILE), so that not even kill -9 or the OOM killer
// leaves anything behind, otherwise as a hidden file
// ".<name>.lumar-<pid>-XXXXXX" that the signal handlers remove
// (SignalCleanup.h). An unnamed file that replaces an existing target gets
// such a name for the moment between linking and renaming. What kill -9
// leaves under such a name is recognisable by it: the first replacement in
// a folder removes the ones of ours whose process is gone. Put in place, it
// keeps the replaced file's permissions, and its owner where the process may
// give it.

#include <memory>
#include <string>

namespace lumar {

class TRemovedOnSignal;

class TReplacementFile {
public:
    // `target`: the file to replace, its links resolved; `shownName`: the
    // name messages give it (the user's). Fails with EFCreateError naming
    // the target and the system's reason, and the folder when it is the
    // folder that cannot be written.
    TReplacementFile(const std::string& target, const std::string& shownName);
    // Removes the new file unless it was put in place.
    ~TReplacementFile();
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    // A new descriptor of the file, open for reading and writing; the caller
    // owns it.
    int OpenForWriting() const;
    // Puts the written file in place of the target (it is created when it
    // did not exist). Fails with EFCreateError; the new file is then gone
    // and the target as it was.
    void PutInPlace();
    // Removes the new file; the target stays as it was.
    void Discard();
    // Does all that PutInPlace does before the rename: the file gets the
    // target's owner and permissions and a hidden name beside it. A run
    // that puts many files in place prepares them all first, so that they
    // then take their places in quick succession.
    void Prepare();
    // Gives up the descriptor until PutInPlace, for a run that holds many
    // finished files back at once: an unnamed file gets its hidden name now.
    // Fails with EFCreateError; OpenForWriting is no longer possible.
    void Park();
    // True while the file has no name in the folder.
    bool Unnamed() const { return FTempName.empty(); }

private:
    [[noreturn]] void Fail(int err) const;
    void LinkOver();
    std::string HiddenNamePrefix() const;
    // Gives the new file the target's owner and permissions; whether the
    // target exists.
    bool KeepTargetsOwnerAndMode();

    std::string FTarget, FShownName, FFolder, FBaseName;
    std::string FTempName;   // the hidden name; empty while unnamed
    int FHandle = -1;
    std::unique_ptr<TRemovedOnSignal> FGuard;
    bool FDone = false;
    bool FPrepared = false;
};

// Whether a replacement may be made unnamed where the system allows it (the
// default). Off, every replacement is a hidden named file, as on systems
// without O_TMPFILE; tests switch it off to exercise that path.
void SetUnnamedReplacementFiles(bool allowed);

// Whether `name` (a file name without folder) is a hidden replacement file
// of ours, and the process that made it; used to tidy what kill -9 left.
bool IsReplacementFileName(const std::string& name, long& pid);

}  // namespace lumar
