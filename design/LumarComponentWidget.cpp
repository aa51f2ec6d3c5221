// Components on Qt forms.

#include "design/LumarComponentWidget.h"

#include <QDynamicPropertyChangeEvent>
#include <QPainter>
#include <QVariant>

#include "design/LumarReg.h"
#include "engine/Lumar.h"
#include "dialog/LumarDialog.h"
#include "ui/Questions.h"
#include "ui/QtText.h"

namespace lumar {

namespace {

// Puts non-visual components on Qt forms by giving each one a widget that owns it. The constructor
// finds the class in the registry and creates the component; after that a new objectName reaches
// it through a signal, and dynamic properties reach it through event(), which turns the value into
// text and sets it by name. The flag below is shared by all these widgets and decides visibility
// in the constructor, so SetDesignTime has to be called before a form is built.
bool GDesignTime = false;

// Goes depth first: with prefix "Formats." the property DateFormat is stored as
// "Formats.DateFormat". Each entry points at the object that holds the property, which for a
// nested one is not the root, and owns nothing. A sub-object that is null is left out with all
// below it.
void AddPublished(TPersistent& obj, const std::string& prefix, std::vector<TPublishedProperty>& out) {
    for (const TPropInfo& p : obj.ClassInfo().Properties()) {
        if (p.Kind == TPropKind::Object) {
            if (TPersistent* sub = p.Object(obj)) AddPublished(*sub, prefix + p.Name + ".", out);
            continue;
        }
        if (!p.Get || !p.Set) continue;
        out.push_back({prefix + p.Name, &obj, &p});
    }
}

}  // namespace

std::string PropertyText(const QVariant& value) {
    // QVariant's own text for a Boolean is lower-case "true", so Booleans are converted
    // separately.
    if (value.typeId() == QMetaType::Bool) return BoolToText(value.toBool());
    if (value.typeId() == QMetaType::QByteArray) return QStringToAnsi(QString::fromUtf8(value.toByteArray()));
    return QStringToAnsi(value.toString());
}

std::vector<TPublishedProperty> PublishedProperties(TPersistent& root) {
    std::vector<TPublishedProperty> out;
    // The filter below compares the whole path, so only the root's own Name goes; a nested
    // "Font.Name" would stay.
    AddPublished(root, "", out);
    // A component on a form goes by the widget's objectName.
    std::erase_if(out, [](const TPublishedProperty& p) { return p.Path == "Name"; });
    return out;
}

TLumarComponentWidget::TLumarComponentWidget(const char* className, QWidget* parent)
    : QWidget(parent), FClass(LumarRegistry().FindClass(className)) {
    if (!FClass) throw Exception(std::string("No palette class ") + className);
    // The component is created without an owner, because FComponent alone deletes it.
    FComponent = FClass->Create(nullptr);
    setToolTip(QString::fromLatin1(className));
    resize(sizeHint());
    // The component goes by the widget's name (editor captions show it).
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString& name) { FComponent->SetName(QStringToAnsi(name)); });
    // A program's form shows no trace of its non-visual components.
    if (!GDesignTime) setVisible(false);
}

TLumarComponentWidget::~TLumarComponentWidget() = default;

// qobject_cast gives nullptr for a null pointer too, so callers need not test first.
TComponent* TLumarComponentWidget::ComponentOf(QObject* object) {
    auto* w = qobject_cast<TLumarComponentWidget*>(object);
    return w ? w->FComponent.get() : nullptr;
}

void TLumarComponentWidget::SetDesignTime(bool on) { GDesignTime = on; }
bool TLumarComponentWidget::DesignTime() { return GDesignTime; }

// The flag is set as the last step inside the handler, so an exception on the way leaves it false.
// Inside this namespace TLumarDialog is the component, not the global widget class of that name.
bool TLumarComponentWidget::execute() {
    bool ok = false;
    HandleErrors([&] {
        if (auto* e = dynamic_cast<TLumar*>(FComponent.get()))
            e->Execute();
        else if (auto* d = dynamic_cast<TLumarDialog*>(FComponent.get()))
            d->Execute();
        ok = true;
    });
    return ok;
}

// Properties of a loaded form arrive as dynamic properties. One the
// component does not publish, or a value it refuses, leaves the component
// as it was: a form from another version must still load.
bool TLumarComponentWidget::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        // Qt sends the event after storing the value, so this reads the new one. Removing a
        // property sends it too, with an invalid value, and the component then keeps what it had.
        const QVariant value = property(name.constData());
        // Qt's own bookkeeping ("_q_...") is none of the component's business.
        if (value.isValid() && !name.startsWith("_q_")) {
            try {
                SetPropText(*FComponent, name.toStdString(), PropertyText(value));
            } catch (const std::exception& error) {
                qWarning("%s: property %s not set: %s", FClass->Class->Name().c_str(), name.constData(),
                         ErrorText(error).c_str());
            }
        }
    }
    return QWidget::event(e);
}

void TLumarComponentWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A one-pixel outline is drawn one pixel past the rectangle's right and bottom edges; without
    // the reduction a 28-pixel widget would lose those two sides.
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(frame, palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(frame);
    const QImage& image = FClass->Image;
    // Centres the icon: 24 pixels in a width of 28 start at 2. A larger image gets a negative
    // start and is cut on both sides.
    p.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
}

// The leading :: picks the widget classes over the components of the same name in this namespace.
// Names are compared with case, and a new palette class needs its own line here.
TLumarComponentWidget* CreateComponentWidget(const std::string& className, QWidget* parent) {
    if (className == "TLumarDialog") return new ::TLumarDialog(parent);
    if (className == "TLumarXLS") return new ::TLumarXLS(parent);
    if (className == "TLumarRTF") return new ::TLumarRTF(parent);
    if (className == "TLumarHTML") return new ::TLumarHTML(parent);
    if (className == "TLumarXML") return new ::TLumarXML(parent);
    if (className == "TLumarDBF") return new ::TLumarDBF(parent);
    if (className == "TLumarASCII") return new ::TLumarASCII(parent);
    if (className == "TLumarSQL") return new ::TLumarSQL(parent);
    if (className == "TLumarLaTeX") return new ::TLumarLaTeX(parent);
    if (className == "TLumarClipboard") return new ::TLumarClipboard(parent);
    return nullptr;
}

}  // namespace lumar
