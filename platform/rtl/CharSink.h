#pragma once
// Collects the characters of one formatted value on the stack and hands
// them to the output string in one append: a string's push_back checks its
// capacity on every character, which shows when millions of cells are
// formatted. Internal to the picture routines.

#include <string>
#include <string_view>

namespace lumar {

class TCharSink {
public:
    explicit TCharSink(std::string& out) : FOut(out) {}
    ~TCharSink() { Flush(); }
    TCharSink(const TCharSink&) = delete;
    TCharSink& operator=(const TCharSink&) = delete;

    void Put(char c) {
        if (FCount == sizeof FBuf) Flush();
        FBuf[FCount++] = c;
    }
    void Put(std::string_view text) {
        if (text.size() > sizeof FBuf - FCount) {
            Flush();
            FOut.append(text);
            return;
        }
        text.copy(FBuf + FCount, text.size());
        FCount += text.size();
    }
    // `count` times `c` (nothing for a count below one).
    void PutRepeated(char c, int count) {
        for (; count > 0; --count) Put(c);
    }
    // A non-negative number with at least `minDigits` digits.
    void PutNumber(long long value, int minDigits) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 20);
        for (int k = n; k < minDigits; ++k) Put('0');
        while (n > 0) Put(digits[--n]);
    }
    void Flush() {
        FOut.append(FBuf, FCount);
        FCount = 0;
    }

private:
    std::string& FOut;
    char FBuf[96];
    size_t FCount = 0;
};

}  // namespace lumar
