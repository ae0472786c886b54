#pragma once

#include "core/collections/weighted_list.h"
#include "platform/library/type_id.h"

#include <fmt/format.h>

#include <any>
#include <mutex>
#include <span>
#include <stdexcept>
#include <utility>

namespace varelon {

/// A value of any type, which can name that type.
struct UntypedValue {
    template <class T>
    UntypedValue(T value) : type(TypeId::Of<T>()), value(std::move(value)) {}

    TypeId type;
    std::any value;
};

/// A span of any element type.
struct UntypedArray {
    template <class T>
    UntypedArray(std::span<T> array) : elementType(TypeId::Of<T>()), span(array) {}

    TypeId elementType;
    std::any span;
};

/// A list, for code that does not know its element type. Any other type throws std::invalid_argument.
class IUntypedList {
public:
    virtual ~IUntypedList() = default;

    virtual int Count() const = 0;
    /// Answers the new count.
    virtual int Add(const UntypedValue& value) = 0;
    virtual void Insert(int index, const UntypedValue& value) = 0;
    virtual int IndexOf(const UntypedValue& value) const = 0;
    virtual bool Contains(const UntypedValue& value) const = 0;
    virtual void Remove(const UntypedValue& value) = 0;
    virtual UntypedValue Get(int index) const = 0;
    virtual void Set(int index, const UntypedValue& value) = 0;
    virtual void CopyTo(const UntypedArray& target, std::size_t start) const = 0;

    /// For callers that share this object between threads. The list itself takes no lock.
    std::mutex& SyncRoot() {
        return syncRoot;
    }

private:
    std::mutex syncRoot;
};

/// The untyped view of a WeightedList, which must outlive it. What is added through it weighs 1.
template <class T>
class UntypedWeightedList final : public IUntypedList {
public:
    explicit UntypedWeightedList(WeightedList<T>& list) : list(list) {}

    int Count() const override {
        return list.Count();
    }

    int Add(const UntypedValue& value) override {
        list.Add(Convert(value));
        return Count();
    }

    void Insert(int index, const UntypedValue& value) override {
        list.Insert(index, Convert(value));
    }

    int IndexOf(const UntypedValue& value) const override {
        return list.IndexOf(Convert(value));
    }

    bool Contains(const UntypedValue& value) const override {
        return list.Contains(Convert(value));
    }

    void Remove(const UntypedValue& value) override {
        list.Remove(Convert(value));
    }

    UntypedValue Get(int index) const override {
        return list[index];
    }

    void Set(int index, const UntypedValue& value) override {
        list[index] = Convert(value);
    }

    void CopyTo(const UntypedArray& target, std::size_t start) const override {
        if (const auto* array = std::any_cast<std::span<T>>(&target.span)) return list.CopyTo(*array, start);
        throw std::invalid_argument(fmt::format("Array {}[] could not be converted to {}[]",
                                                target.elementType.Name(), TypeName<T>()));
    }

private:
    static const T& Convert(const UntypedValue& value) {
        if (const T* element = std::any_cast<T>(&value.value)) return *element;
        throw std::invalid_argument(
            fmt::format("Object {} could not be converted to {}", value.type.Name(), TypeName<T>()));
    }

    WeightedList<T>& list;
};

} // namespace varelon
