#pragma once

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

namespace Glimmerax::Engine {

/// The base of every error that the program raises.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, std::exception_ptr inner = nullptr)
        : std::runtime_error(message), m_inner(std::move(inner))
    {}

    virtual std::string TypeName() const { return "Exception"; }
    std::string Message() const { return what(); }
    /// The error that caused this one, if any.
    std::exception_ptr Inner() const { return m_inner; }

private:
    std::exception_ptr m_inner;
};

/// A string literal as a template argument.
template <std::size_t Size>
struct LiteralName {
    constexpr LiteralName(const char (&literal)[Size]) { std::copy_n(literal, Size, text); }
    char text[Size];
};

/// An error type that adds only its name to its base: `using LostCard = NamedException<"LostCard">;`.
template <LiteralName Name, class Base = Exception>
class NamedException : public Base {
public:
    using Base::Base;
    std::string TypeName() const override { return Name.text; }
};

using ArgumentException = NamedException<"ArgumentException">;
using ArgumentNullException = NamedException<"ArgumentNullException", ArgumentException>;
using ArgumentOutOfRangeException = NamedException<"ArgumentOutOfRangeException", ArgumentException>;
using FormatException = NamedException<"FormatException">;
using InvalidCastException = NamedException<"InvalidCastException">;
using InvalidOperationException = NamedException<"InvalidOperationException">;
using KeyNotFoundException = NamedException<"KeyNotFoundException">;
using MissingReferenceException = NamedException<"MissingReferenceException">;
using NotImplementedException = NamedException<"NotImplementedException">;
using NotSupportedException = NamedException<"NotSupportedException">;
using IOException = NamedException<"IOException">;
using FileNotFoundException = NamedException<"FileNotFoundException", IOException>;
/// The path is there but cannot be read as a file, nor will it be on a second try: a folder, a FIFO, or a file that
/// its user may not open.
using UnusableFileException = NamedException<"UnusableFileException", IOException>;
using OperationCanceledException = NamedException<"OperationCanceledException">;
using TimeoutException = NamedException<"TimeoutException">;

/// The error as a T, or null when it is none. The result lives as long as `error` does.
template <class T>
const T* ErrorAs(const std::exception_ptr& error)
{
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const T& found) {
        return &found;
    } catch (...) {
        return nullptr;
    }
}

/// The first error of the chain, from `error` down its inner causes, that is a T; null when none is.
template <class T>
const T* FindInChain(std::exception_ptr error)
{
    for (int depth = 0; error && depth < 16; ++depth) {
        if (const T* found = ErrorAs<T>(error))
            return found;
        const auto* exception = ErrorAs<Exception>(error);
        error = exception ? exception->Inner() : nullptr;
    }
    return nullptr;
}

/// "Type: message", followed by the inner causes.
std::string Describe(const std::exception& error);
std::string Describe(const std::exception_ptr& error);
std::string MessageOf(const std::exception_ptr& error);

} // namespace Glimmerax::Engine
