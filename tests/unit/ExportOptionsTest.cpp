// The options layer without a window: the ten colours of the dialog's HTML
// page reach their places in the HTML export, and an options file without
// them reads the export's own.

#include <gtest/gtest.h>

#include "options/ExportOptionsFile.h"
#include "platform/rtl/Streams.h"

using namespace lumar;

namespace {

// The export's colour in the place of each of the page's colours, in
// THTMLColor order, read through the option objects' own getters.
std::vector<TColor> ExportColors(const TLumarHTML& h) {
    const THTMLOptions& html = h.HTMLOptions();
    const TTableOptions& table = h.TableOptions();
    return {html.BackgroundColor(),    html.TextFont().Color(), table.HeadersRowBgColor(), table.HeadersRowFontColor(),
            table.OddRowBgColor(),     table.TableBgColor(),    table.TableFontColor(),    html.LinkColor(),
            html.VLinkColor(),         html.ALinkColor()};
}

std::vector<TColor> StateColors(const TLumarDialogState& s) {
    std::vector<TColor> r;
    for (int i = 0; i < HTMLColorCount; ++i) r.push_back(s.HTMLColor(static_cast<THTMLColor>(i)));
    return r;
}

}  // namespace

TEST(ExportOptions, EachOfTheTenHTMLColoursReachesItsPlaceInTheExport) {
    TLumarDialogState s;
    // Ten different colours, so that two swapped places show.
    for (int i = 0; i < HTMLColorCount; ++i) s.HTMLColorRef(static_cast<THTMLColor>(i)) = 0x010203 * (i + 1);
    TLumarHTML h;
    h.HTMLOptions().TextFont().SetName("Verdana");
    h.TableOptions().SetBorderColor(clTeal);
    CopyHTMLColors(s, h);
    EXPECT_EQ(ExportColors(h), StateColors(s));
    // What the dialog's page has no colour for stays.
    EXPECT_EQ(h.HTMLOptions().TextFont().Name(), "Verdana");
    EXPECT_EQ(h.TableOptions().BorderColor(), clTeal);
}

TEST(ExportOptions, AnHTMLSectionWithoutColoursReadsTheExportsOwn) {
    TEmbeddedExports x;
    TLumarHTML& h = x.HTMLExp;
    const TColor own[] = {0x0A0000, 0x0B0000, 0x0C0000, 0x0D0000, 0x0E0000,
                          0x0F0000, 0x100000, 0x110000, 0x120000, 0x130000};
    TLumarDialogState placed;
    for (int i = 0; i < HTMLColorCount; ++i) placed.HTMLColorRef(static_cast<THTMLColor>(i)) = own[i];
    CopyHTMLColors(placed, h);

    const std::string file = "[GENERAL]\r\nExportType=3\r\n[HTML]\r\nTitle=Orders\r\n";
    TMemoryStream text;
    text.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
    text.SetPosition(0);
    const TIniFile ini(text);
    TExportOptions o;
    LoadExportOptions(ini, o, x);
    ASSERT_EQ(o.Type, aeHTML);
    EXPECT_EQ(o.State.HTMLTitle, "Orders");
    EXPECT_EQ(StateColors(o.State), ExportColors(h));
}

TEST(ExportOptions, AnEnumerationOneBeyondItsLastMemberReadsTheExportsOwn) {
    TEmbeddedExports x;
    x.XLSExp.SetStripStyle(ssCol);
    // Each key with its export type, the export's own value, its last member
    // and the number of members.
    const struct {
        const char* Section;
        const char* Key;
        int Type, Own, Last, Count;
        int (*Read)(const TExportOptions&);
    } keys[] = {
        {"XLS", "StripStyle", aeXLS, ssCol, ssRow, 3, [](const TExportOptions& o) { return int(o.State.XLSStripStyle); }},
        {"RTF", "PageOrientation", aeRTF, poPortrait, poLandscape, 2,
         [](const TExportOptions& o) { return int(o.State.RTFPageOrientation); }},
        {"HTML", "CSS", aeHTML, usInternal, usExternal, 2, [](const TExportOptions& o) { return int(o.State.HTMLUsingCSS); }},
    };
    for (const auto& k : keys) {
        // The last member is read; one beyond it, and below the first, are not.
        const struct {
            int Stored, Read;
        } values[] = {{k.Last, k.Last}, {k.Count, k.Own}, {-1, k.Own}};
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(k.Key) + "=" + std::to_string(v.Stored));
            const std::string file = "[GENERAL]\r\nExportType=" + std::to_string(k.Type) + "\r\n[" + k.Section + "]\r\n" +
                                     k.Key + "=" + std::to_string(v.Stored) + "\r\n";
            TMemoryStream text;
            text.WriteBuffer(file.data(), static_cast<int64_t>(file.size()));
            text.SetPosition(0);
            const TIniFile ini(text);
            TExportOptions o;
            LoadExportOptions(ini, o, x);
            ASSERT_EQ(o.Type, k.Type);
            EXPECT_EQ(k.Read(o), v.Read);
        }
    }
}
