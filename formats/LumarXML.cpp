/*
 * Writes a data source as an XML packet: the declaration, a METADATA block describing the columns,
 * then ROWDATA with one ROW element per row. BeginExport selects the encoding before the first
 * byte goes out and maps the column names; captions and rows both fetch those names through
 * AttributeName. Finished attribute text goes to TLXMLWriter, which builds each tag in FLine and
 * converts it in Put. The tag helpers escape nothing, so whatever reaches them must already be
 * escaped UTF-8. FColumnInProgress is set while a caption or cell is being built, so that an
 * escaping error can name its column.
 */
#include "formats/LumarXML.h"

#include "engine/LumarConvert.h"
#include "formats/FormatMessages.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MessageText.h"
#include "platform/rtl/Properties.h"
#include "platform/rtl/SysUtils.h"

namespace lumar {

// ------------------------------------------------------------ TXMLOptions

const TClassInfo& TXMLOptions::StaticClassInfo() {
    static const TClassInfo info("TXMLOptions", &TPersistent::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TXMLOptions> b(c);
        // The defaults given here repeat the field initialisers in the header, so a change to one
        // needs the same change to the other.
        b.String("Version", &TXMLOptions::Version, &TXMLOptions::SetVersion, std::string("1.0"));
        b.String("Encoding", &TXMLOptions::Encoding, &TXMLOptions::SetEncoding);
        b.Bool("StandAlone", &TXMLOptions::StandAlone, &TXMLOptions::SetStandAlone, true);
    });
    return info;
}

void TXMLOptions::Assign(const TPersistent& source) {
    auto* o = dynamic_cast<const TXMLOptions*>(&source);
    // A source of another class is left to the base class, and none of the three fields is
    // touched.
    if (!o) {
        TPersistent::Assign(source);
        return;
    }
    FVersion = o->FVersion;
    FEncoding = o->FEncoding;
    FStandAlone = o->FStandAlone;
}

// ------------------------------------------------------------ TLXMLWriter

void TLXMLWriter::Put() {
    // Before SetEncoding there is no encoder; in that case, and for UTF-8, the line goes out as
    // built, with no copy into FEncoded.
    if (!FEncoder || FEncoder->IsUtf8()) {
        Write(FLine);
        return;
    }
    FEncoded.clear();
    // The encoder carries its conversion state from call to call, so text must pass through it in
    // document order.
    FEncoder->Append(FLine, FEncoded);
    Write(FEncoded);
}

void TLXMLWriter::Line(std::string_view text) {
    FLine.assign(text).append("\r\n");
    Put();
}

void TLXMLWriter::StartTag(std::string_view tag, std::string_view attrs) {
    FLine.assign("<").append(tag);
    // Without attributes the blank is dropped too, so an empty attrs gives "<ROWDATA>".
    if (!attrs.empty()) FLine.append(" ").append(attrs);
    FLine += '>';
    Put();
}

void TLXMLWriter::EndTag(std::string_view tag) {
    FLine.assign("</").append(tag).append(">");
    Put();
}

void TLXMLWriter::StartEndTag(std::string_view tag, std::string_view attrs) {
    FLine.assign("<").append(tag).append(" ").append(attrs).append("/>");
    Put();
}

void TLXMLWriter::StartTagLn(std::string_view tag, std::string_view attrs) {
    FLine.assign("<").append(tag);
    if (!attrs.empty()) FLine.append(" ").append(attrs);
    FLine += ">\r\n";
    Put();
}

void TLXMLWriter::EndTagLn(std::string_view tag) {
    FLine.assign("</").append(tag).append(">\r\n");
    Put();
}

void TLXMLWriter::StartEndTagLn(std::string_view tag, std::string_view attrs) {
    // One write per element: rows are the hot path.
    FLine.assign("<").append(tag).append(" ").append(attrs).append("/>\r\n");
    Put();
}

// -------------------------------------------------------------- TLumarXML

const TClassInfo& TLumarXML::StaticClassInfo() {
    static const TClassInfo info("TLumarXML", &TLumarText::StaticClassInfo(), [](TClassInfo& c) {
        TPropertyBuilder<TLumarXML> b(c);
        b.Object("Options", "TXMLOptions", [](auto& x) -> auto& { return x.Options(); });
        PublishDeclared(c, "Captions");
        PublishDeclared(c, "Formats");
        PublishDeclared(c, "UserFormats");
    });
    return info;
}

// Lists only the characters that become named entities. AppendEscaped also acts on control
// characters and on bytes from 0x80 up, so this set is not the full list of what it changes.
TSpecialCharacters TLumarXML::GetSpecialCharacters() const {
    TSpecialCharacters set;
    for (unsigned char c : {'"', '&', '<', '>'}) set.set(c);
    return set;
}

// On failure out may already hold the part of s before the bad character, so a caller that catches
// the error must discard what was appended.
void TLumarXML::AppendEscaped(std::string& out, std::string_view s) {
    TXmlEscapeResult r = AppendXmlEscaped(out, s);
    if (r.Ok) return;
    // An index of -1 or one past the last column puts "?" in the message, so building the error
    // text never reads outside the column list.
    std::string column = FColumnInProgress >= 0 && FColumnInProgress < Columns().Count()
                             ? Columns()[FColumnInProgress].Name
                             : std::string("?");
    // BadChar is either a control character below 0x20 or one of U+FFFE and U+FFFF, so this one
    // comparison picks the right message.
    if (r.BadChar >= 0x20)
        throw EConvertError(Format(LEM_XMLNonCharacter, MessageValue(column).c_str(), static_cast<unsigned>(r.BadChar)));
    throw EConvertError(Format(LEM_XMLInvalidChar, MessageValue(column).c_str(), static_cast<int>(r.BadChar)));
}

std::string TLumarXML::NormalString(const std::string& s) {
    std::string out;
    AppendEscaped(out, s);
    return out;
}

void TLumarXML::AppendNormalString(std::string_view s, std::string& out) { AppendEscaped(out, s); }

void TLumarXML::BeginExport() {
    // An encoding the system cannot write fails the run before anything is
    // written.
    Writer().SetEncoding(FOptions.Encoding());
    TLumarText::BeginExport();
    // Column names become attribute names; mapped once per run so that the
    // METADATA block and every ROW agree.
    FAttributeNames.clear();
    // Asking for one name fills the whole list. This has to follow SetEncoding, since the mapping
    // asks the writer which characters it can encode, and it is skipped without columns because
    // at(0) would throw on an empty list.
    if (Columns().Count() > 0) AttributeName(0);

    // The piece carries its own trailing blank, so exactly one blank stands before standalone
    // whether or not an encoding is named.
    std::string encoding = FOptions.Encoding().empty() ? std::string() : "encoding=\"" + FOptions.Encoding() + "\" ";
    // The options are 8-bit text like the data.
    Writer().Line(AnsiToUtf8("<?xml version=\"" + FOptions.Version() + "\" " + encoding + "standalone=\"" +
                             (FOptions.StandAlone() ? "yes" : "no") + "\"?>"));
    Writer().Line("<DATAPACKET Version=\"2.0\">");
}

// The list is rebuilt only when its length differs from the column count. A column renamed while
// the count stays the same is picked up because BeginExport empties the list first. The returned
// reference lasts until the next rebuild.
const std::string& TLumarXML::AttributeName(int index) {
    // Outside a run (or after the columns changed) map the names anew.
    if (FAttributeNames.size() != static_cast<size_t>(Columns().Count())) {
        std::vector<std::string> names;
        for (int i = 0; i < Columns().Count(); ++i) names.push_back(Columns()[i].Name);
        // Without a writer there is no encoding to ask, so every character counts as encodable.
        auto canEncode = [this](char32_t c) { return !HasWriter() || Writer().CanEncode(c); };
        FAttributeNames = XmlAttributeNames(names, canEncode);
    }
    return FAttributeNames.at(static_cast<size_t>(index));
}

// Only the caption is escaped: the name from AttributeName holds nothing but XML name characters,
// while a caption is free text.
std::string TLumarXML::GetColCaption(int index) {
    const TLumarColumn& column = Columns()[index];
    FColumnInProgress = index;
    std::string attrs = "FieldName=\"" + AttributeName(index) + "\" DisplayLabel=\"";
    AppendEscaped(attrs, column.Caption);
    attrs += "\" FieldType=\"" + LumarColTypeAsString(column.ColType) + "\" FieldClass=\"TField\"";
    FColumnInProgress = -1;
    return attrs;
}

// FieldName in each FIELD equals the attribute that carries the column in a ROW, because both come
// from AttributeName; a reader matches values to columns by it.
void TLumarXML::WriteCaptionRow() {
    TLXMLWriter& w = Writer();
    w.StartTagLn("METADATA", "");
    w.StartTagLn("FIELDS", "");
    for (int i = 0; i < Columns().Count(); ++i) w.StartEndTagLn("FIELD", GetColCaption(i));
    w.EndTagLn("FIELDS");
    w.EndTagLn("METADATA");
}

// ROWDATA opens after the base class has run, and AfterExport closes it before calling the base
// class, so the two nest.
void TLumarXML::BeforeExport() {
    TLumarText::BeforeExport();
    Writer().StartTagLn("ROWDATA", "");
}

void TLumarXML::AppendDataRow(bool needFormat, std::string& row) {
    for (int i = 0; i < Columns().Count(); ++i) {
        // Set ahead of both branches, because AppendNormalString, when it is called for this cell,
        // ends in AppendEscaped, which reads the index for its error message.
        FColumnInProgress = i;
        // The blank goes between attributes only, as StartEndTagLn puts one before the first: two
        // columns give ID="1" NAME="x".
        if (i) row += ' ';
        row += AttributeName(i);
        row += "=\"";
        // The engine escapes formatted numbers, dates and strings; null
        // texts, booleans, unknown types and unformatted values are
        // escaped here, so that every value is escaped exactly once.
        TLumarColType type = Columns()[i].ColType;
        if (!needFormat || type == ectBoolean || type == ectUnknown || ColIsNull(i)) {
            FCell.clear();
            AppendCell(i, needFormat, FCell);
            AppendEscaped(row, FCell);
        } else {
            // Goes straight into the row; a second escape would turn "&amp;" into "&amp;amp;".
            AppendCell(i, needFormat, row);
        }
        row += '"';
    }
    FColumnInProgress = -1;
}

void TLumarXML::WriteDataRow() { Writer().StartEndTagLn("ROW", DataRow(true)); }

void TLumarXML::AfterExport() {
    Writer().EndTagLn("ROWDATA");
    Writer().Line("</DATAPACKET>");
    TLumarText::AfterExport();
}

}  // namespace lumar
