#pragma once
// The parts of a cell format besides its font: border lines, fill and
// alignment. Each is a persistent option object that copies with Assign
// and compares with IsEqual.

#include "platform/rtl/Classes.h"
#include "xls/XLSFormatTypes.h"

namespace lumar {

class TxlsBorder : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TxlsBorder() = default;

    TxlsBorderStyle Style() const { return FStyle; }
    void SetStyle(TxlsBorderStyle v) { FStyle = v; }
    TxlsColor Color() const { return FColor; }
    void SetColor(TxlsColor v) { FColor = v; }
    bool HasLine() const { return FStyle != bstNone; }

    void SetDefault() { FStyle = bstNone; FColor = clrBlack; }
    void Assign(const TPersistent& source) override;
    bool IsEqual(const TxlsBorder* other) const {
        return other && FStyle == other->FStyle && FColor == other->FColor;
    }

private:
    TxlsBorderStyle FStyle = bstNone;
    TxlsColor FColor = clrBlack;
};

// Six border lines: the four sides, DiagDown (top left to bottom right) and
// DiagUp (bottom left to top right).
class TxlsBorders : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TxlsBorders() = default;

    TxlsBorder& Left() { return FLeft; }
    TxlsBorder& Right() { return FRight; }
    TxlsBorder& Top() { return FTop; }
    TxlsBorder& Bottom() { return FBottom; }
    TxlsBorder& DiagDown() { return FDiagDown; }
    TxlsBorder& DiagUp() { return FDiagUp; }
    const TxlsBorder& Left() const { return FLeft; }
    const TxlsBorder& Right() const { return FRight; }
    const TxlsBorder& Top() const { return FTop; }
    const TxlsBorder& Bottom() const { return FBottom; }
    const TxlsBorder& DiagDown() const { return FDiagDown; }
    const TxlsBorder& DiagUp() const { return FDiagUp; }
    void SetLeft(const TxlsBorder& v) { FLeft.Assign(v); }
    void SetRight(const TxlsBorder& v) { FRight.Assign(v); }
    void SetTop(const TxlsBorder& v) { FTop.Assign(v); }
    void SetBottom(const TxlsBorder& v) { FBottom.Assign(v); }
    void SetDiagDown(const TxlsBorder& v) { FDiagDown.Assign(v); }
    void SetDiagUp(const TxlsBorder& v) { FDiagUp.Assign(v); }

    void SetDefault();
    void Assign(const TPersistent& source) override;
    bool IsEqual(const TxlsBorders* other) const;
    // True when no line has a style; colours do not count.
    bool AllNone() const;

private:
    TxlsBorder FLeft, FRight, FTop, FBottom, FDiagDown, FDiagUp;
};

// Background is the colour of a solid fill and of the pattern's marks,
// Foreground the pattern's second colour.
class TxlsFill : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TxlsFill() = default;

    TxlsColor Background() const { return FBackground; }
    void SetBackground(TxlsColor v) { FBackground = v; }
    TxlsPattern Pattern() const { return FPattern; }
    void SetPattern(TxlsPattern v) { FPattern = v; }
    TxlsColor Foreground() const { return FForeground; }
    void SetForeground(TxlsColor v) { FForeground = v; }

    void SetDefault() { FBackground = clrWhite; FPattern = ptNone; FForeground = clrBlack; }
    void Assign(const TPersistent& source) override;
    bool IsEqual(const TxlsFill* other) const {
        return other && FBackground == other->FBackground && FPattern == other->FPattern &&
               FForeground == other->FForeground;
    }

private:
    TxlsColor FBackground = clrWhite;
    TxlsPattern FPattern = ptNone;
    TxlsColor FForeground = clrBlack;
};

class TxlsAlignment : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    TxlsAlignment() = default;

    TxlsHorizontalAlignment Horizontal() const { return FHorizontal; }
    void SetHorizontal(TxlsHorizontalAlignment v) { FHorizontal = v; }
    TxlsVerticalAlignment Vertical() const { return FVertical; }
    void SetVertical(TxlsVerticalAlignment v) { FVertical = v; }

    void SetDefault() { FHorizontal = halGeneral; FVertical = valBottom; }
    void Assign(const TPersistent& source) override;
    bool IsEqual(const TxlsAlignment* other) const {
        return other && FHorizontal == other->FHorizontal && FVertical == other->FVertical;
    }

private:
    TxlsHorizontalAlignment FHorizontal = halGeneral;
    TxlsVerticalAlignment FVertical = valBottom;
};

}  // namespace lumar
