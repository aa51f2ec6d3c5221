/*
 * Converts text both ways by way of UTF-8, which the code page routines and QString have in
 * common. The line functions build on the single-string ones, so losses are counted over the whole
 * text before it is split.
 */
#include "ui/QtText.h"

#include <QList>

#include "platform/rtl/CodePage.h"

namespace lumar {

QString AnsiToQString(std::string_view ansi) {
    const std::string utf8 = AnsiToUtf8(ansi);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string QStringToAnsi(const QString& text, int* lost) {
    const QByteArray utf8 = text.toUtf8();
    std::string ansi = Utf8ToAnsi(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (lost) {
        // Read the result back and compare character by character: whatever
        // does not come back was replaced.
        const QList<uint> before = text.toUcs4();
        // Code points are compared, not UTF-16 units, so a character stored as a surrogate pair
        // counts once. A '?' that was in the text already comes back equal and is not counted.
        const QList<uint> after = AnsiToQString(ansi).toUcs4();
        int count = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            if (i >= after.size() || before[i] != after[i]) ++count;
        *lost = count;
    }
    return ansi;
}

QString AnsiLinesToQString(const TStringList& lines) {
    QStringList texts;
    for (const std::string& line : lines) texts << AnsiToQString(line);
    return texts.join(u'\n');
}

TStringList QStringToAnsiLines(const QString& text, int* lost) {
    TStringList lines;
    lines.SetText(QStringToAnsi(text, lost));
    return lines;
}

}  // namespace lumar
