// The context menu of a component widget in Qt Designer.

#include "design/qtdesigner/LumarTaskMenu.h"

#include <QAction>
#include <QMenu>

#include "ui/Questions.h"
#include "ui/QtText.h"

namespace lumar {

// Builds a component widget's context-menu actions from two sources: the verbs of its component
// editor, then the published properties whose editors offer a dialog or a list of values. The
// actions are made once, here, and handed out by taskActions, while the values of a submenu are
// read each time it opens. The editors all report to the one FDesigner, which must therefore exist
// before FEditor is made. Whatever an action triggers runs inside HandleErrors.
TLumarTaskMenu::TLumarTaskMenu(TLumarComponentWidget* widget, QDesignerFormEditorInterface* core, QObject* parent)
    : QObject(parent), FWidget(widget), FDesigner(std::make_unique<TQtDesigner>(core, widget)),
      FEditor(LumarRegistry().GetComponentEditor(widget->Component(), *FDesigner)) {
    for (int i = 0; i < FEditor->GetVerbCount(); ++i) {
        auto* action = new QAction(AnsiToQString(FEditor->GetVerb(i)), this);
        connect(action, &QAction::triggered, this, [this, i] { HandleErrors([&] { FEditor->ExecuteVerb(i); }); });
        FActions << action;
    }
    // Qt Designer runs the preferred action on a double-click. The
    // designer's own double-click (open the default event handler) has no
    // counterpart there: without an edit verb Qt Designer does its own.
    const int editVerb = FEditor->EditVerb();
    // Verb i is FActions[i] because the verbs were added first. This runs before the property
    // actions are appended, so the range test counts verbs only: with two verbs, an edit verb of 2
    // selects nothing.
    if (editVerb >= 0 && editVerb < FActions.size()) FPreferred = FActions[editVerb];
    AddPropertyActions();
}

TLumarTaskMenu::~TLumarTaskMenu() = default;

void TLumarTaskMenu::AddPropertyActions() {
    bool separated = false;
    for (const TPublishedProperty& p : PublishedProperties(FWidget->Component())) {
        // Properties without a registered editor are left out here, since the editor is used below
        // without a null test.
        if (!LumarRegistry().FindPropertyEditor(*p.Instance, *p.Info)) continue;
        std::unique_ptr<TPropertyEditor> editor = LumarRegistry().GetPropertyEditor(*FDesigner, *p.Instance, *p.Info);
        const TPropertyAttributes attributes = editor->GetAttributes();
        if (!(attributes & (paDialog | paValueList))) continue;
        // The separator is added just before the first property action, so a menu with verbs only
        // has none at its end.
        if (!separated) {
            auto* separator = new QAction(this);
            separator->setSeparator(true);
            FActions << separator;
            separated = true;
        }
        const QString name = QString::fromStdString(p.Path);
        // The handlers run long after this loop, so they capture these pointers by value and not
        // p. What they point to must last as long as the actions do.
        TPersistent* instance = p.Instance;
        const TPropInfo* info = p.Info;
        if (attributes & paDialog) {
            auto* action = new QAction(name + QStringLiteral("..."), this);
            connect(action, &QAction::triggered, this, [this, instance, info] {
                HandleErrors([&] { LumarRegistry().GetPropertyEditor(*FDesigner, *instance, *info)->Edit(); });
            });
            FActions << action;
        }
        // Not an else: a property whose editor has both attributes gets a dialog action and a
        // submenu.
        if (attributes & paValueList) {
            // The values are read when the menu opens (the locale's pictures,
            // the dataset's fields).
            auto* menu = new QMenu(name);
            auto* action = new QAction(name, this);
            action->setMenu(menu);
            // QAction::setMenu does not take ownership, and this object is no widget that could be
            // the menu's parent, so the menu's deletion is tied to its end.
            connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
            connect(menu, &QMenu::aboutToShow, this, [this, menu, instance, info] {
                // Removes the choices of the previous opening, which would otherwise pile up.
                menu->clear();
                HandleErrors([&] {
                    std::unique_ptr<TPropertyEditor> e = LumarRegistry().GetPropertyEditor(*FDesigner, *instance, *info);
                    std::vector<std::string> values;
                    e->GetValues(values);
                    const std::string current = e->GetValue();
                    for (const std::string& v : values) {
                        QAction* choice = menu->addAction(AnsiToQString(v));
                        choice->setCheckable(true);
                        choice->setChecked(v == current);
                        // Captures v by value, because the list of values is gone once the menu
                        // has been filled. Choosing an entry makes a new editor and sets the text
                        // through it.
                        connect(choice, &QAction::triggered, this, [this, instance, info, v] {
                            HandleErrors(
                                [&] { LumarRegistry().GetPropertyEditor(*FDesigner, *instance, *info)->SetValue(v); });
                        });
                    }
                });
            });
            FActions << action;
        }
    }
}

QAction* TLumarTaskMenu::preferredEditAction() const { return FPreferred; }

QList<QAction*> TLumarTaskMenu::taskActions() const { return FActions; }

TLumarTaskMenuFactory::TLumarTaskMenuFactory(QDesignerFormEditorInterface* core, QExtensionManager* parent)
    : QExtensionFactory(parent), FCore(core) {}

QObject* TLumarTaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const {
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension)) return nullptr;
    auto* widget = qobject_cast<TLumarComponentWidget*>(object);
    return widget ? new TLumarTaskMenu(widget, FCore, parent) : nullptr;
}

}  // namespace lumar
