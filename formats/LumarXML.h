#pragma once
// TLumarXML: the rows of a source as an XML data packet: a METADATA block
// describing the columns and a ROWDATA block with one empty ROW element per
// row whose attributes carry the values.

#include <string>
#include <string_view>
#include <vector>

#include <memory>

#include "engine/LumarText.h"
#include "engine/LumarWriter.h"
#include "formats/XmlEncoding.h"
#include "formats/XmlText.h"

namespace lumar {

// The attributes of the XML declaration.
class TXMLOptions : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    const std::string& Version() const { return FVersion; }
    void SetVersion(const std::string& v) { FVersion = v; }
    // Left out of the declaration when empty; the document is then UTF-8.
    // Otherwise the document is written in this encoding (any name the
    // system's iconv knows).
    const std::string& Encoding() const { return FEncoding; }
    void SetEncoding(const std::string& v) { FEncoding = v; }
    bool StandAlone() const { return FStandAlone; }
    void SetStandAlone(bool v) { FStandAlone = v; }

    void Assign(const TPersistent& source) override;

private:
    std::string FVersion = "1.0";
    std::string FEncoding;
    bool FStandAlone = true;
};

// The text writer with tag helpers. Text is given in UTF-8 and written in
// the document's encoding (SetEncoding).
class TLXMLWriter : public TLumarWriter {
public:
    using TLumarWriter::TLumarWriter;

    // Selects the encoding of everything written from now on; fails with
    // EConvertError for one the system does not know.
    void SetEncoding(const std::string& encoding) { FEncoder = std::make_unique<TXmlEncoder>(encoding); }
    // Whether a character can stand as itself in the document.
    bool CanEncode(char32_t c) const { return !FEncoder || FEncoder->CanEncode(c); }
    // One line of text followed by CR LF.
    void Line(std::string_view text);

    // "<Tag>" or "<Tag Attrs>".
    void StartTag(std::string_view tag, std::string_view attrs);
    void EndTag(std::string_view tag);
    // "<Tag Attrs/>"; the blank stands even when Attrs is empty.
    void StartEndTag(std::string_view tag, std::string_view attrs);
    void StartTagLn(std::string_view tag, std::string_view attrs);
    void EndTagLn(std::string_view tag);
    void StartEndTagLn(std::string_view tag, std::string_view attrs);

private:
    // Writes FLine in the document's encoding.
    void Put();

    std::unique_ptr<TXmlEncoder> FEncoder;
    std::string FLine;      // reused for every element
    std::string FEncoded;   // FLine in the document's encoding
};

class TLumarXML : public TLumarText {
    LUMAR_CLASS_INFO()
public:
    explicit TLumarXML(TComponent* owner = nullptr) : TLumarText(owner) {}

    TXMLOptions& Options() { return FOptions; }
    const TXMLOptions& Options() const { return FOptions; }
    void SetOptions(const TXMLOptions& v) { FOptions.Assign(v); }

    // The four attributes of a FIELD element.
    std::string GetColCaption(int index) override;
    TSpecialCharacters GetSpecialCharacters() const override;
    // Attribute-value text; fails with a clear message for a control
    // character that XML cannot carry.
    std::string NormalString(const std::string& s) override;
    void AppendNormalString(std::string_view s, std::string& out) override;

    // The attribute names of the current (or last) run, one per column.
    const std::vector<std::string>& AttributeNames() const { return FAttributeNames; }

protected:
    const std::type_info& AppendingClass() const override { return typeid(TLumarXML); }
    // The attributes of a ROW element, one per column.
    void AppendDataRow(bool needFormat, std::string& row) override;
    TLumarWriterClass GetWriterClass() const override { return &CreateWriterOf<TLXMLWriter>; }
    void BeginExport() override;
    void BeforeExport() override;
    void AfterExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;

private:
    TLXMLWriter& Writer() const { return static_cast<TLXMLWriter&>(GetWriter()); }
    const std::string& AttributeName(int index);
    void AppendEscaped(std::string& out, std::string_view s);

    TXMLOptions FOptions;
    std::vector<std::string> FAttributeNames;
    int FColumnInProgress = -1;   // names the column in error messages
    std::string FCell;            // a value that is escaped here
};

}  // namespace lumar
