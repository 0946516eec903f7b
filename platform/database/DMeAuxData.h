#pragma once

#include "platform/Export.h"

#include <memory>
#include <string>

class KQxXmlElement;

/// Data that a host's extension attaches to an object. It is opaque to the database, which keeps it as XML.
class KQ_API DMeAuxData
{
public:
    DMeAuxData() = default;

    /// From what GetText gave.
    explicit DMeAuxData(std::wstring text) : m_text(std::move(text)) {}

    /// Takes over an "AuxData" element with all that is in it.
    void LoadFromXML(const KQxXmlElement& element);

    /// Appends the "AuxData" element; nothing when no readable data is held.
    void SaveToXML(KQxXmlElement& parent) const;

    const std::wstring& GetText() const { return m_text; }

private:
    std::wstring m_text;
};

using DMeAuxDataPtr = std::shared_ptr<DMeAuxData>;
