#pragma once
// TLumarXML: the rows of a source as an XML data packet: a METADATA block
// describing the columns and a ROWDATA block with one empty ROW element per
// row whose attributes carry the values.

#include <string>
#include <string_view>
#include <vector>

#include "engine/LumarText.h"
#include "engine/LumarWriter.h"
#include "formats/XmlText.h"

namespace lumar {

// The attributes of the XML declaration.
class TXMLOptions : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    const std::string& Version() const { return FVersion; }
    void SetVersion(const std::string& v) { FVersion = v; }
    // Left out of the declaration when empty; the document is then UTF-8.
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

// The text writer with tag helpers.
class TLXMLWriter : public TLumarWriter {
public:
    using TLumarWriter::TLumarWriter;

    // "<Tag>" or "<Tag Attrs>".
    void StartTag(std::string_view tag, std::string_view attrs);
    void EndTag(std::string_view tag);
    // "<Tag Attrs/>"; the blank stands even when Attrs is empty.
    void StartEndTag(std::string_view tag, std::string_view attrs);
    void StartTagLn(std::string_view tag, std::string_view attrs);
    void EndTagLn(std::string_view tag);
    void StartEndTagLn(std::string_view tag, std::string_view attrs);

private:
    std::string FLine;   // reused for every element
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
    // The attributes of a ROW element, one per column.
    std::string GetDataRow(bool needFormat) override;
    TSpecialCharacters GetSpecialCharacters() const override;
    // Attribute-value text; fails with a clear message for a control
    // character that XML cannot carry.
    std::string NormalString(const std::string& s) override;

    // The attribute names of the current (or last) run, one per column.
    const std::vector<std::string>& AttributeNames() const { return FAttributeNames; }

protected:
    TLumarWriterClass GetWriterClass() const override { return &CreateWriterOf<TLXMLWriter>; }
    void BeginExport() override;
    void BeforeExport() override;
    void AfterExport() override;
    void WriteCaptionRow() override;
    void WriteDataRow() override;

private:
    TLXMLWriter& Writer() const { return static_cast<TLXMLWriter&>(GetWriter()); }
    TXmlCharset Charset() const;
    const std::string& AttributeName(int index);
    void AppendEscaped(std::string& out, std::string_view s);

    TXMLOptions FOptions;
    std::vector<std::string> FAttributeNames;
    int FColumnInProgress = -1;   // names the column in error messages
    std::string FRow;
};

}  // namespace lumar
