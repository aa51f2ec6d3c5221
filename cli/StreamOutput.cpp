/*
 * Runs an export into a descriptor that can only be appended to. Writes gather in FHeld until they
 * outgrow the hold-back, then go straight to the descriptor; FPosition counts both kinds, so the
 * exporter sees one continuous stream. Finish must come last: the destructor drops bytes still
 * held, which keeps a run that fails early silent.
 */
#include "cli/StreamOutput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScratchFile.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TargetChecks.h"

namespace lumar::cli {

namespace {

bool NamesStandardOutput(const std::string& output) {
    return output == "-" || output == "/dev/stdout" || output == "/dev/fd/1" || output == "/proc/self/fd/1";
}

}  // namespace

bool IsStreamTarget(const std::string& output) {
    if (NamesStandardOutput(output)) return true;
    struct stat st {};
    // A path that does not exist makes stat fail and gives false, so it counts as an ordinary file
    // to create.
    return ::stat(output.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

TDescriptorOutput::TDescriptorOutput(const std::string& output, int64_t holdBack)
    : FName(NamesStandardOutput(output) ? std::string("standard output") : "file \"" + output + "\""),
      FHoldBack(holdBack) {
    if (NamesStandardOutput(output)) {
        FHandle = STDOUT_FILENO;
        return;
    }
    // A pipe another user left in a shared folder would receive the export.
    CheckOutputTarget(output);
    // There is no O_CREAT or O_TRUNC: the target must exist already.
    FHandle = ::open(output.c_str(), O_WRONLY | O_CLOEXEC);
    if (FHandle < 0) {
        int err = errno;
        throw EFCreateError(Format("Cannot create file \"%s\". %s", output.c_str(), SysErrorMessage(err).c_str()));
    }
    FOwnsHandle = true;
}

TDescriptorOutput::~TDescriptorOutput() {
    // Descriptor 1 belongs to the process and stays open.
    if (FOwnsHandle) ::close(FHandle);
}

int64_t TDescriptorOutput::Write(const void* buffer, int64_t count) {
    const char* p = static_cast<const char*>(buffer);
    if (!FPassing) {
        FHeld.insert(FHeld.end(), p, p + count);
        FPosition += count;
        // With a hold-back of 10, writes of 6 and 4 bytes stay in memory; one more byte sends all
        // 11, in order.
        if (static_cast<int64_t>(FHeld.size()) > FHoldBack) {
            FPassing = true;
            WriteOut(FHeld.data(), static_cast<int64_t>(FHeld.size()));
            FHeld = {};
        }
        return count;
    }
    WriteOut(p, count);
    FPosition += count;
    return count;
}

int64_t TDescriptorOutput::Seek(int64_t offset, TSeekOrigin origin) {
    // The position is also the end, so both other origins share one sum. After 500 bytes, offset 0
    // from them gives 500 and passes, while offset 0 from the beginning throws.
    int64_t target = origin == TSeekOrigin::soBeginning ? offset : FPosition + offset;
    if (target != FPosition)
        throw EStreamError(Format("Cannot seek in %s: it is a stream, written front to back", FName.c_str()));
    return FPosition;
}

void TDescriptorOutput::Finish() {
    if (!FHeld.empty()) WriteOut(FHeld.data(), static_cast<int64_t>(FHeld.size()));
    FHeld = {};
    FPassing = true;
}

void TDescriptorOutput::WriteOut(const char* p, int64_t count) {
    while (count > 0) {
        // A pipe may take 4 of 10 bytes; the loop then goes on with the other 6.
        ssize_t n = ::write(FHandle, p, static_cast<size_t>(count));
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            throw EWriteError(Format("Cannot write to %s. %s", FName.c_str(), SysErrorMessage(err).c_str()));
        }
        p += n;
        count -= n;
    }
}

void ExportToStreamTarget(TLumar& exporter, const std::string& output, bool seeks) {
    TDescriptorOutput out(output);
    if (seeks) {
        // Written in full first, since the format seeks back into its file.
        const std::unique_ptr<TFileStream> scratch = OpenScratchFile("lumar-export");
        exporter.ExportToStream(*scratch);
        scratch->Flush();
        out.CopyFrom(*scratch, 0);
    } else {
        exporter.ExportToStream(out);
    }
    // A short export may still be held in full here; an exception above skips this call.
    out.Finish();
}

}  // namespace lumar::cli
