#pragma once

#include "engine/container.h"
#include "engine/scenes/scene_object.h"
#include "foundation/core/type_names.h"

#include <map>

namespace Glimmerax::Dialogs {

/// A value that a request passes on to its dialog, beyond the texts that every dialog shows.
using DialogValue = std::variant<std::monostate, std::string, bool, int>;

class IUserDialogProvider {
public:
    virtual ~IUserDialogProvider() = default;
    /// The type of the answers that it gets.
    virtual std::type_index RequestType() const = 0;
};

template <class T, class Parameters>
class ITypedDialogProvider : public IUserDialogProvider {
public:
    std::type_index RequestType() const override { return typeid(T); }
    virtual Engine::Task<T> Request(Parameters parameters, Engine::CancellationToken cancellation) = 0;
};

/// Gets an answer of some type from the user, through the provider that is registered for that type.
template <class Parameters>
class IDialogManager {
public:
    virtual ~IDialogManager() = default;

    /// Shows a new dialog above those that are open. Cancelling closes it. A request that ends without an answer,
    /// for whatever reason, ends cancelled.
    template <class T>
    Engine::Task<T> Request(Parameters parameters, const Engine::CancellationToken& cancellation = {})
    {
        auto* provider = dynamic_cast<ITypedDialogProvider<T, Parameters>*>(FindProvider(typeid(T)));
        if (!provider) {
            const Engine::TaskSource<T> failed;
            failed.SetException(std::make_exception_ptr(Engine::ArgumentException{
                "Impossible to create a user dialog request for type " + Yarv::Core::ShortNameOf(typeid(T))}));
            return failed.GetTask();
        }
        const auto request = Engine::CancellationTokenSource::LinkedTo({cancellation});
        const auto answer = provider->Request(std::move(parameters), request.Token());
        answer.OnDone(Open(request));
        return answer;
    }

    virtual void DestroyAllRequests() = 0;
    virtual int RequestCount() const = 0;
    /// Throws `ArgumentException` when the type has a provider.
    virtual void AddProvider(IUserDialogProvider& provider) = 0;
    /// Throws `ArgumentException` when the type has none.
    virtual void RemoveProvider(const IUserDialogProvider& provider) = 0;
    virtual bool HasProvider(const IUserDialogProvider& provider) const = 0;

protected:
    virtual IUserDialogProvider* FindProvider(std::type_index answerType) const = 0;
    /// Counts the request as open until the result is called.
    virtual std::function<void()> Open(const Engine::CancellationTokenSource& request) = 0;
};

template <class Parameters>
class DialogManager : public Engine::Component, public IDialogManager<Parameters>, public Engine::IDisposable {
public:
    void DestroyAllRequests() override
    {
        for (const auto& [number, request] : Requests{*m_requests})
            request.Cancel();
    }
    int RequestCount() const override { return static_cast<int>(m_requests->size()); }

    void AddProvider(IUserDialogProvider& provider) override
    {
        if (!m_providers.emplace(provider.RequestType(), &provider).second)
            throw Refusal(provider, " has already a provider");
    }
    void RemoveProvider(const IUserDialogProvider& provider) override
    {
        if (m_providers.erase(provider.RequestType()) == 0)
            throw Refusal(provider, " does not have a provider to remove");
    }
    bool HasProvider(const IUserDialogProvider& provider) const override
    {
        return m_providers.contains(provider.RequestType());
    }

    /// Ends all requests, later ones too.
    void Dispose() override
    {
        m_disposed = true;
        DestroyAllRequests();
    }

protected:
    IUserDialogProvider* FindProvider(std::type_index answerType) const override
    {
        const auto found = m_providers.find(answerType);
        return found == m_providers.end() ? nullptr : found->second;
    }
    std::function<void()> Open(const Engine::CancellationTokenSource& request) override
    {
        const long number = ++m_lastNumber;
        m_requests->emplace(number, request);
        if (m_disposed)
            request.Cancel();
        return [requests = m_requests, number] { requests->erase(number); };
    }

private:
    using Requests = std::map<long, Engine::CancellationTokenSource>;

    static Engine::ArgumentException Refusal(const IUserDialogProvider& provider, const std::string& reason)
    {
        return Engine::ArgumentException{"The user dialog request type " +
                                         Yarv::Core::ShortNameOf(provider.RequestType()) + reason};
    }

    std::map<std::type_index, IUserDialogProvider*> m_providers;
    /// Shared, since a request can end after the manager has.
    std::shared_ptr<Requests> m_requests = std::make_shared<Requests>();
    long m_lastNumber = 0;
    bool m_disposed = false;
};

} // namespace Glimmerax::Dialogs
