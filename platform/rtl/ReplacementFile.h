#pragma once
// The new file that replaces a target once it is complete, so that a run
// that fails or is stopped leaves the user's file as it was. It is made in
// the target's folder, where a rename is atomic: unnamed where the system
// allows it (Linux O_TMPFILE), so that not even kill -9 or the OOM killer
// leaves anything behind, otherwise as a hidden file ".<name>.XXXXXX" that
// the signal handlers remove (SignalCleanup.h). Put in place, it keeps the
// replaced file's permissions, and its owner where the process may give it.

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
    // True while the file has no name in the folder.
    bool Unnamed() const { return FTempName.empty(); }

private:
    [[noreturn]] void Fail(int err) const;
    void LinkOver();

    std::string FTarget, FShownName, FFolder, FBaseName;
    std::string FTempName;   // the hidden name; empty while unnamed
    int FHandle = -1;
    std::unique_ptr<TRemovedOnSignal> FGuard;
    bool FDone = false;
};

// Whether a replacement may be made unnamed where the system allows it (the
// default). Off, every replacement is a hidden named file, as on systems
// without O_TMPFILE; tests switch it off to exercise that path.
void SetUnnamedReplacementFiles(bool allowed);

}  // namespace lumar
