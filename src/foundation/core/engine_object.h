#pragma once

#include <string>

namespace Yarv::Core {

/// Keeps an object out of views and saves.
enum class HideFlags { None = 0, HideInViews = 1, DontSave = 2, HideAndDontSave = HideInViews | DontSave };

/// The identity of an object that settings and scenes refer to.
class IEngineObject {
public:
    virtual ~IEngineObject() = default;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual HideFlags GetHideFlags() const = 0;
    virtual void SetHideFlags(HideFlags flags) = 0;
    virtual int GetInstanceID() const = 0;
};

/// The base of named assets. Each has an identifier of its own, so none can be copied.
class Asset : public IEngineObject {
public:
    explicit Asset(std::string name = {}) : m_name(std::move(name)) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) override { m_name = std::move(name); }
    HideFlags GetHideFlags() const override { return m_hideFlags; }
    void SetHideFlags(HideFlags flags) override { m_hideFlags = flags; }
    int GetInstanceID() const override { return m_instanceId; }

private:
    static inline int lastInstanceId = 0;

    std::string m_name;
    HideFlags m_hideFlags = HideFlags::None;
    int m_instanceId = ++lastInstanceId;
};

} // namespace Yarv::Core
