#pragma once

#include "platform/di/container.h"

#include <deque>
#include <map>
#include <utility>

namespace varelon {

/// Keeps idle objects for reuse, oldest first, and asks its factory when it has none. Main thread only.
///
/// `T` is what its users hold: a `unique_ptr` when the pool owns what is idle, or a pointer or Handle to what
/// lives elsewhere. Objects come back as they were returned: resetting them is the user's job.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(const Factory<T()>& factory) : objectFactory(factory) {}

    T GetObject() {
        if (idle.empty()) return objectFactory();

        T oldest = std::move(idle.front());
        idle.pop_front();
        return oldest;
    }

    void ReturnObject(T object) {
        idle.push_back(std::move(object));
    }

private:
    Factory<T()> objectFactory;
    std::deque<T> idle;
};

/// One ObjectPool for each key, for objects whose kind is chosen by that key.
template <class Key, class T>
class KeyedObjectPool {
public:
    explicit KeyedObjectPool(const Factory<T(Key)>& factory) : objectFactory(factory) {}

    T GetObject(Key key) {
        return PoolOf(key).GetObject();
    }

    void ReturnObject(Key key, T object) {
        PoolOf(key).ReturnObject(std::move(object));
    }

private:
    ObjectPool<T>& PoolOf(Key key) {
        if (const auto known = pools.find(key); known != pools.end()) return known->second;

        const Factory<T()> forKey{[factory = objectFactory, key] { return factory(key); }};
        return pools.try_emplace(key, forKey).first->second;
    }

    Factory<T(Key)> objectFactory;
    std::map<Key, ObjectPool<T>> pools;
};

} // namespace varelon
