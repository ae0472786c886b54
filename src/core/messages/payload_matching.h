#pragma once

#include "core/messages/message_catalogue.h"

#include <concepts>
#include <string_view>
#include <type_traits>

// How the compiler finds the form of an id that a sender's value or a listener's parameter stands for.
// The other forms of that id may be incomplete types, so nothing here looks inside a form.
namespace varelon::detail {

template <class T>
concept WholeNumber = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// A `From` is a `To`: the same type, or the same kind of pointer to a class derived from To's.
template <class From, class To>
constexpr bool kIsKindOf = std::is_same_v<From, To>;

template <class From, class To>
constexpr bool kIsKindOf<Handle<From>, Handle<To>> = std::is_convertible_v<From*, To*>;

template <class From, class To>
constexpr bool kIsKindOf<std::shared_ptr<From>, std::shared_ptr<To>> = std::is_convertible_v<From*, To*>;

/// A sender may hand over a `Value` for a `Form`. Stricter than the language: a number is no bool, and
/// nothing is narrowed.
template <class Value, class Form>
constexpr bool kSendsAs = kIsKindOf<Value, Form>;

template <WholeNumber Value, WholeNumber Form>
constexpr bool kSendsAs<Value, Form> = requires(Value value) { Form{value}; };

template <class Value>
constexpr bool kSendsAs<Value, std::string> =
    std::is_convertible_v<Value, std::string_view> && !std::is_null_pointer_v<Value>;

template <class Value, class T>
constexpr bool kSendsAs<Value, Handle<T>> = std::is_convertible_v<Value&, Handle<T>>;

template <class T>
constexpr bool kSendsAs<std::nullptr_t, std::shared_ptr<T>> = true;

template <class Value, class T>
constexpr bool kSendsAs<Value, std::optional<T>> =
    kIsKindOf<Value, std::optional<T>> || kIsKindOf<Value, T> || kIsKindOf<Value, std::nullopt_t>;

/// The first of the forms for which `Fits<Form>` holds; void when there is none.
template <template <class, class> class Fits, class T, class List>
struct FindForm : std::type_identity<void> {};

template <template <class, class> class Fits, class T, class First, class... Rest>
struct FindForm<Fits, T, Forms<First, Rest...>>
    : std::conditional_t<Fits<T, First>::value, std::type_identity<First>,
                         FindForm<Fits, T, Forms<Rest...>>> {};

template <class Value, class Form>
using Sends = std::bool_constant<kSendsAs<Value, Form>>;

template <class Parameter, class Form>
using Hears = std::bool_constant<kIsKindOf<Form, Parameter>>;

template <MessageID kId, class Value>
using FormSent = typename FindForm<Sends, std::decay_t<Value>, typename PayloadsOf<kId>::List>::type;

template <MessageID kId, class Parameter>
using FormHeard = typename FindForm<Hears, Parameter, typename PayloadsOf<kId>::List>::type;

template <class List>
struct SoleFormOf : std::type_identity<void> {};

template <class Form>
struct SoleFormOf<Forms<Form>> : std::type_identity<Form> {};

/// Void for an id with several forms.
template <MessageID kId>
using SoleForm = typename SoleFormOf<typename PayloadsOf<kId>::List>::type;

/// The type that a member function or a lambda takes; `Otherwise` when it takes nothing.
template <class Handler, class Otherwise>
struct ParameterOf : ParameterOf<decltype(&Handler::operator()), Otherwise> {};

template <class Result, class Class, class... Parameter, class Otherwise>
struct ParameterOf<Result (Class::*)(Parameter...), Otherwise> {
    using type = typename SoleFormOf<Forms<std::remove_cvref_t<Parameter>...>>::type;
};

template <class Result, class Class, class Otherwise>
struct ParameterOf<Result (Class::*)(), Otherwise> : std::type_identity<Otherwise> {};

template <class Result, class Class, class... Parameter, class Otherwise>
struct ParameterOf<Result (Class::*)(Parameter...) const, Otherwise>
    : ParameterOf<Result (Class::*)(Parameter...), Otherwise> {};

template <class Handler, class Otherwise>
using HeardAs = typename ParameterOf<Handler, Otherwise>::type;

template <class Value, MessageID kId>
concept PayloadFor = !std::is_void_v<FormSent<kId, Value>>;

template <class Handler, MessageID kId, class Form>
concept HandlerFor = !std::is_void_v<FormHeard<kId, HeardAs<Handler, Form>>>;

} // namespace varelon::detail
