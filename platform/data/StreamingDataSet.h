#pragma once
// A dataset that reads its records in one direction from a source it can
// start again (a query, a file). Going back to a bookmark starts over and
// passes over the records before it without converting them, so memory
// does not grow with the number of records.

#include <cstdint>

#include "platform/data/DataSet.h"

namespace lumar {

class TStreamingDataSet : public TDataSet {
public:
    explicit TStreamingDataSet(TComponent* owner = nullptr) : TDataSet(owner) {}

protected:
    // Starts the source again, before its first record.
    virtual void Rewind() = 0;
    // Moves to the next raw record; false past the last one.
    virtual bool Advance() = 0;
    // Converts the current raw record into the fields' values.
    virtual void LoadRow() = 0;

    bool InternalFirst() override {
        Rewind();
        return InternalNext();
    }
    bool InternalNext() override {
        if (!Advance()) return false;
        LoadRow();
        return true;
    }
    bool InternalGotoRecord(int64_t recNo) override {
        Rewind();
        for (int64_t i = 0; i < recNo; ++i)
            if (!Advance()) return false;
        return InternalNext();
    }
};

}  // namespace lumar
