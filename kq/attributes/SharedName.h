#pragma once

#include "platform/Export.h"

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

/// A name that every holder of an equal name shares: a million attributes of a few names keep a few texts. The text
/// never changes; assigning lets go of the old one, and the last holder of a text frees it. Safe to use from several
/// threads.
class KQ_API SharedName
{
public:
    /// The empty name, which holds nothing.
    SharedName() = default;
    explicit SharedName(std::wstring_view text);
    SharedName(const SharedName& other) : m_entry(other.m_entry) { AddHolder(); }
    SharedName(SharedName&& other) noexcept : m_entry(std::exchange(other.m_entry, nullptr)) {}
    SharedName& operator=(const SharedName& other);
    SharedName& operator=(SharedName&& other) noexcept;
    ~SharedName()
    {
        if (m_entry)
            Release();
    }

    /// Valid while this holds the name.
    const std::wstring& Text() const { return m_entry ? m_entry->text : Empty(); }

private:
    friend class StableName;

    struct Entry
    {
        explicit Entry(std::wstring_view name) : text(name) {}

        const std::wstring text;
        std::atomic<size_t> holders = 1;
    };
    struct Texts;
    struct Recent;

    static Texts& TheTexts();
    static const std::wstring& Empty();

    void AddHolder() const
    {
        if (m_entry)
            m_entry->holders.fetch_add(1, std::memory_order_relaxed);
    }
    void Release();

    Entry* m_entry = nullptr;
};
