/*
 * Implements byte streams whose bulk operations rest on three primitives: Read, Write and Seek.
 * The file stream keeps a logical position of its own and uses positioned system calls.
 * Consecutive writes gather in one buffer, and small rewrites behind it wait in a patch list. A
 * failed write is remembered in FWriteError, makes later writes fall short, and is raised by
 * WriteBuffer, Flush or Close. The file output forwards to such a stream opened on a replacement
 * file, so its data has to be closed before the replacement takes the target's place.
 */
#include "platform/rtl/Streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ReplacementFile.h"
#include "platform/rtl/TargetChecks.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

// ---------------------------------------------------------------- TStream

int64_t TStream::Size() {
    // Measures by moving to the end and then restoring the old position. A class whose Seek from
    // the end asks Size must override Size, or the two would call each other without end.
    int64_t pos = Seek(0, TSeekOrigin::soCurrent);
    int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

void TStream::ReadBuffer(void* buffer, int64_t count) {
    // A short read counts as a failure, even though some bytes may already be in the buffer and
    // the position may have moved.
    if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count > 0 && Write(buffer, count) != count) RaiseWriteError();
}

void TStream::RaiseWriteError() { throw EWriteError("Stream write error"); }

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    // An empty source leaves count at 0, so the loop below does not run and the result is 0.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    char buf[65536];
    int64_t done = 0;
    while (done < count) {
        // Copying 150000 bytes takes blocks of 65536, 65536 and 18928. If the source ends before
        // count is reached, ReadBuffer throws, and the blocks copied until then stay in this
        // stream.
        int64_t n = std::min<int64_t>(count - done, sizeof buf);
        source.ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        done += n;
    }
    return done;
}

// ------------------------------------------------------------ TFileStream

namespace {
constexpr size_t kFileBuffer = 1 << 16;
}

TFileStream::TFileStream(const std::string& fileName, unsigned mode) : FFileName(fileName) {
    int flags = O_CLOEXEC;
    if (mode & fmCreate)
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    else if ((mode & fmOpenReadWrite) == fmOpenReadWrite)
        flags |= O_RDWR;
    else if (mode & fmOpenWrite)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    FHandle = fileName.empty() ? -1 : ::open(fileName.c_str(), flags, 0666);
    // A folder opens for reading, and every read then fails without a word:
    // refuse it here, with the reason.
    struct stat st {};
    if (FHandle >= 0 && ::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(FHandle);
        FHandle = -1;
        // Set after close, which may itself change errno; the message below is built from this
        // value.
        errno = EISDIR;
    }
    if (FHandle < 0) {
        // Saved at once, because building the message can overwrite errno. An empty name never
        // reached open, so it gets a reason of its own.
        int err = fileName.empty() ? ENOENT : errno;
        if (mode & fmCreate)
            throw EFCreateError(Format("Cannot create file \"%s\". %s", fileName.c_str(), SysErrorMessage(err).c_str()));
        throw EFOpenError(Format("Cannot open file \"%s\". %s", fileName.c_str(), SysErrorMessage(err).c_str()));
    }
    FBuffer.reserve(kFileBuffer);
}

std::string TFileStream::MessageSubject() const {
    return FSubject.empty() ? "file \"" + FFileName + "\"" : FSubject;
}

TFileStream::TFileStream(int handle, const std::string& fileName) : FFileName(fileName), FHandle(handle) {
    FBuffer.reserve(kFileBuffer);
}

// A destructor cannot report a failed flush, so a caller that needs to know whether the data was
// written calls Flush or Close first.
TFileStream::~TFileStream() {
    if (FHandle >= 0) {
        FlushQuietly();
        ::close(FHandle);
    }
}

// Writes out the pending patches at their own offsets. They overlap neither each other nor the
// buffer they were collected beside, so their order does not affect the result. On failure the
// remaining patches are dropped and the error is kept in FWriteError.
bool TFileStream::WritePatches() {
    for (const TPatch& patch : FPatches) {
        size_t done = 0;
        while (done < patch.Bytes.size()) {
            ssize_t n = ::pwrite(FHandle, patch.Bytes.data() + done, patch.Bytes.size() - done,
                                 patch.Pos + static_cast<int64_t>(done));
            if (n < 0) {
                if (errno == EINTR) continue;
                FWriteError = errno;
                FPatches.clear();
                return false;
            }
            done += static_cast<size_t>(n);
        }
    }
    FPatches.clear();
    return true;
}

// Keeps a small write that lands inside the buffer, or wholly before it,
// without handing the buffer to the system: rewriting a header field after
// every record then costs no system call.
bool TFileStream::TryPatch(const char* p, int64_t count) {
    constexpr int64_t kMaxPatch = 64;
    constexpr size_t kMaxPatches = 16;
    if (FBuffer.empty() || count > kMaxPatch) return false;
    int64_t bufferEnd = FBufferPos + static_cast<int64_t>(FBuffer.size());
    // With the buffer covering offsets 1000 to 1200, 4 bytes at 1100 overwrite buffer bytes 100 to
    // 103. The same write at 1198 would end at 1202, so it is not taken here and is refused below,
    // which makes Write flush first.
    if (FPosition >= FBufferPos && FPosition + count <= bufferEnd) {
        std::memcpy(FBuffer.data() + (FPosition - FBufferPos), p, static_cast<size_t>(count));
        return true;
    }
    if (FPosition + count > FBufferPos) return false;
    for (TPatch& patch : FPatches) {
        // A rewrite of exactly the same range replaces the waiting bytes, so a field updated many
        // times takes one entry.
        bool samePlace = patch.Pos == FPosition && static_cast<int64_t>(patch.Bytes.size()) == count;
        bool overlaps = patch.Pos < FPosition + count && FPosition < patch.Pos + static_cast<int64_t>(patch.Bytes.size());
        if (samePlace) {
            patch.Bytes.assign(p, static_cast<size_t>(count));
            return true;
        }
        // A partial overlap would make the outcome depend on the order of the patches. With a
        // patch on 8 to 12, 4 bytes at 10 are refused, and the caller flushes before buffering
        // them.
        if (overlaps) return false;
    }
    if (FPatches.size() >= kMaxPatches) return false;
    FPatches.push_back({FPosition, std::string(p, static_cast<size_t>(count))});
    return true;
}

// Writes the buffer at FBufferPos and then the patches, and reports failure by its result instead
// of throwing, so that Read, Write and the destructor can use it. The buffer is emptied even on
// failure: the unwritten bytes are gone, and FWriteError is what remains of the event.
bool TFileStream::FlushQuietly() {
    size_t done = 0;
    while (done < FBuffer.size()) {
        ssize_t n = ::pwrite(FHandle, FBuffer.data() + done, FBuffer.size() - done, FBufferPos + static_cast<int64_t>(done));
        if (n < 0) {
            // An interrupted call is repeated; a partial one continues from the bytes already
            // accepted.
            if (errno == EINTR) continue;
            FWriteError = errno;
            FBuffer.clear();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    FBuffer.clear();
    return WritePatches();
}

// Leaves FWriteError set, so writes keep falling short until Flush has reported the error and
// reset it.
void TFileStream::RaiseWriteError() {
    // A write falls short only through a system error, or on a closed file.
    int err = FWriteError ? FWriteError : EBADF;
    throw EWriteError(Format("Cannot write to %s. %s", MessageSubject().c_str(), SysErrorMessage(err).c_str()));
}

void TFileStream::Flush() {
    if (FHandle < 0) return;
    // The second test catches a failure from an earlier Read or Write: the buffer was emptied
    // then, so this flush can succeed although bytes were lost.
    if (!FlushQuietly() || FWriteError) {
        int err = FWriteError;
        FWriteError = 0;
        throw EWriteError(Format("Cannot write to %s. %s", MessageSubject().c_str(), SysErrorMessage(err).c_str()));
    }
}

void TFileStream::Close() {
    if (FHandle < 0) return;
    // If this throws, the handle is still open and the destructor closes it.
    Flush();
    int r = ::close(FHandle);
    // Cleared before the result is examined, so the destructor cannot close the same number again,
    // which by then may belong to another file.
    FHandle = -1;
    if (r != 0 && errno != EINTR)
        throw EWriteError(Format("Cannot write to %s. %s", MessageSubject().c_str(), SysErrorMessage(errno).c_str()));
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    if (FHandle < 0 || count <= 0) return 0;
    // Bytes have already been lost, so nothing more is accepted until Flush raises the error and
    // clears it.
    if (FWriteError) return 0;
    // Keep the buffer contiguous with the logical position.
    if (!FBuffer.empty() && FBufferPos + static_cast<int64_t>(FBuffer.size()) != FPosition) {
        if (TryPatch(static_cast<const char*>(buffer), count)) {
            FPosition += count;
            return count;
        }
        if (!FlushQuietly()) return 0;
    }
    if (FBuffer.empty()) FBufferPos = FPosition;
    auto* p = static_cast<const char*>(buffer);
    // Blocks of 65536 bytes or more bypass the buffer. What is pending goes out first, so that
    // older bytes cannot later overwrite this block.
    if (static_cast<size_t>(count) >= kFileBuffer) {
        if (!FlushQuietly()) return 0;
        int64_t done = 0;
        while (done < count) {
            ssize_t n = ::pwrite(FHandle, p + done, static_cast<size_t>(count - done), FPosition + done);
            if (n < 0) {
                if (errno == EINTR) continue;
                FWriteError = errno;
                break;
            }
            done += n;
        }
        // Only the bytes really written move the position; WriteBuffer notices the shortfall and
        // raises the error.
        FPosition += done;
        return done;
    }
    // With 65000 bytes waiting, 600 more would make 65600, above the limit of 65536, so the buffer
    // is written first and restarts at the current position.
    if (FBuffer.size() + static_cast<size_t>(count) > kFileBuffer && !FlushQuietly()) return 0;
    if (FBuffer.empty()) FBufferPos = FPosition;
    FBuffer.insert(FBuffer.end(), p, p + count);
    FPosition += count;
    return count;
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    if (FHandle < 0 || count <= 0) return 0;
    // pread sees only what the system has, so pending writes must reach it before reading or the
    // caller would get old content.
    if ((!FBuffer.empty() || !FPatches.empty()) && !FlushQuietly()) return 0;
    ssize_t n;
    do {
        n = ::pread(FHandle, buffer, static_cast<size_t>(count), FPosition);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return 0;
    FPosition += n;
    return n;
}

// Moves only the logical position and makes no write; pending bytes stay where they are until the
// next Write or Read deals with them. A result before the start becomes 0.
int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning: FPosition = offset; break;
        case TSeekOrigin::soCurrent: FPosition += offset; break;
        case TSeekOrigin::soEnd: FPosition = Size() + offset; break;
    }
    if (FPosition < 0) FPosition = 0;
    return FPosition;
}

int64_t TFileStream::Size() {
    if (FHandle < 0) return 0;
    struct stat st {};
    int64_t onDisk = ::fstat(FHandle, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
    // Buffered bytes may reach beyond the end of the file on disk, so the larger of the two ends
    // counts.
    return std::max(onDisk, FBufferPos + static_cast<int64_t>(FBuffer.size()));
}

void TFileStream::SetSize(int64_t size) {
    if (FHandle < 0) return;
    // Pending bytes must be out before the cut; written afterwards, they could make the file grow
    // again.
    Flush();
    if (::ftruncate(FHandle, size) != 0)
        throw EWriteError(Format("Cannot write to %s. %s", MessageSubject().c_str(), SysErrorMessage(errno).c_str()));
    if (FPosition > size) FPosition = size;
}

// ---------------------------------------------------------- TMemoryStream

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    int64_t avail = static_cast<int64_t>(FData.size()) - FPosition;
    // After a Seek past the end avail is negative, and the clamp turns that into a read of 0
    // bytes.
    int64_t n = std::max<int64_t>(0, std::min(count, avail));
    if (n > 0) std::memcpy(buffer, FData.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    auto end = static_cast<size_t>(FPosition + count);
    if (end > FData.size()) {
        // Growing at least twofold keeps many small writes from copying the block each time: with
        // capacity 100 and an end of 120, 200 bytes are reserved. If the position lies past the
        // old end, resize fills the gap with zeros.
        if (end > FData.capacity()) FData.reserve(std::max(end, FData.capacity() * 2));
        FData.resize(end);
    }
    std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning: FPosition = offset; break;
        case TSeekOrigin::soCurrent: FPosition += offset; break;
        case TSeekOrigin::soEnd: FPosition = static_cast<int64_t>(FData.size()) + offset; break;
    }
    if (FPosition < 0) FPosition = 0;
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size) {
    FData.resize(static_cast<size_t>(std::max<int64_t>(0, size)));
    if (FPosition > size) FPosition = size;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const {
    TFileStream f(fileName, fmCreate);
    f.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size()));
    // Closed explicitly so that a write failure throws here instead of vanishing in the
    // destructor.
    f.Close();
}

void TMemoryStream::LoadFromFile(const std::string& fileName) {
    // Opened before Clear, so a file that cannot be opened leaves the present content untouched.
    TFileStream f(fileName, fmOpenRead);
    Clear();
    SetSize(f.Size());
    f.ReadBuffer(FData.data(), static_cast<int64_t>(FData.size()));
}

// ------------------------------------------------------------ TNullStream

int64_t TNullStream::Write(const void*, int64_t count) {
    if (count <= 0) return 0;
    FPosition += count;
    FWritten += count;
    // Size is the furthest position reached, while FWritten adds up every write: 10 bytes, a seek
    // to 0 and 4 more give a size of 10 and 14 bytes written.
    FSize = std::max(FSize, FPosition);
    return count;
}

int64_t TNullStream::Seek(int64_t offset, TSeekOrigin origin) {
    switch (origin) {
        case TSeekOrigin::soBeginning: FPosition = offset; break;
        case TSeekOrigin::soCurrent: FPosition += offset; break;
        case TSeekOrigin::soEnd: FPosition = FSize + offset; break;
    }
    if (FPosition < 0) FPosition = 0;
    return FPosition;
}

// ------------------------------------------------------------ TFileOutput

namespace {

// The file a name finally refers to (symbolic links followed), so that the
// replacement lands where the user's file is, not on the link.
std::string ResolveTarget(const std::string& name) {
    char* real = ::realpath(name.c_str(), nullptr);
    // realpath fails for a file that does not exist yet; the name is then used as given.
    if (!real) return name;
    std::string r = real;
    std::free(real);
    return r;
}

bool IsSpecialFile(const std::string& name) {
    struct stat st {};
    // stat follows links, so a link to a device counts as special. A missing file does not, and is
    // created through the replacement.
    return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

TFileOutput::TFileOutput(const std::string& fileName) : FTarget(fileName) {
    CheckOutputTarget(fileName);
    if (fileName.empty() || IsSpecialFile(fileName)) {
        FFile = std::make_unique<TFileStream>(fileName, fmCreate);
        return;
    }
    FReplacement = std::make_unique<TReplacementFile>(ResolveTarget(fileName), fileName);
    // The stream takes over the descriptor and closes it; the name serves only for its messages.
    FFile = std::make_unique<TFileStream>(FReplacement->OpenForWriting(), fileName);
}

TFileOutput::~TFileOutput() {
    if (!FDone) {
        try {
            // In place, Discard closes the stream and can throw a write error, which must not
            // leave a destructor.
            Discard();
        } catch (...) {
        }
    }
}

int64_t TFileOutput::Read(void* buffer, int64_t count) { return FFile ? FFile->Read(buffer, count) : 0; }
int64_t TFileOutput::Write(const void* buffer, int64_t count) { return FFile ? FFile->Write(buffer, count) : 0; }
int64_t TFileOutput::Seek(int64_t offset, TSeekOrigin origin) { return FFile ? FFile->Seek(offset, origin) : 0; }
int64_t TFileOutput::Size() { return FFile ? FFile->Size() : 0; }
void TFileOutput::SetSize(int64_t size) {
    if (FFile) FFile->SetSize(size);
}

void TFileOutput::RaiseWriteError() {
    if (FFile) FFile->RaiseWriteError();
    // Reached only once Discard has released the stream.
    throw EWriteError(Format("Cannot write to file \"%s\". %s", FTarget.c_str(), SysErrorMessage(EBADF).c_str()));
}

void TFileOutput::Flush() {
    if (FFile && !FDone) FFile->Flush();
}

void TFileOutput::Commit() {
    if (FDone) return;
    // Set first, so that after a failure neither a second Commit nor the destructor's Discard acts
    // on the file again.
    FDone = true;
    // Every byte reaches the system before the file takes the target's
    // place; a failure here leaves the target as it was (the replacement
    // removes itself).
    FFile->Close();
    if (FReplacement) FReplacement->PutInPlace();
}

// Leaves FDone unset, so Commit or Discard can still follow. The Close inside Commit then finds no
// open handle and does nothing.
void TFileOutput::Finish() {
    if (!FDone) FFile->Close();
}

void TFileOutput::PrepareCommit() {
    Finish();
    if (!FDone && FReplacement) FReplacement->Prepare();
}

void TFileOutput::Park() {
    Finish();
    if (!FDone && FReplacement) FReplacement->Park();
}

void TFileOutput::Discard() {
    if (FDone) return;
    FDone = true;
    if (!FReplacement) {
        FFile->Close();   // in place: what was written stays
        return;
    }
    // The stream goes first, closing its descriptor before the replacement is discarded.
    FFile.reset();
    FReplacement->Discard();
}

}  // namespace lumar
