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
