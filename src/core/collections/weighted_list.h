#pragma once

#include "platform/library/random.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace varelon {

/// A list from which members are picked at random, in proportion to their weights.
/// A negative weight counts as 0. An index outside the list throws std::out_of_range.
template <class T>
class WeightedList {
public:
    struct WeightedElement {
        operator const T&() const {
            return element;
        }

        T element;
        float weight = 0;
    };

    int Count() const {
        return static_cast<int>(elements.size());
    }

    /// How many members fit before its storage has to grow.
    int Capacity() const {
        return static_cast<int>(elements.capacity());
    }

    float TotalWeight() const {
        float total = 0;
        for (const WeightedElement& member : elements) {
            total += member.weight;
        }
        return total;
    }

    void Add(T element, float weight = 1) {
        Insert(Count(), std::move(element), weight);
    }

    void Insert(int index, T element, float weight = 1) {
        elements.insert(PositionOf(index, Count()), {std::move(element), std::max(weight, 0.0f)});
    }

    /// Of the first member that equals it, or -1.
    int FindIndex(const T& element) const {
        const auto found = std::ranges::find(elements, element, &WeightedElement::element);
        return found == elements.end() ? -1 : static_cast<int>(found - elements.begin());
    }

    int IndexOf(const T& element) const {
        return FindIndex(element);
    }

    bool Contains(const T& element) const {
        return FindIndex(element) >= 0;
    }

    bool Remove(const T& element) {
        const int index = FindIndex(element);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    void RemoveAt(int index) {
        elements.erase(PositionOf(index, Count() - 1));
    }

    void Clear() {
        elements.clear();
    }

    /// Does nothing for what is not a member.
    void SetWeight(const T& element, float weight) {
        if (const int index = FindIndex(element); index >= 0) elements[index].weight = std::max(weight, 0.0f);
    }

    /// 0 for what is not a member.
    float GetWeight(const T& element) const {
        const int index = FindIndex(element);
        return index >= 0 ? elements[index].weight : 0;
    }

    /// Assigning through it keeps the weight.
    T& operator[](int index) {
        return elements.at(index).element;
    }

    const T& operator[](int index) const {
        return elements.at(index).element;
    }

    /// As many members as fit, from `target[start]` on.
    void CopyTo(std::span<T> target, std::size_t start) const {
        for (std::size_t i = 0; i < elements.size() && start + i < target.size(); ++i) {
            target[start + i] = elements[i].element;
        }
    }

    /// `T{}` when the list is empty.
    T GetRandom() const {
        if (elements.empty()) return T{};

        float remaining = SharedRandom().Range(0.0f, TotalWeight());
        for (const WeightedElement& member : elements) {
            remaining -= member.weight;
            if (remaining <= 0) return member.element;
        }
        return elements.front().element;
    }

    auto begin() const {
        return elements.begin();
    }

    auto end() const {
        return elements.end();
    }

private:
    auto PositionOf(int index, int highest) const {
        if (index < 0 || index > highest) throw std::out_of_range("The index is outside the weighted list.");
        return elements.begin() + index;
    }

    std::vector<WeightedElement> elements;
};

} // namespace varelon
