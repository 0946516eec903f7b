#pragma once

#include <type_traits>
#include <utility>

/// Gives a variable its present value back when the scope ends.
template <class T>
class [[nodiscard]] ScopedValue
{
public:
    explicit ScopedValue(T& variable) : m_variable(variable), m_saved(variable) {}
    /// Sets the variable for the length of the scope.
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : m_variable(variable), m_saved(std::exchange(variable, std::move(value)))
    {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = std::move(m_saved); }

    const T& Saved() const { return m_saved; }

private:
    T& m_variable;
    T m_saved;
};

/// Runs an action, which must not throw, when the scope ends.
template <class Action>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit()
    {
        if (m_armed)
            m_action();
    }

    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};
