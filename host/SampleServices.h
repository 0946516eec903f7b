#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

/// An ordered list of a host's services, found by their class. They are destroyed last first.
template <class Service>
class SampleServices
{
public:
    SampleServices() = default;
    SampleServices(const SampleServices&) = delete;
    SampleServices& operator=(const SampleServices&) = delete;
    ~SampleServices() { Clear(); }

    template <class T, class... Arguments>
    T& Add(Arguments&&... arguments)
    {
        auto service = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& added = *service;
        m_services.push_back(std::move(service));
        return added;
    }

    /// @throws std::logic_error when there is none of that class.
    template <class T>
    T& Get() const
    {
        for (const auto& service : m_services)
        {
            if (auto* found = dynamic_cast<T*>(service.get()))
                return *found;
        }
        throw std::logic_error("The sample host has no such service.");
    }

    const std::vector<std::unique_ptr<Service>>& All() const { return m_services; }

    void Clear()
    {
        while (!m_services.empty())
            m_services.pop_back();
    }

private:
    std::vector<std::unique_ptr<Service>> m_services;
};
