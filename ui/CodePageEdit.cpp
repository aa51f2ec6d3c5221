/*
 * Text is first converted to the code page as a whole, and only when that reports a loss is it
 * searched character by character for the one to name in the tool tip.
 */
#include "ui/CodePageEdit.h"

#include <QLineEdit>
#include <QToolTip>

#include "engine/LumarConsts.h"
#include "platform/rtl/CodePage.h"
#include "ui/QtText.h"

namespace lumar {

TCodePageValidator::TCodePageValidator(QLineEdit* edit) : QValidator(edit), FEdit(edit) {}

QValidator::State TCodePageValidator::validate(QString& input, int&) const {
    const QString lost = FirstLostCharacter(input);
    if (lost.isEmpty()) return Acceptable;
    if (FEdit->isVisible())
        QToolTip::showText(FEdit->mapToGlobal(QPoint(0, FEdit->height())), LostCharacterMessage(lost), FEdit);
    // Invalid, unlike Intermediate, makes QLineEdit undo the user's change and keep the text it
    // had.
    return Invalid;
}

void KeepToCodePage(QLineEdit* edit) { edit->setValidator(new TCodePageValidator(edit)); }

QString FirstLostCharacter(const QString& text) {
    int lost = 0;
    QStringToAnsi(text, &lost);
    if (lost == 0) return {};
    // Character by character (a surrogate pair stays whole).
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate at the very end has no partner, so it is tested alone with n = 1.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        QStringToAnsi(c, &lost);
        if (lost) return c;
        i += n;
    }
    // Reached only when the whole text loses something but no single character does.
    return {};
}

QString LostCharacterMessage(const QString& character) {
    // The message is in the code page itself; the character is not.
    return AnsiToQString(LEM_CharacterNotInCodePage).arg(character).arg(ActiveCodePage());
}

}  // namespace lumar
