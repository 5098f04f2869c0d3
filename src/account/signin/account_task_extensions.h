#pragma once

#include "account/account.h"
#include "engine/tasks/waiting.h"

#include <optional>
#include <vector>

namespace Account::AccountTaskExtensions {

/// How a task ended, as a value that can be kept: its result, or what it failed with.
template <class T>
class ResultOrException {
public:
    explicit ResultOrException(T result) : m_result(std::move(result)) {}
    explicit ResultOrException(std::exception_ptr exception) : m_exception(std::move(exception)) {}

    bool IsSuccess() const { return !m_exception; }
    /// The type's default when the task failed.
    T Result() const { return m_result.value_or(T{}); }
    /// Null when the task gave a result.
    std::exception_ptr Exception() const { return m_exception; }

private:
    std::optional<T> m_result;
    std::exception_ptr m_exception;
};

/// Never fails: a failure, a cancellation too, becomes the record's exception.
template <class T>
Engine::Task<ResultOrException<T>> WrapResultOrException(Engine::Task<T> task)
{
    const auto outcome = co_await Engine::Settle(std::move(task));
    if (outcome.error)
        co_return ResultOrException<T>{outcome.error};
    co_return ResultOrException<T>{*outcome.value};
}

/// Waits for every task, however each ends, and gives their records in the order of the tasks. Never fails.
template <class T>
Engine::Task<std::vector<ResultOrException<T>>> WhenAllOrException(std::vector<Engine::Task<T>> tasks)
{
    std::vector<Engine::Task<ResultOrException<T>>> wrapped;
    wrapped.reserve(tasks.size());
    for (auto& task : tasks)
        wrapped.push_back(WrapResultOrException(std::move(task)));
    std::vector<ResultOrException<T>> records;
    records.reserve(wrapped.size());
    for (const auto& record : wrapped)
        records.push_back(co_await record);
    co_return records;
}

} // namespace Account::AccountTaskExtensions
