#pragma once

#include "engine/errors.h"
#include "foundation/engine_names.h"

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Yarv::Core {

struct TypeInfo;

/// An object together with its entry in the type table.
struct ObjectRef {
    void* address = nullptr;
    const TypeInfo* type = nullptr;

    /// The object as one of its listed bases or interfaces; null when it is none.
    void* As(std::type_index wanted) const;
    template <class T>
    T* As() const
    {
        return static_cast<T*>(As(typeid(T)));
    }
};

enum class MemberKind { Field, Property };
enum class Visibility { Public, NonPublic };

/// A data member, or a pair of accessors, that can be reached by name.
struct MemberInfo {
    std::string name;
    MemberKind kind;
    Visibility visibility;
    const TypeInfo* valueType;
    /// For a member that holds objects: what is left of its type without a `vector` and a pointer around it.
    /// A property holds objects only when it gives a reference or pointers to them.
    const TypeInfo* heldType = nullptr;
    bool isList = false;

    std::function<std::any(ObjectRef owner)> getValue;
    /// An empty value writes the type's default.
    std::function<void(ObjectRef owner, const std::any& value)> setValue;
    /// The held object itself or each of the list, in place.
    std::function<std::vector<ObjectRef>(ObjectRef owner)> heldObjects;
};

struct TypeInfo {
    struct Supertype {
        const TypeInfo* type;
        void* (*cast)(void*);
    };

    std::type_index id;
    std::string name;
    /// The library that listed the type; empty for one that is only mentioned by others.
    std::string library;
    bool isInterface = false;
    bool isAbstract = false;
    /// For an instance of a template: the template's name and its arguments.
    std::string genericDefinition;
    std::vector<const TypeInfo*> genericArguments;
    const TypeInfo* baseType = nullptr;
    /// The base and the interfaces.
    std::vector<Supertype> supertypes;
    /// Its own, without those that it inherits.
    std::deque<MemberInfo> members;
    /// Empty for a type that cannot be made without arguments.
    std::function<std::shared_ptr<void>()> create;

    /// Whether it or one of its supertypes lists the interface.
    bool Implements(std::type_index interface) const;

    /// A new object, as one of its supertypes.
    template <class T>
    std::shared_ptr<T> CreateInstance() const
    {
        const auto object = create ? create() : nullptr;
        T* wanted = ObjectRef{object.get(), this}.As<T>();
        if (!wanted)
            throw Engine::InvalidOperationException{"Cannot create an instance of " + name};
        return {object, wanted};
    }
};

template <class T>
class TypeBuilder;

/// What the program knows of its own types. A library lists those that are to be found or reached by name:
///
///     table.Add<Label>("localisation").Extends<Component>().Property("text", &Label::Text, &Label::SetText);
class TypeTable {
public:
    TypeTable() = default;
    TypeTable(const TypeTable&) = delete;
    TypeTable& operator=(const TypeTable&) = delete;

    template <class T>
    TypeBuilder<T> Add(std::string library)
    {
        TypeInfo& type = Mention(typeid(T));
        type.library = std::move(library);
        type.isAbstract = std::is_abstract_v<T>;
        if constexpr (std::is_default_constructible_v<T>)
            type.create = [] { return std::make_shared<T>(); };
        return {*this, type};
    }
    template <class T>
    void AddInterface(std::string library)
    {
        Add<T>(std::move(library));
        Mention(typeid(T)).isInterface = true;
    }

    /// In the order in which they were first named.
    const std::deque<TypeInfo>& Types() const { return m_types; }
    const TypeInfo* Find(std::type_index id) const;
    /// Throws `KeyNotFoundException` for a type that is not in the table.
    const TypeInfo& Get(std::type_index id) const;

    /// The object under its most derived type, or as a T when that is not in the table.
    template <class T>
    ObjectRef RefOf(T& object) const
    {
        if constexpr (std::is_polymorphic_v<T>) {
            if (const TypeInfo* actual = Find(typeid(object)))
                return {dynamic_cast<void*>(&object), actual};
        }
        return {&object, &Get(typeid(T))};
    }

private:
    template <class T>
    friend class TypeBuilder;

    TypeInfo& Mention(std::type_index id);

    std::deque<TypeInfo> m_types;
};

/// Describes one type to its table.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeTable& table, TypeInfo& type) : m_table(table), m_type(type) {}

    template <class Base>
    TypeBuilder Extends()
    {
        m_type.baseType = &AddSupertype<Base>();
        return *this;
    }
    template <class Interface>
    TypeBuilder Implements()
    {
        AddSupertype<Interface>().isInterface = true;
        return *this;
    }
    /// Says that the type is the template of that name over these arguments.
    template <class... Arguments>
    TypeBuilder InstanceOf(std::string genericDefinition)
    {
        m_type.genericDefinition = std::move(genericDefinition);
        m_type.genericArguments = {&m_table.Mention(typeid(Arguments))...};
        return *this;
    }

    template <class Value>
    TypeBuilder Field(std::string name, Value T::* field, Visibility visibility = Visibility::Public)
    {
        MemberInfo& member = AddMember<Value>(std::move(name), MemberKind::Field, visibility);
        if constexpr (std::copyable<Value>) {
            member.getValue = [field](ObjectRef owner) { return std::any{Owner(owner).*field}; };
            member.setValue = [field](ObjectRef owner, const std::any& value) {
                Owner(owner).*field = Unbox<Value>(value);
            };
        }
        DescribeHeldObjects<Value&>(member, field);
        return *this;
    }
    /// The accessors are member functions, or callables that take the object first.
    template <class Getter, class Setter>
    TypeBuilder Property(std::string name, Getter get, Setter set, Visibility visibility = Visibility::Public)
    {
        using Given = std::invoke_result_t<Getter, T&>;
        using Value = std::remove_cvref_t<Given>;
        MemberInfo& member = AddMember<Value>(std::move(name), MemberKind::Property, visibility);
        member.getValue = [get](ObjectRef owner) { return std::any{std::invoke(get, Owner(owner))}; };
        member.setValue = [set](ObjectRef owner, const std::any& value) {
            std::invoke(set, Owner(owner), Unbox<Value>(value));
        };
        if constexpr (std::is_same_v<Given, Value&>)
            DescribeHeldObjects<Value&>(member, get);
        else if constexpr (Holder<Value>::IsIndirect)
            DescribeHeldObjects<Value>(member, get);
        return *this;
    }

private:
    /// Sees through lists and pointers to the objects in them.
    template <class Value>
    struct Holder {
        using Type = Value;
        static constexpr bool IsList = false;
        /// Whether a copy of the value still leads to the same objects.
        static constexpr bool IsIndirect = false;
        static void Visit(Value& value, auto visit) { visit(value); }
    };
    template <class Pointer>
        requires requires(Pointer pointer) { pointer == nullptr, *pointer; }
    struct Holder<Pointer> {
        using Type = std::remove_reference_t<decltype(*std::declval<Pointer>())>;
        static constexpr bool IsList = false;
        static constexpr bool IsIndirect = true;
        static void Visit(Pointer& pointer, auto visit)
        {
            if (pointer != nullptr)
                visit(*pointer);
        }
    };
    template <class Element>
    struct Holder<std::vector<Element>> {
        using Type = typename Holder<Element>::Type;
        static constexpr bool IsList = true;
        static constexpr bool IsIndirect = Holder<Element>::IsIndirect;
        static void Visit(std::vector<Element>& list, auto visit)
        {
            for (Element& element : list)
                Holder<Element>::Visit(element, visit);
        }
    };

    /// `Reached` is the member's value as `access` lets it be held: by reference, or as a copy of its pointers.
    template <class Reached>
    void DescribeHeldObjects(MemberInfo& member, auto access)
    {
        using Held = Holder<std::remove_reference_t<Reached>>;
        if constexpr (std::is_class_v<typename Held::Type> && !std::is_const_v<typename Held::Type>) {
            member.heldType = &m_table.Mention(typeid(typename Held::Type));
            member.isList = Held::IsList;
            member.heldObjects = [access, &table = m_table](ObjectRef owner) {
                std::vector<ObjectRef> objects;
                Reached value = std::invoke(access, Owner(owner));
                Held::Visit(value, [&](auto& object) { objects.push_back(table.RefOf(object)); });
                return objects;
            };
        }
    }

    static T& Owner(ObjectRef object)
    {
        if (T* owner = object.As<T>())
            return *owner;
        throw Engine::InvalidCastException{"The object does not have this member"};
    }
    template <class Value>
    static Value Unbox(const std::any& value)
    {
        if (const auto* unboxed = std::any_cast<Value>(&value))
            return *unboxed;
        if constexpr (std::is_default_constructible_v<Value>) {
            if (!value.has_value())
                return {};
        }
        throw Engine::InvalidCastException{"The value is not of the member's type"};
    }

    template <class Supertype>
    TypeInfo& AddSupertype()
    {
        TypeInfo& supertype = m_table.Mention(typeid(Supertype));
        m_type.supertypes.push_back(
            {&supertype, [](void* object) -> void* { return static_cast<Supertype*>(static_cast<T*>(object)); }});
        return supertype;
    }
    template <class Value>
    MemberInfo& AddMember(std::string name, MemberKind kind, Visibility visibility)
    {
        m_type.members.push_back({std::move(name), kind, visibility, &m_table.Mention(typeid(Value))});
        return m_type.members.back();
    }

    TypeTable& m_table;
    TypeInfo& m_type;
};

} // namespace Yarv::Core
