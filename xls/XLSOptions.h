#pragma once
// Options of the spreadsheet export: page header and footer, the sheet's
// name, and the formats of header, caption, data, aggregate and footer
// cells.

#include <string>

#include "platform/rtl/Classes.h"
#include "xls/XLSFormat.h"

namespace lumar {

// The look of a caption cell by default: the default format, bold.
void SetDefaultXLSCaption(TxlsFormat& format);

class TXLSOptions : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    static constexpr const char* DefaultPageFooter = "Page &P of &N";
    static constexpr const char* DefaultSheetTitle = "Sheet 1";

    TXLSOptions();
    TXLSOptions(const TXLSOptions&) = delete;
    TXLSOptions& operator=(const TXLSOptions&) = delete;

    const std::string& PageHeader() const { return FPageHeader; }
    void SetPageHeader(const std::string& v) { FPageHeader = v; }
    // "&P" and "&N" are the spreadsheet's codes for page number and count.
    const std::string& PageFooter() const { return FPageFooter; }
    void SetPageFooter(const std::string& v) { FPageFooter = v; }
    const std::string& SheetTitle() const { return FSheetTitle; }
    // An empty title stores "Sheet1".
    void SetSheetTitle(const std::string& v);

    TxlsFormat& HeaderFormat() { return FHeaderFormat; }
    TxlsFormat& CaptionsFormat() { return FCaptionsFormat; }
    // Also the look of the workbook's standard font (FONT records 1 to 3).
    TxlsFormat& DataFormat() { return FDataFormat; }
    TxlsFormat& AggregateFormat() { return FAggregateFormat; }
    TxlsFormat& FooterFormat() { return FFooterFormat; }
    const TxlsFormat& HeaderFormat() const { return FHeaderFormat; }
    const TxlsFormat& CaptionsFormat() const { return FCaptionsFormat; }
    const TxlsFormat& DataFormat() const { return FDataFormat; }
    const TxlsFormat& AggregateFormat() const { return FAggregateFormat; }
    const TxlsFormat& FooterFormat() const { return FFooterFormat; }
    void SetHeaderFormat(const TxlsFormat& v) { FHeaderFormat.Assign(v); }
    void SetCaptionsFormat(const TxlsFormat& v) { FCaptionsFormat.Assign(v); }
    void SetDataFormat(const TxlsFormat& v) { FDataFormat.Assign(v); }
    void SetAggregateFormat(const TxlsFormat& v) { FAggregateFormat.Assign(v); }
    void SetFooterFormat(const TxlsFormat& v) { FFooterFormat.Assign(v); }

    void Assign(const TPersistent& source) override;

private:
    std::string FPageHeader;
    std::string FPageFooter = DefaultPageFooter;
    std::string FSheetTitle = DefaultSheetTitle;
    TxlsFormat FHeaderFormat, FCaptionsFormat, FDataFormat, FAggregateFormat, FFooterFormat;
};

}  // namespace lumar
