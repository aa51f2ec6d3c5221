#pragma once
// Datasets: a list of fields over a sequence of records with a cursor.
//
// Concrete datasets implement the Internal* operations; this class keeps the
// open state, the end and start flags, bookmarks and the control-disabling
// counter that the export engine relies on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Bookmark.h"
#include "platform/data/Field.h"
#include "platform/rtl/Classes.h"

namespace lumar {

class TDataSet : public TComponent {
    LUMAR_CLASS_INFO()
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    bool Active() const { return FActive; }
    void SetActive(bool active);
    // Opens the dataset and moves to its first record.
    void Open();
    void Close();

    // True for an open dataset without records (and for a closed one).
    bool IsEmpty() const { return !FActive || FEmpty; }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    // Changes whenever fields are made or dropped, and is never the same for
    // two datasets: a reader that keeps field pointers across records checks
    // it to know they still stand.
    uint64_t FieldsStamp() const { return FFieldsStamp; }
    TField* Fields(int index) const;
    TField* FindField(std::string_view name) const;
    // The field of that name; EDatabaseError "Field '<name>' not found".
    TField& FieldByName(std::string_view name) const;

    void First();
    void Next();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    // Number of the current record, 0-based.
    int64_t RecNo() const { return FRecNo; }

    TBookmark GetBookmark();
    void GotoBookmark(TBookmark bookmark);
    void FreeBookmark(TBookmark bookmark);

    // Attached controls stop following the cursor while the counter is above
    // zero; calls nest.
    void DisableControls() { ++FDisableCount; }
    void EnableControls() {
        if (FDisableCount > 0) --FDisableCount;
    }
    bool ControlsDisabled() const { return FDisableCount > 0; }

protected:
    // Builds the fields (AddField) and prepares reading.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Moves to the first record and loads its values into the fields;
    // false when there is none.
    virtual bool InternalFirst() = 0;
    // Moves to the next record and loads it; false past the last one (the
    // fields then keep the last record's values).
    virtual bool InternalNext() = 0;
    // Moves to record `recNo` (0-based) and loads it. The base walks from
    // the first record; random-access datasets do better.
    virtual bool InternalGotoRecord(int64_t recNo);

    TField& AddField(std::string name, TFieldType type, int size = 0);
    // A field whose name comes as UTF-8: converted to the active code page,
    // with the count of characters it lacked kept on the field.
    TField& AddFieldFromUtf8(std::string_view utf8Name, TFieldType type, int size = 0);
    void ClearFields();
    void CheckActive() const;

private:
    std::vector<std::unique_ptr<TField>> FFields;
    uint64_t FFieldsStamp = 0;
    void NewFieldsStamp();
    bool FActive = false;
    bool FEmpty = true;
    bool FEof = true;
    bool FBof = true;
    int64_t FRecNo = 0;
    int FDisableCount = 0;
};

}  // namespace lumar
