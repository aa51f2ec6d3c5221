#pragma once
// A component of the suite on a Qt form.
//
// Qt Designer and QUiLoader place widgets on forms, and our components are
// not widgets, so each component class has a widget class of the same name
// (TLumarXLS, ... in the global namespace, as a .ui file names them) that
// owns one component. At design time it shows as a small icon placeholder;
// at run time it stays hidden. Published properties travel as Qt dynamic
// properties: a loaded form's properties reach the component through
// event(DynamicPropertyChange); nothing runs an export on its own.

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Properties.h"

namespace lumar {

struct TPaletteClass;

// One published property of a component or of one of its sub-objects,
// under its dotted path ("Formats.DateFormat").
struct TPublishedProperty {
    std::string Path;
    TPersistent* Instance;
    const TPropInfo* Info;
};

// Every published property of `root` that a text can hold, sub-objects
// flattened, in declared order; not the component's Name, which on a form
// is the widget's objectName.
std::vector<TPublishedProperty> PublishedProperties(TPersistent& root);

// A property value from Qt as the registry's text: Booleans as False/True,
// byte strings as UTF-8.
std::string PropertyText(const QVariant& value);

class TLumarComponentWidget : public QWidget {
    Q_OBJECT
public:
    TLumarComponentWidget(const char* className, QWidget* parent);
    ~TLumarComponentWidget() override;

    TComponent& Component() const { return *FComponent; }
    // The widget's component; nullptr for any other object.
    static TComponent* ComponentOf(QObject* object);

    // Runs the component's Execute (a dialog component runs its window).
    // Errors are shown, not thrown: this is called from the host's code
    // through Qt. True when it ran without an error.
    Q_INVOKABLE bool execute();

    // Shown on the form (Qt Designer) or hidden (a program's form).
    static void SetDesignTime(bool on);
    static bool DesignTime();

    QSize sizeHint() const override { return {28, 28}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<TComponent> FComponent;
    const TPaletteClass* FClass;
};

}  // namespace lumar

// The widget classes, one per palette class, named as the .ui file names them.
class TLumarDialog : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarDialog(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarDialog", parent) {}
};
class TLumarXLS : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarXLS(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarXLS", parent) {}
};
class TLumarRTF : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarRTF(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarRTF", parent) {}
};
class TLumarHTML : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarHTML(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarHTML", parent) {}
};
class TLumarXML : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarXML(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarXML", parent) {}
};
class TLumarDBF : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarDBF(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarDBF", parent) {}
};
class TLumarASCII : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarASCII(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarASCII", parent) {}
};
class TLumarSQL : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarSQL(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarSQL", parent) {}
};
class TLumarLaTeX : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarLaTeX(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarLaTeX", parent) {}
};
class TLumarClipboard : public lumar::TLumarComponentWidget {
    Q_OBJECT
public:
    explicit TLumarClipboard(QWidget* parent = nullptr) : TLumarComponentWidget("TLumarClipboard", parent) {}
};

namespace lumar {
// A new widget of a palette class; nullptr for a name that is none.
TLumarComponentWidget* CreateComponentWidget(const std::string& className, QWidget* parent);
}  // namespace lumar
