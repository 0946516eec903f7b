#pragma once

#include "host/SampleServices.h"
#include "platform/os/Modules.h"

#include <string>

/// A service of the whole process. It offers itself, typically through a DMeStaticInterface member, while it lives.
class SampleHostService
{
public:
    virtual ~SampleHostService() = default;
};

/// The application around the library: it sets the platform's folders, loads the library and offers the process-wide
/// services. One may exist at a time, and it outlives its documents.
class SampleHost
{
public:
    /// The host writes only below the folder, into which it first copies the sample data that is not there yet.
    /// @throws std::runtime_error when that fails or the library does not load.
    explicit SampleHost(const std::wstring& folder);
    SampleHost(const SampleHost&) = delete;
    SampleHost& operator=(const SampleHost&) = delete;
    ~SampleHost();

    /// The path of a file in the host's folder.
    std::wstring Path(std::wstring_view name) const;

    template <class Service>
    Service& Get() const
    {
        return m_services.Get<Service>();
    }

private:
    void UseOwnFolders() const;
    void AddServices();

    std::wstring m_folder;
    HMODULE m_library = nullptr;
    SampleServices<SampleHostService> m_services;
};
