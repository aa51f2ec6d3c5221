#pragma once
// Keeping typed text within the active code page.
//
// Library text is 8-bit in the active code page (ui/QtText.h); a character
// the code page lacks could only be stored as '?'. An edit with this
// validator refuses such a character as it is typed or pasted and says
// why in a tool tip under the edit, so what the edit shows is exactly
// what the dialog stores. Under UTF-8 (code page 65001) every character
// passes.

#include <QString>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace lumar {

class TCodePageValidator : public QValidator {
public:
    explicit TCodePageValidator(QLineEdit* edit);
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* FEdit;
};

// Installs the validator on `edit`.
void KeepToCodePage(QLineEdit* edit);

// The first character of `text` that the active code page lacks, or an
// empty string when every character fits.
QString FirstLostCharacter(const QString& text);
// The message saying that `character` cannot be stored (LEM_CharacterNotInCodePage).
QString LostCharacterMessage(const QString& character);

}  // namespace lumar
