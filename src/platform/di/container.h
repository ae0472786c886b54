#pragma once

#include "platform/di/service.h"
#include "platform/library/type_id.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace varelon {

template <class T>
class Binding;

/// A binding that is missing, made twice or part of a circle.
/// The message names the type and who asked for it.
class BindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Makes objects on request; bound with `BindFactory` and injected like any other collaborator.
template <class Signature>
struct Factory : std::function<Signature> {
    using std::function<Signature>::function;
};

/// The single instances of one context: the whole run, or a scene under it. What it lacks it asks of its
/// parent.
///
/// It fills the leading parameters of a constructor by their types: `T&` is a collaborator that must be
/// bound, `T*` one that may be absent, and `Lazy<T>` one that is found on first use, which is how two objects
/// can hold each other. Any further parameters are given by the caller. A parameter with a default is
/// never filled: write `Ads* ads`, not `Ads* ads = nullptr`.
///
///     container.Bind<PlayerHeartTracker>().As<IHearts>().Eager();
///     container.Bind<TileMover>(swapSound, refusedSound);
class Container {
public:
    explicit Container(std::string name, Container* parent = nullptr);
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    /// A `T` that the container builds when it is first asked for, and owns.
    template <class T, class... Args>
    Binding<T> Bind(Args... args);

    /// An object that exists already and outlives this container.
    template <class T>
    Binding<T> BindInstance(T& instance);

    /// An object that exists already, and that the container keeps alive.
    template <class T>
    Binding<T> BindShared(std::shared_ptr<T> instance);

    /// An object that is owned elsewhere and is made by `make` when it is first asked for.
    template <class T>
    Binding<T> BindMethod(std::function<T&()> make);

    template <class Signature>
    void BindFactory(Factory<Signature> factory);

    template <class T>
    T& Resolve() {
        return *static_cast<T*>(Require(TypeId::Of<std::remove_cv_t<T>>()));
    }

    /// Null when nothing is bound to `T`.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(Find(TypeId::Of<std::remove_cv_t<T>>()));
    }

    /// Builds a `T` with its collaborators, and hands it over without binding it.
    template <class T, class... Args>
    std::unique_ptr<T> Create(Args&&... args);

    /// Makes the eager instances that don't exist yet, in the order they were bound.
    void CreateEager();

    /// Disposes of the services, newest first, and empties the handles to them. They are deleted with the
    /// container.
    void Close();

private:
    template <class T>
    friend class Binding;

    struct Source {
        TypeId type;
        std::function<void*()> make;
        void* instance = nullptr;
        /// Set by `make` for an instance that the container owns, until its Init has been called.
        Service* uninitialized = nullptr;
        bool eager = false;
        bool inMaking = false;
    };

    struct Entry {
        Source* source;
        void* (*convert)(void*);
    };

    /// Notes for error messages which type is being built.
    class Asking {
    public:
        Asking(Container& container, TypeId type);
        Asking(const Asking&) = delete;
        ~Asking();

    private:
        std::vector<TypeId>& askers;
    };

    Source& AddSource(TypeId type);
    void AddEntry(TypeId type, Entry entry);
    void* InstanceOf(Source& source);
    void* Find(TypeId type);
    void* Require(TypeId type);
    std::string DescribeAskers();
    Container& Root();

    std::string name;
    Container* parent;
    std::vector<std::unique_ptr<Source>> sources;
    std::map<TypeId, Entry> entries;
    std::vector<std::shared_ptr<const void>> owned;
    std::vector<Service*> services;
    std::vector<TypeId> askers;
};

/// Refines a binding that was just made.
template <class T>
class Binding {
public:
    Binding(Container& container, Container::Source& source) : container(container), source(source) {}

    /// The instance also answers for these interfaces or base classes.
    template <class... Interfaces>
    Binding& As() {
        (container.AddEntry(TypeId::Of<Interfaces>(), {&source, &Convert<Interfaces>}), ...);
        return *this;
    }

    /// The instance is made when its context is built, whether or not anyone asks for it.
    Binding& Eager() {
        source.eager = true;
        return *this;
    }

private:
    template <class Interface>
    static void* Convert(void* instance) {
        Interface* converted = static_cast<T*>(instance);
        return converted;
    }

    Container& container;
    Container::Source& source;
};

/// A collaborator that is looked up when it is first used. Not for use in a constructor; nor in Init when `T`
/// takes this object in its own constructor, since `T` may then be half built.
template <class T>
class Lazy {
public:
    explicit Lazy(Container& container) : container(&container) {}

    T& operator*() const {
        if (!instance) instance = &container->Resolve<T>();
        return *instance;
    }

    T* operator->() const {
        return &**this;
    }

private:
    Container* container;
    mutable T* instance = nullptr;
};

namespace detail {

template <class T>
constexpr bool kIsLazy = false;

template <class T>
constexpr bool kIsLazy<Lazy<T>> = true;

/// Turns into whatever a constructor of `Built` asks for.
template <class Built, std::size_t kPosition = 0>
struct Injected {
    Container& container;

    template <class T, class Plain = std::remove_cv_t<T>>
        requires(std::is_class_v<Plain> && !std::is_same_v<Plain, Built> && !kIsLazy<Plain>)
    operator T&() const {
        return container.Resolve<T>();
    }

    template <class T>
        requires std::is_class_v<T>
    operator T*() const {
        return container.TryResolve<T>();
    }

    template <class T>
    operator Lazy<T>() const {
        return Lazy<T>(container);
    }
};

constexpr std::size_t kMostCollaborators = 24;

/// Calls the constructor that takes the fewest collaborators ahead of the given arguments.
template <class T, std::size_t... kPositions, class... Args>
std::unique_ptr<T> Construct(Container& container, std::index_sequence<kPositions...>, Args&&... args) {
    if constexpr (std::is_constructible_v<T, Injected<T, kPositions>..., Args...>) {
        return std::make_unique<T>(Injected<T, kPositions>{container}..., std::forward<Args>(args)...);
    } else if constexpr (sizeof...(kPositions) < kMostCollaborators) {
        return Construct<T>(container, std::make_index_sequence<sizeof...(kPositions) + 1>(),
                            std::forward<Args>(args)...);
    } else {
        static_assert(false, "No public constructor takes collaborators followed by these arguments.");
    }
}

} // namespace detail

template <class T, class... Args>
std::unique_ptr<T> Container::Create(Args&&... args) {
    const Asking asking(*this, TypeId::Of<T>());
    return detail::Construct<T>(*this, std::index_sequence<>(), std::forward<Args>(args)...);
}

template <class T, class... Args>
Binding<T> Container::Bind(Args... args) {
    Source& source = AddSource(TypeId::Of<T>());
    source.make = [&, this, ... args = std::move(args)] {
        const std::shared_ptr<T> instance = Create<T>(args...);
        owned.push_back(instance);
        if constexpr (std::derived_from<T, Service>) source.uninitialized = instance.get();
        return instance.get();
    };
    return {*this, source};
}

template <class T>
Binding<T> Container::BindInstance(T& instance) {
    Source& source = AddSource(TypeId::Of<T>());
    source.instance = &instance;
    return {*this, source};
}

template <class T>
Binding<T> Container::BindShared(std::shared_ptr<T> instance) {
    if (!instance) throw BindingError(std::string(TypeName<T>()) + " cannot be bound to nothing.");
    owned.push_back(instance);
    return BindInstance(*instance);
}

template <class T>
Binding<T> Container::BindMethod(std::function<T&()> make) {
    Source& source = AddSource(TypeId::Of<T>());
    source.make = [make = std::move(make)] { return &make(); };
    return {*this, source};
}

template <class Signature>
void Container::BindFactory(Factory<Signature> factory) {
    BindShared(std::make_shared<Factory<Signature>>(std::move(factory)));
}

} // namespace varelon
