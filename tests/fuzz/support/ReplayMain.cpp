// Runs a fuzz harness without libFuzzer, for compilers that have none: every
// file of the seed corpus first, then random mutations of them (bits
// flipped, bytes changed, inserted, removed, repeated, inputs spliced) until
// the given number of seconds is up. The mutations come from a fixed seed,
// so a failure repeats; an input that aborts (an exception nobody caught) or
// runs longer than ten seconds (a reader that loops) is saved beside the
// program as <program>.crash and ends the run, so that a hang fails the test
// instead of holding up the build. Sanitizer reports are left to the
// sanitizers' own handlers.
//
// Usage: fuzz_<name> SECONDS CORPUS_DIR...

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr size_t kMaxLength = 4096;
constexpr unsigned kSecondsPerInput = 10;
using TInput = std::vector<uint8_t>;

// The input being run, for the crash handler.
const TInput* gCurrent = nullptr;
std::string gCrashFile;

extern "C" void SaveAndDie(int sig) {
    if (gCurrent) {
        int fd = ::open(gCrashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!::write(fd, gCurrent->data(), gCurrent->size());
            ::close(fd);
        }
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void Run(const TInput& input) {
    gCurrent = &input;
    ::alarm(kSecondsPerInput);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ::alarm(0);
    gCurrent = nullptr;
}

// Bytes that the readers treat specially: separators, quotes, line ends,
// brackets, picture letters, UTF-8 lead bytes.
const uint8_t kInteresting[] = {0,   '\n', '\r', '"',  ',',  ';',  '=',  '[',  ']',  '\'', '0',  '9',  '#',
                                '.', 'y',  'm',  'd',  'h',  'n',  's',  'E',  '-',  '+',  ' ',  '\t', 0x7F,
                                0x80, 0xC2, 0xE2, 0xEF, 0xBB, 0xBF, 0xF0, 0xFF, '%', '$', '(', ')', '\\'};

TInput Mutate(const TInput& base, const std::vector<TInput>& corpus, std::mt19937_64& rng) {
    TInput s = base;
    int steps = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < steps; ++i) {
        size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 7) {
            case 0:
                if (!s.empty()) s[pos % s.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                if (!s.empty()) s[pos % s.size()] = kInteresting[rng() % sizeof kInteresting];
                break;
            case 2: s.insert(s.begin() + static_cast<long>(pos), kInteresting[rng() % sizeof kInteresting]); break;
            case 3: s.insert(s.begin() + static_cast<long>(pos), static_cast<uint8_t>(rng())); break;
            case 4:
                if (!s.empty()) {
                    size_t from = pos % s.size(), n = std::min<size_t>(1 + rng() % 16, s.size() - from);
                    s.erase(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(from + n));
                }
                break;
            case 5:
                if (!s.empty()) {
                    size_t from = rng() % s.size(), n = std::min<size_t>(1 + rng() % 32, s.size() - from);
                    TInput piece(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(from + n));
                    s.insert(s.begin() + static_cast<long>(pos), piece.begin(), piece.end());
                }
                break;
            case 6: {
                const TInput& other = corpus[rng() % corpus.size()];
                if (!other.empty()) {
                    size_t from = rng() % other.size();
                    s.resize(std::min(pos, s.size()));
                    s.insert(s.end(), other.begin() + static_cast<long>(from), other.end());
                }
                break;
            }
        }
    }
    if (s.size() > kMaxLength) s.resize(kMaxLength);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS CORPUS_DIR...\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    std::vector<TInput> corpus;
    for (int i = 2; i < argc; ++i) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    if (corpus.empty()) corpus.emplace_back();
    gCrashFile = std::string(argv[0]) + ".crash";
    std::signal(SIGABRT, SaveAndDie);
    std::signal(SIGALRM, SaveAndDie);

    for (const TInput& input : corpus) Run(input);
    std::mt19937_64 rng(20240315);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long runs = static_cast<long>(corpus.size());
    while (std::chrono::steady_clock::now() < end) {
        Run(Mutate(corpus[rng() % corpus.size()], corpus, rng));
        ++runs;
    }
    std::printf("%s: %ld runs, no failure\n", argv[0], runs);
    return 0;
}
