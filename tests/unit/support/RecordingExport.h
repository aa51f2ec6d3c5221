#pragma once
// An export that writes nothing of its own but records every step the
// engine calls, and the text of every data row, so that tests can check
// the order of the steps and what each row read.

#include <string>
#include <vector>

#include "engine/Lumar.h"

namespace lumar::test {

class TRecordingExport : public TLumar {
public:
    std::vector<std::string> Steps;
    std::vector<std::string> Rows;

    using TLumar::DoExport;

protected:
    void BeginExport() override {
        TLumar::BeginExport();
        Steps.push_back("BeginExport");
    }
    void BeforeExport() override { Steps.push_back("BeforeExport"); }
    void WriteCaptionRow() override { Steps.push_back("Captions:" + GetCaptionRow()); }
    void WriteDataRow() override {
        std::string row;
        for (int i = 0; i < Columns().Count(); ++i) {
            if (i) row += '|';
            row += GetColData(i, false);
        }
        Rows.push_back(row);
        Steps.push_back("Row");
    }
    void AfterExport() override { Steps.push_back("AfterExport"); }
    void EndExport() override {
        Steps.push_back("EndExport");
        TLumar::EndExport();
    }
};

}  // namespace lumar::test
