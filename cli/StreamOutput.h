#pragma once
// Output that is a stream rather than a file: standard output ("-o -",
// "/dev/stdout", or --format without -o), a pipe, a terminal or a device.
// Such a target cannot seek and cannot be replaced when the run is over,
// so the export goes to it in one of two ways:
//   - a format that only appends writes through a TDescriptorOutput, which
//     holds the first bytes back and passes the rest on as they come;
//   - a format that seeks back to patch what it wrote (DBF headers, RTF
//     font tables, workbooks) is built in an unnamed temporary file that
//     is copied out once the export succeeded.
// Either way a failure early in the run leaves the target without a byte.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Lumar.h"
#include "platform/rtl/Streams.h"

namespace lumar::cli {

// True when `output` names a stream target: "-", /dev/stdout, /dev/fd/1,
// or an existing file that is not a regular file (a pipe, a device).
bool IsStreamTarget(const std::string& output);

// Appends to a file descriptor. The first `holdBack` bytes stay in memory
// until more arrive or Finish is called, so that a run that fails before
// then writes nothing. Position counts the bytes written; a seek anywhere
// else fails.
class TDescriptorOutput : public TStream {
public:
    static constexpr int64_t kDefaultHoldBack = 1 << 20;

    // Opens `output` for writing ("-" and the names of standard output are
    // descriptor 1). EFCreateError when it cannot be opened.
    explicit TDescriptorOutput(const std::string& output, int64_t holdBack = kDefaultHoldBack);
    ~TDescriptorOutput() override;
    TDescriptorOutput(const TDescriptorOutput&) = delete;
    TDescriptorOutput& operator=(const TDescriptorOutput&) = delete;

    int64_t Read(void*, int64_t) override { return 0; }
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override { return FPosition; }

    // Writes what is held back; EWriteError naming the target on failure.
    void Finish();

private:
    void WriteOut(const char* p, int64_t count);
    std::string FName;
    int FHandle = -1;
    bool FOwnsHandle = false;
    int64_t FHoldBack;
    std::vector<char> FHeld;
    bool FPassing = false;   // the hold-back is over: writes go straight out
    int64_t FPosition = 0;
};

// Runs `exporter` into `output` (a stream target); `seeks` says whether the
// format must be built in a temporary file first.
void ExportToStreamTarget(TLumar& exporter, const std::string& output, bool seeks);

}  // namespace lumar::cli
