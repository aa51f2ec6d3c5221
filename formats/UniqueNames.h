#pragma once
// Names given once each: the column names of a format that cannot carry the
// same name twice (XML attributes, DBF fields). A name already given is
// replaced by the first free candidate for n = 2, 3, ... ("NAME_2", ...).
// Each name costs amortised constant time however many names repeat, so a
// source with thousands of equal column names is named in linear time.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace lumar {

class TUniqueNames {
public:
    // `base` itself when it is free, otherwise the first free
    // `candidate(base, n)` for n >= 2. The result is taken from then on.
    template <class Candidate>
    std::string Take(const std::string& base, Candidate candidate) {
        if (FTaken.insert(base).second) return base;
        // Candidates below the remembered number were taken when they were
        // tried and stay taken: start where the last search for this base
        // stopped.
        int& next = FNextSuffix.try_emplace(base, 2).first->second;
        for (;; ++next) {
            std::string name = candidate(base, next);
            if (FTaken.insert(name).second) {
                ++next;
                return name;
            }
        }
    }

private:
    std::unordered_set<std::string> FTaken;
    std::unordered_map<std::string, int> FNextSuffix;
};

}  // namespace lumar
