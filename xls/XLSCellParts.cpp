/*
 * Copies and compares the border, fill and alignment parts of a cell format. Each Assign tests the
 * source's runtime type, copies the fields of a matching object and hands any other source to
 * TPersistent. The set of borders delegates to its six lines, so a field added to TxlsBorder needs
 * handling only there.
 */
#include "xls/XLSCellParts.h"

namespace lumar {

void TxlsBorder::Assign(const TPersistent& source) {
    if (auto* b = dynamic_cast<const TxlsBorder*>(&source)) {
        FStyle = b->FStyle;
        FColor = b->FColor;
        return;
    }
    TPersistent::Assign(source);
}

void TxlsBorders::SetDefault() {
    // Goes through pointers so that the members themselves are reset, not copies.
    for (TxlsBorder* b : {&FLeft, &FRight, &FTop, &FBottom, &FDiagDown, &FDiagUp}) b->SetDefault();
}

void TxlsBorders::Assign(const TPersistent& source) {
    if (auto* b = dynamic_cast<const TxlsBorders*>(&source)) {
        FLeft.Assign(b->FLeft);
        FRight.Assign(b->FRight);
        FTop.Assign(b->FTop);
        FBottom.Assign(b->FBottom);
        FDiagDown.Assign(b->FDiagDown);
        FDiagUp.Assign(b->FDiagUp);
        return;
    }
    TPersistent::Assign(source);
}

// A null `other` compares unequal. Colours count even on lines without a style, so two sets for
// which AllNone holds can still differ.
bool TxlsBorders::IsEqual(const TxlsBorders* other) const {
    return other && FLeft.IsEqual(&other->FLeft) && FRight.IsEqual(&other->FRight) && FTop.IsEqual(&other->FTop) &&
           FBottom.IsEqual(&other->FBottom) && FDiagDown.IsEqual(&other->FDiagDown) &&
           FDiagUp.IsEqual(&other->FDiagUp);
}

bool TxlsBorders::AllNone() const {
    return !FLeft.HasLine() && !FRight.HasLine() && !FTop.HasLine() && !FBottom.HasLine() && !FDiagDown.HasLine() &&
           !FDiagUp.HasLine();
}

void TxlsFill::Assign(const TPersistent& source) {
    if (auto* f = dynamic_cast<const TxlsFill*>(&source)) {
        FBackground = f->FBackground;
        FPattern = f->FPattern;
        FForeground = f->FForeground;
        return;
    }
    TPersistent::Assign(source);
}

void TxlsAlignment::Assign(const TPersistent& source) {
    if (auto* a = dynamic_cast<const TxlsAlignment*>(&source)) {
        FHorizontal = a->FHorizontal;
        FVertical = a->FVertical;
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace lumar
