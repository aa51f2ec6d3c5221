#pragma once
// Byte streams: the abstract stream, buffered file streams, memory streams,
// a counting null stream, and a file output that replaces its target only
// when committed.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumar {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
public:
    virtual ~TStream() = default;

    // Raw transfer; return the number of bytes moved.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t pos) { Seek(pos, TSeekOrigin::soBeginning); }
    virtual int64_t Size();
    // Truncates or extends the stream. The base fails with EStreamError.
    virtual void SetSize(int64_t size);

    // Transfer all bytes or fail: EReadError "Stream read error", and for
    // a write that falls short the stream's RaiseWriteError.
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // The error of a write that fell short. The base knows no more than
    // that (EWriteError "Stream write error"); a file names itself and the
    // system's reason.
    [[noreturn]] virtual void RaiseWriteError();
    void WriteString(std::string_view s) { WriteBuffer(s.data(), static_cast<int64_t>(s.size())); }

    // Copies `count` bytes from `source` at its position; 0 copies all of it
    // from its beginning. Returns the number of bytes copied.
    int64_t CopyFrom(TStream& source, int64_t count);
};

enum TFileMode : unsigned {
    fmCreate = 0x1,          // create or truncate, read/write
    fmOpenRead = 0x2,
    fmOpenWrite = 0x4,
    fmOpenReadWrite = 0x6,
};

// A file on disk. Writes are buffered; Flush (or the destructor) hands them
// to the system. Creating fails with EFCreateError
// 'Cannot create file "<name>". <system text>', opening with EFOpenError
// 'Cannot open file "<name>". <system text>'.
class TFileStream : public TStream {
public:
    TFileStream(const std::string& fileName, unsigned mode);
    // Takes over an open descriptor; messages call the file `fileName`.
    TFileStream(int handle, const std::string& fileName);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;
    void SetSize(int64_t size) override;

    [[noreturn]] void RaiseWriteError() override;

    // Writes the buffered bytes; EWriteError with the system's text on failure.
    void Flush();
    // Flushes and closes; further use fails. Errors are reported.
    void Close();
    const std::string& FileName() const { return FFileName; }
    // What write errors call the file, when not 'file "<name>"': a
    // temporary file whose name is gone is described by where it was.
    void SetMessageSubject(std::string subject) { FSubject = std::move(subject); }

private:
    std::string MessageSubject() const;
    bool FlushQuietly();
    bool WritePatches();
    bool TryPatch(const char* p, int64_t count);
    std::string FFileName;
    std::string FSubject;
    int FHandle = -1;
    std::vector<char> FBuffer;   // pending writes at FBufferPos
    int64_t FBufferPos = 0;      // file offset where FBuffer starts
    // Small pending writes before FBufferPos (a header field rewritten while
    // the body is being written), handed to the system after the buffer.
    struct TPatch {
        int64_t Pos;
        std::string Bytes;
    };
    std::vector<TPatch> FPatches;
    int64_t FPosition = 0;       // logical position
    int FWriteError = 0;         // errno of a failed quiet flush
};

// A growable block of memory.
class TMemoryStream : public TStream {
public:
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return static_cast<int64_t>(FData.size()); }
    void SetSize(int64_t size) override;

    const char* Memory() const { return FData.data(); }
    char* Memory() { return FData.data(); }
    std::string_view View() const { return {FData.data(), FData.size()}; }
    std::string DataString() const { return std::string(View()); }
    void Clear() { FData.clear(); FPosition = 0; }
    void SaveToFile(const std::string& fileName) const;
    void LoadFromFile(const std::string& fileName);

private:
    std::vector<char> FData;
    int64_t FPosition = 0;
};

// Swallows writes and counts them; used by benchmarks and tests.
class TNullStream : public TStream {
public:
    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void*, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return FSize; }
    int64_t BytesWritten() const { return FWritten; }

private:
    int64_t FSize = 0, FPosition = 0, FWritten = 0;
};

class TReplacementFile;

// Output to a named file that leaves an existing file of that name untouched
// until Commit: the bytes go to a new file beside the target
// (ReplacementFile.h: unnamed where the system allows it), and Commit puts
// it in place of the target with the target's permissions. Destroying it
// uncommitted removes the new file. Targets that are not regular files
// (devices, pipes) are written in place. Creating fails with EFCreateError
// like TFileStream; every message names the target, never a temporary file.
// A target the shell's ">" would refuse is refused too (TargetChecks.h).
class TFileOutput : public TStream {
public:
    explicit TFileOutput(const std::string& fileName);
    ~TFileOutput() override;
    TFileOutput(const TFileOutput&) = delete;
    TFileOutput& operator=(const TFileOutput&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;
    void SetSize(int64_t size) override;
    [[noreturn]] void RaiseWriteError() override;

    // Writes the buffered bytes; EWriteError with the system's text when a
    // write failed, here or in an earlier Write that fell short.
    void Flush();
    // Flushes, closes and puts the file in place of the target.
    void Commit();
    // Flushes and closes the file, which then waits for Commit or Discard:
    // a run that puts several files in place together at its end holds back
    // each as it is finished.
    void Finish();
    // Finish, and all that Commit does before the final rename: files put
    // in place together are all prepared first, and then committed.
    void PrepareCommit();
    // Finish, and the file holds no descriptor while it waits (an unnamed
    // file gets its hidden name now), for runs with very many such files.
    void Park();
    // Closes and removes the new file; the target stays as it was.
    void Discard();
    const std::string& FileName() const { return FTarget; }

private:
    std::string FTarget;
    std::unique_ptr<TReplacementFile> FReplacement;   // null when writing in place
    std::unique_ptr<TFileStream> FFile;
    bool FDone = false;
};

}  // namespace lumar
