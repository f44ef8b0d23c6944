#pragma once
// Delegate<Args...>: a callback returning void that can be compared with another, so that a
// listener can later remove exactly the subscription it added.
//
// Three kinds of target, and what "equal" means for each:
//   - an object and one of its member functions (const or not): equal when both name the same
//     object and the same member function. The object pointer is converted to the class that
//     declares the member first, so a derived pointer and a base pointer to the same object
//     compare equal. Use the same member expression (`&Enemy::OnGameStarted`) to subscribe
//     and to unsubscribe: `&Base::F` and `&Derived::F` are different members.
//   - a free or static member function: equal when it is the same function.
//   - any other callable (lambda, std::function, function object): equal only to copies of
//     the same Delegate. Two delegates made from one lambda are different subscriptions, and
//     lambdas that capture an object never compare equal to each other. A listener that must
//     unsubscribe either binds a member function or keeps the Delegate it subscribed.
//
// Member and free-function delegates never allocate: the member pointer is kept in a small
// fixed buffer whose size is checked at compile time. A callable delegate allocates its target
// once when it is made; copies share that target (and that identity).
//
// Parameters are passed as declared: an event with a heavy payload should take it by const
// reference (Delegate<const std::string&>), or every listener receives its own copy.

#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine
{

template <class... Args> class Delegate;

namespace DelegateDetail
{

template <class T> inline constexpr bool IS_STD_FUNCTION = false;
template <class Signature> inline constexpr bool IS_STD_FUNCTION<std::function<Signature>> = true;

// An object (possibly const) whose class is, or publicly derives from, Class.
template <class Object, class Class>
concept ObjectOf = std::derived_from<std::remove_const_t<Object>, Class>;

template <class Object, class Class>
concept MutableObjectOf = ObjectOf<Object, Class> && !std::is_const_v<Object>;

// Anything callable with Args that is not a Delegate and not a plain function (those take the
// free-function path, which compares by address).
template <class Callable, class... Args>
concept GeneralCallable =
    !std::same_as<std::remove_cvref_t<Callable>, Delegate<Args...>> &&
    !std::is_null_pointer_v<std::remove_cvref_t<Callable>> && !std::is_pointer_v<std::decay_t<Callable>> &&
    std::is_invocable_v<std::decay_t<Callable>&, Args...>;

} // namespace DelegateDetail

template <class... Args> class Delegate
{
    static_assert((!std::is_rvalue_reference_v<Args> && ...),
                  "a delegate is called once per listener, so it cannot take rvalue references");

public:
    using FreeFunction = void (*)(Args...);

    // Room for any pointer to a member function of a class without virtual bases (two words in
    // the usual ABIs).
    static constexpr size_t TARGET_SIZE = 2 * sizeof(void*);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(FreeFunction function)
    {
        if (!function)
            return;
        StoreTarget(function);
        m_ops = &FREE_OPS;
    }

    template <class Class, DelegateDetail::MutableObjectOf<Class> Object>
    Delegate(Object* object, void (Class::*method)(Args...))
    {
        BindMember<Class>(static_cast<Class*>(object), method);
    }

    template <class Class, DelegateDetail::ObjectOf<Class> Object>
    Delegate(Object* object, void (Class::*method)(Args...) const)
    {
        BindMember<const Class>(static_cast<const Class*>(object), method);
    }

    // An empty std::function gives an empty delegate.
    template <DelegateDetail::GeneralCallable<Args...> Callable> Delegate(Callable&& callable)
    {
        using Stored = std::decay_t<Callable>;
        if constexpr (DelegateDetail::IS_STD_FUNCTION<Stored>)
        {
            if (!callable)
                return;
        }
        m_callable = std::make_shared<Stored>(std::forward<Callable>(callable));
        m_ops = &CALLABLE_OPS<Stored>;
    }

    Delegate(const Delegate&) = default;
    Delegate& operator=(const Delegate&) = default;

    // A moved-from delegate is empty (it no longer shares a callable target).
    Delegate(Delegate&& other) noexcept
        : m_ops(other.m_ops), m_object(other.m_object), m_callable(std::move(other.m_callable))
    {
        std::memcpy(m_target, other.m_target, TARGET_SIZE);
        other.m_ops = nullptr;
        other.m_object = nullptr;
    }
    Delegate& operator=(Delegate&& other) noexcept
    {
        if (this != &other)
        {
            m_ops = other.m_ops;
            m_object = other.m_object;
            std::memcpy(m_target, other.m_target, TARGET_SIZE);
            m_callable = std::move(other.m_callable);
            other.m_ops = nullptr;
            other.m_object = nullptr;
        }
        return *this;
    }

    // Calls the target. Calling an empty delegate throws std::bad_function_call, as
    // std::function does.
    void operator()(Args... args) const
    {
        if (!m_ops)
            throw std::bad_function_call();
        m_ops->invoke(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return m_ops != nullptr; }
    bool IsEmpty() const { return m_ops == nullptr; }

    friend bool operator==(const Delegate& a, const Delegate& b)
    {
        if (a.m_ops != b.m_ops)
            return false;
        return !a.m_ops || a.m_ops->equals(a, b);
    }

private:
    // One table per kind of target (and per member-function type or callable type), so that
    // targets of different types never compare equal.
    struct Ops
    {
        void (*invoke)(const Delegate& self, Args... args);
        bool (*equals)(const Delegate& a, const Delegate& b);
    };

    template <class Target> void StoreTarget(Target target)
    {
        static_assert(sizeof(Target) <= TARGET_SIZE && alignof(Target) <= alignof(void*),
                      "member function pointer too large for a delegate (a class with virtual bases?)");
        static_assert(std::is_trivially_copyable_v<Target>);
        std::memcpy(m_target, &target, sizeof(Target));
    }

    template <class Target> Target LoadTarget() const
    {
        Target target;
        std::memcpy(&target, m_target, sizeof(Target));
        return target;
    }

    // ObjectClass is the declaring class, const for a const member function.
    template <class ObjectClass, class Method> void BindMember(ObjectClass* object, Method method)
    {
        if (!object || !method)
            return;
        m_object = object;
        StoreTarget(method);
        m_ops = &MEMBER_OPS<ObjectClass, Method>;
    }

    // Reached through the ops table anyway. Kept out of line because GCC, once it inlines this
    // next to a small object of a class without virtual functions, warns about the (unused)
    // virtual-call branch of the member pointer call reading past the object.
    template <class ObjectClass, class Method>
    [[gnu::noinline]] static void InvokeMember(const Delegate& self, Args... args)
    {
        auto* object = static_cast<ObjectClass*>(const_cast<void*>(self.m_object));
        (object->*self.LoadTarget<Method>())(std::forward<Args>(args)...);
    }
    template <class Method> static bool EqualMembers(const Delegate& a, const Delegate& b)
    {
        return a.m_object == b.m_object && a.LoadTarget<Method>() == b.LoadTarget<Method>();
    }

    static void InvokeFree(const Delegate& self, Args... args)
    {
        self.LoadTarget<FreeFunction>()(std::forward<Args>(args)...);
    }
    static bool EqualFree(const Delegate& a, const Delegate& b)
    {
        return a.LoadTarget<FreeFunction>() == b.LoadTarget<FreeFunction>();
    }

    template <class Stored> static void InvokeCallable(const Delegate& self, Args... args)
    {
        std::invoke(*static_cast<Stored*>(self.m_callable.get()), std::forward<Args>(args)...);
    }
    static bool EqualCallables(const Delegate& a, const Delegate& b) { return a.m_callable == b.m_callable; }

    template <class ObjectClass, class Method>
    static constexpr Ops MEMBER_OPS{&InvokeMember<ObjectClass, Method>, &EqualMembers<Method>};
    static constexpr Ops FREE_OPS{&InvokeFree, &EqualFree};
    template <class Stored> static constexpr Ops CALLABLE_OPS{&InvokeCallable<Stored>, &EqualCallables};

    const Ops* m_ops = nullptr;
    const void* m_object = nullptr;
    alignas(void*) unsigned char m_target[TARGET_SIZE] = {};
    std::shared_ptr<void> m_callable;
};

} // namespace Engine
