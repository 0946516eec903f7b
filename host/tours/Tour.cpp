/*
 * Reports the steps of a tour: Save and Open go through Check, which throws on failure and
 * otherwise leaves the printing to Say.
 */
#include "host/tours/Tour.h"

#include "platform/util/HNxString.h"

#include <iostream>

void Tour::Say(std::wstring_view line) const
{
    if (m_isShown)
        std::cout << "  " << HNx::MakeNarrowString(line) << std::endl;
}

void Tour::Check(bool worked, std::wstring_view line) const
{
    // Applies even when nothing is printed; the exception carries the line that success would have
    // shown.
    if (!worked)
        throw std::runtime_error(HNx::MakeNarrowString(line));
    Say(line);
}

void Tour::Save(SampleDocument& document, std::wstring_view name) const
{
    Check(document.Save(Path(name)).IsSuccess(), L"Saved " + std::wstring(name));
}

std::unique_ptr<SampleDocument> Tour::Open(std::wstring_view name, UFRxDocumentType type) const
{
    auto document = SampleDocument::Open(Path(name), type);
    Check(document != nullptr, L"Opened " + std::wstring(name));
    return document;
}
