#pragma once

#include <exception>
#include <utility>
#include <variant>

namespace Result::Runtime {

/// Either a value or the error that stands in its place.
template <class T, class TE = std::exception_ptr>
class Result {
public:
    Result(T value) : Result(std::in_place_index<ValueIndex>, std::move(value)) {}
    Result(TE error) : Result(std::in_place_index<ErrorIndex>, std::move(error)) {}

    static Result Success(T value) { return {std::in_place_index<ValueIndex>, std::move(value)}; }
    static Result Error(TE error) { return {std::in_place_index<ErrorIndex>, std::move(error)}; }

    bool IsSuccess() const { return m_content.index() == ValueIndex; }

    /// Calls exactly one of the two, and gives what it returns.
    template <class OnSuccess, class OnFailure>
    auto Match(OnSuccess success, OnFailure failure) const
    {
        return IsSuccess() ? success(std::get<ValueIndex>(m_content)) : failure(std::get<ErrorIndex>(m_content));
    }

    bool operator==(const Result&) const = default;

private:
    static constexpr std::size_t ValueIndex = 0;
    static constexpr std::size_t ErrorIndex = 1;

    template <std::size_t Index, class Content>
    Result(std::in_place_index_t<Index> index, Content content) : m_content(index, std::move(content))
    {}

    std::variant<T, TE> m_content;
};

} // namespace Result::Runtime
