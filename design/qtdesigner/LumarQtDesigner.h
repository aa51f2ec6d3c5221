#pragma once
// The designer that the editors report to inside Qt Designer.

#include <QPointer>

#include "design/LumarReg.h"

class QDesignerFormEditorInterface;

namespace lumar {

// The designer as the editors of one widget see it: a change marks the
// widget's form as modified and refreshes Qt Designer's property editor.
class TQtDesigner : public TDesigner {
public:
    TQtDesigner(QDesignerFormEditorInterface* core, QWidget* widget) : FCore(core), FWidget(widget) {}
    void Modified() override;

private:
    QDesignerFormEditorInterface* FCore;
    QPointer<QWidget> FWidget;
};

}  // namespace lumar
