#pragma once

#include <cstdlib>
#include <optional>
#include <string>

/// While it lives, the process's environment variable has the value, or is unset for null. Afterwards it has its
/// earlier value again, or is unset again.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char* name, const char* value) : m_name(name)
    {
        if (const char* earlier = std::getenv(name))
            m_earlier = earlier;
        Set(value);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    ~EnvironmentVariable() { Set(m_earlier ? m_earlier->c_str() : nullptr); }

    void Set(const char* value) const
    {
        if (value)
            setenv(m_name.c_str(), value, 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name;
    std::optional<std::string> m_earlier;
};
