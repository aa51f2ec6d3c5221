#pragma once
// The HTML template editor: a sample page (background, default text, three
// link colours, a table with a header row and four data rows) in the
// colours of an HTML export. Choosing a built-in template recolours it;
// a click on a sample element picks that element's colour and makes the
// template Custom; the colours can be saved to and loaded from template
// files. The property editor of TLumarHTML.HTMLTemplate moves the values
// between the component and this window.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <string>

#include "formats/html/LumarHTMLTemplateFile.h"
#include "formats/html/LumarHTMLTemplates.h"
#include "ui/Forms.h"

namespace lumar {

class TLumarHTMLTemplateEditorF : public TForm {
public:
    explicit TLumarHTMLTemplateEditorF(QWidget* owner = nullptr);

    // ---- the stored values (what the caller takes over after OK)
    THTMLTemplate Template() const { return FTemplate; }
    void SetTemplate(THTMLTemplate value);
    TColor BackGroundColor() const { return FColors.BackgroundColor; }
    void SetBackGroundColor(TColor value);
    TColor DefaultTextColor() const { return FColors.FontColor; }
    void SetDefaultTextColor(TColor value);
    const std::string& TextFontName() const { return FColors.FontName; }
    void SetTextFontName(const std::string& value) { FColors.FontName = value; }
    TColor LinkColor() const { return FColors.LinkColor; }
    void SetLinkColor(TColor value);
    TColor VLinkColor() const { return FColors.VLinkColor; }
    void SetVLinkColor(TColor value);
    TColor ALinkColor() const { return FColors.ALinkColor; }
    void SetALinkColor(TColor value);
    TColor HeadersRowBgColor() const { return FColors.HeadersRowBgColor; }
    void SetHeadersRowBgColor(TColor value);
    TColor HeadersRowFontColor() const { return FColors.HeadersRowFontColor; }
    void SetHeadersRowFontColor(TColor value);
    TColor TableBgColor() const { return FColors.TableBgColor; }
    void SetTableBgColor(TColor value);
    TColor TableFontColor() const { return FColors.TableFontColor; }
    void SetTableFontColor(TColor value);
    TColor OddRowBgColor() const { return FColors.OddRowBgColor; }
    void SetOddRowBgColor(TColor value);

    // ---- controls
    QLabel* lbTemplate;
    QComboBox* cbxTemplate;
    QPushButton* btSaveTemplate;
    QPushButton* btLoadTemplate;
    QPushButton* btStart;
    QPushButton* btCancel;
    QFrame* BackPanel;
    QLabel* lbHTMLDefaultText;
    QLabel* lbHTMLLink;
    QLabel* lbHTMLVLink;
    QLabel* lbHTMLALink;
    std::array<QFrame*, 3> ColHead{};
    std::array<QLabel*, 3> Head{};
    std::array<QFrame*, 6> Row{};
    std::array<QFrame*, 6> OddRow{};
    std::array<QLabel*, 12> Data{};

    // ---- handlers
    void cbxTemplateChange();
    // A click on a sample element (the control clicked).
    void SampleClick(QObject* element);
    void btSaveTemplateClick();
    void btLoadTemplateClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildSample();
    QFrame* AddPanel(QWidget* parent, const char* name, const QRect& geometry, const char* hint);
    QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                     const char* hint, int pixelSize, bool bold);
    void SetCustomTemplate();
    // Sets one stored colour through its setter.
    void SetColor(TColor THTMLTemplateColors::*which, TColor value);
    // Shows the stored value of `which` on the sample elements.
    void ShowColor(TColor THTMLTemplateColors::*which);
    void ApplyColors(const THTMLTemplateColors& colors);

    THTMLTemplate FTemplate = htCustom;
    THTMLTemplateColors FColors;
};

}  // namespace lumar
