#pragma once
// A cell format (font, borders, fill, alignment, wrap), the per-field format
// that adds a field name, a width and an aggregate, and the two collections
// the export component keeps them in: strip styles (TxlsFormats) and field
// formats (TxlsFieldFormats).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "xls/XLSCellParts.h"
#include "xls/XLSFont.h"

namespace lumar {

class TIniFile;
class TLumarSpreadsheet;
class TxlsCollectionBase;
class TxlsXFormat;

class TxlsFormat : public TPersistent {
    LUMAR_CLASS_INFO()
public:
    // A format created with a collection is one of its items; without one it
    // stands alone (option formats, temporary formats of a run).
    explicit TxlsFormat(TxlsCollectionBase* collection = nullptr) : FCollection(collection) {}
    TxlsFormat(const TxlsFormat&) = delete;
    TxlsFormat& operator=(const TxlsFormat&) = delete;

    TxlsFont& Font() { return FFont; }
    const TxlsFont& Font() const { return FFont; }
    TxlsBorders& Borders() { return FBorders; }
    const TxlsBorders& Borders() const { return FBorders; }
    TxlsFill& Fill() { return FFill; }
    const TxlsFill& Fill() const { return FFill; }
    TxlsAlignment& Alignment() { return FAlignment; }
    const TxlsAlignment& Alignment() const { return FAlignment; }
    bool Wrap() const { return FWrap; }
    void SetWrap(bool v) { FWrap = v; }
    void SetFont(const TxlsFont& v) { FFont.Assign(v); }
    void SetBorders(const TxlsBorders& v) { FBorders.Assign(v); }
    void SetFill(const TxlsFill& v) { FFill.Assign(v); }
    void SetAlignment(const TxlsAlignment& v) { FAlignment.Assign(v); }

    TxlsCollectionBase* Collection() const { return FCollection; }
    // Position in the collection, -1 for a free-standing format.
    int Index() const;

    // Copies font, borders, fill, alignment and wrap from any TxlsFormat.
    void Assign(const TPersistent& source) override;
    // "Col_<i>" or "Row_<i>" for the component's strip styles, otherwise the
    // class name.
    virtual std::string GetDisplayName() const;
    virtual void SetDefault();
    // True when every compared property holds the value SetDefault gives;
    // border colours of borders without a line do not count.
    bool IsDefault() const;
    bool IsEqual(const TxlsFormat* other) const;
    // Takes the look of a workbook format entry: its font when it has one of
    // its own, its borders, fill, alignment and wrap.
    void LoadFromTxlsXFormat(const TxlsXFormat& xformat);

    // One section of an INI file (key layout in XLSFormatIni.cpp).
    virtual void SaveToIniFile(TIniFile& ini, const std::string& section) const;
    virtual void LoadFromIniFile(const TIniFile& ini, const std::string& section);

private:
    TxlsCollectionBase* FCollection;
    TxlsFont FFont;
    TxlsBorders FBorders;
    TxlsFill FFill;
    TxlsAlignment FAlignment;
    bool FWrap = false;
};

class TxlsFieldFormat : public TxlsFormat {
    LUMAR_CLASS_INFO()
public:
    // A new item of a component's FieldFormats starts as a copy of the
    // component's Options.DataFormat.
    explicit TxlsFieldFormat(TxlsCollectionBase* collection = nullptr);

    const std::string& FieldName() const { return FFieldName; }
    void SetFieldName(const std::string& v) { FFieldName = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    TxlsAggregate Aggregate() const { return FAggregate; }
    void SetAggregate(TxlsAggregate v) { FAggregate = v; }

    // Copies the look and, from another field format, Width and Aggregate.
    // The field name stays: a copy keeps its own.
    void Assign(const TPersistent& source) override;
    std::string GetDisplayName() const override;
    void SetDefault() override;
    void SaveToIniFile(TIniFile& ini, const std::string& section) const override;
    void LoadFromIniFile(const TIniFile& ini, const std::string& section) override;

private:
    std::string FFieldName;
    int FWidth = 0;
    TxlsAggregate FAggregate = aggNone;
};

// What the items of a collection need to know about it.
class TxlsCollectionBase : public TPersistent {
public:
    explicit TxlsCollectionBase(TLumarSpreadsheet* owner) : FOwner(owner) {}
    TxlsCollectionBase(const TxlsCollectionBase&) = delete;
    TxlsCollectionBase& operator=(const TxlsCollectionBase&) = delete;

    TLumarSpreadsheet* Owner() const { return FOwner; }
    virtual int Count() const = 0;
    virtual int IndexOfItem(const TxlsFormat* item) const = 0;

private:
    TLumarSpreadsheet* FOwner;
};

// An owning, ordered collection of formats.
template <class T>
class TxlsCollection : public TxlsCollectionBase {
public:
    using TxlsCollectionBase::TxlsCollectionBase;

    int Count() const override { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    T& Add() {
        FItems.push_back(std::make_unique<T>(this));
        return *FItems.back();
    }
    T& Items(int index) const {
        CheckIndex(index);
        return *FItems[static_cast<size_t>(index)];
    }
    T& operator[](int index) const { return Items(index); }
    // Copies `value` into item `index`.
    void SetItems(int index, const T& value) { Items(index).Assign(value); }
    void Delete(int index) {
        CheckIndex(index);
        FItems.erase(FItems.begin() + index);
    }
    // Frees the items, last first.
    void Clear() {
        while (!FItems.empty()) FItems.pop_back();
    }
    int IndexOfItem(const TxlsFormat* item) const override {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == item) return static_cast<int>(i);
        return -1;
    }

    // Item by item; field formats keep their field names in the copy, so
    // that a copied collection formats the same fields.
    void Assign(const TPersistent& source) override {
        auto* other = dynamic_cast<const TxlsCollection<T>*>(&source);
        if (!other) {
            TPersistent::Assign(source);
            return;
        }
        if (other == this) return;
        Clear();
        for (const auto& item : other->FItems) {
            T& copy = Add();
            copy.Assign(*item);
            if constexpr (std::is_base_of_v<TxlsFieldFormat, T>) copy.SetFieldName(item->FieldName());
        }
    }

    ~TxlsCollection() override { Clear(); }

private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) throw EListError(Format("List index out of bounds (%d)", index));
    }
    std::vector<std::unique_ptr<T>> FItems;
};

// Strip styles.
class TxlsFormats : public TxlsCollection<TxlsFormat> {
    LUMAR_CLASS_INFO()
public:
    explicit TxlsFormats(TLumarSpreadsheet* owner = nullptr) : TxlsCollection(owner) {}
};

class TxlsFieldFormats : public TxlsCollection<TxlsFieldFormat> {
    LUMAR_CLASS_INFO()
public:
    explicit TxlsFieldFormats(TLumarSpreadsheet* owner = nullptr) : TxlsCollection(owner) {}
    // Index of the first item whose FieldName equals `name` ignoring case,
    // or -1.
    int IndexByName(std::string_view name) const;
};

}  // namespace lumar
