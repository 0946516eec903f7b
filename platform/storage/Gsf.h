#pragma once

// Private to the platform: what its users of libgsf share.

#include <gsf/gsf.h>

#include <array>
#include <memory>

struct GsfReleaser
{
    void operator()(void* object) const { g_object_unref(object); }
};

template <class T>
using GsfPtr = std::unique_ptr<T, GsfReleaser>;

/// Keeps the messages of libgsf off standard error. They matter: it complains of damage, then carries on without the
/// damaged entry.
class GsfComplaints
{
public:
    GsfComplaints()
    {
        const auto note = [](const char*, GLogLevelFlags, const char*, void* heard) {
            *static_cast<bool*>(heard) = true;
        };
        for (size_t i = 0; i < kDomains.size(); ++i)
            m_handlers[i] = g_log_set_handler(kDomains[i], G_LOG_LEVEL_MASK, note, &m_heard);
    }

    GsfComplaints(const GsfComplaints&) = delete;
    GsfComplaints& operator=(const GsfComplaints&) = delete;

    ~GsfComplaints()
    {
        g_set_printerr_handler(m_printer);
        for (size_t i = 0; i < kDomains.size(); ++i)
            g_log_remove_handler(kDomains[i], m_handlers[i]);
    }

    bool Heard() const { return m_heard; }

private:
    static constexpr std::array<const char*, 5> kDomains{"libgsf", "libgsf:msole", "GLib", "GLib-GObject", nullptr};

    std::array<guint, kDomains.size()> m_handlers{};
    /// The zip reader prints a bad header past the log, and then fails.
    GPrintFunc m_printer = g_set_printerr_handler([](const char*) {});
    bool m_heard = false;
};
