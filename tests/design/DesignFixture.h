#pragma once
// The design-time tests' fixture: a registry filled by the plug-in's
// Register, a designer that counts what it is told, and a small dataset
// (Id, Name, City, Age, Zip).

#include <memory>
#include <string>
#include <vector>

#include "../ui/support/QuestionScript.h"
#include "design/DesignIntf.h"
#include "design/LumarReg.h"
#include "platform/data/MemDataSet.h"
#include "platform/rtl/Locale.h"

namespace lumar::test {

class TCountingDesigner : public TDesigner {
public:
    void Modified() override { ++ModifiedCount; }
    void EditDefaultEvent(TComponent& component) override { DefaultEvents.push_back(component.Name()); }
    int ModifiedCount = 0;
    std::vector<std::string> DefaultEvents;
};

inline std::unique_ptr<TMemDataSet> MakePeople(bool open = true) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddFieldDef("Id", ftInteger);
    ds->AddFieldDef("Name", ftString, 20);
    ds->AddFieldDef("City", ftString, 20);
    ds->AddFieldDef("Age", ftInteger);
    ds->AddFieldDef("Zip", ftString, 10);
    ds->AppendRecord({1, "Ann", "Oslo", 34, "0150"});
    if (open) ds->Open();
    return ds;
}

class TDesignTest : public TUiTest {
protected:
    TDesignTest() : FLocale(TFormatSettings::UsEnglish()) { Register(Registry); }

    // The editor the registry gives for a property of `instance`.
    std::unique_ptr<TPropertyEditor> EditorOf(TPersistent& instance, const std::string& property) {
        const TPropInfo* p = instance.ClassInfo().Find(property);
        EXPECT_NE(p, nullptr) << property;
        return p ? Registry.GetPropertyEditor(Designer, instance, *p) : nullptr;
    }

    TDesignRegistry Registry;
    TCountingDesigner Designer;

private:
    TFormatSettingsGuard FLocale;
};

}  // namespace lumar::test
