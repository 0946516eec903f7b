#pragma once

#include "kq/stylekinds/KQxObjectStyleRef.h"
#include "platform/interfaces/IFxObjectStyleSupportStatic.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/StoredForms.h"
#include "tests/support/StyleNames.h"
#include "tests/support/StylesTest.h"
#include "tests/support/Xml.h"

/// Takes the place of the host's upgrades, and only notes which are asked for.
class RecordedUpgrades : public IFxObjectStyleSupportStatic
{
public:
    void UpgradeObjectDefaults(Upgrade upgrade, KQxObjectDefaultsStyle&) override;

    /// Their numbers since the last call, separated by blanks.
    std::string Take() { return std::exchange(m_numbers, {}); }

private:
    std::string m_numbers;
    DMeStaticInterface m_offer{kId, *this};
};

/// A test of the library's own style kinds, in a drawing.
class StyleKindsTest : public StylesTest
{
protected:
    using Layer = KQxLayerStyle;
    using Defaults = KQxObjectDefaultsStyle;
    using Entry = KQxObjectDefaultsStyleEntry;
    using Kinds = std::vector<std::string>;

    static constexpr const char* kLayers = "Layers";
    static constexpr const char* kDefaults = "ObjectDefaults";

    StyleKindsTest() { StartDocument(UFRxDocumentType::kDrawing); }

    void StartDocument(UFRxDocumentType type) { m_document = SampleDocument::Create(type); }
    static void UseLibraryFiles();

    /// Adds the style to the collection of its kind where it lives.
    template <class Style>
    Style* Enter(Style* style) const
    {
        const std::string& kind = style->GetInternalStylesCollectionName();
        (DMe::DatabaseOf(style) ? DocumentStyles(kind) : LibraryStyles(kind)).AddStyle(style);
        return style;
    }

    /// In the document, unless a segment is given.
    /// @{
    Layer* AddLayer(const std::wstring& name, DMeSegment* segment = nullptr) const;
    Defaults* AddDefaults(const std::wstring& name, DMeSegment* segment = nullptr) const;
    /// @}

    static Entry* AddEntry(Defaults& defaults, const std::string& kind, const DMeRef<Layer>& layer = nullptr,
                           const DMeRef<FWxStyle>& objectStyle = nullptr, uint32_t category = 0);

    Layer* FindLayer(const std::wstring& name) const;
    Defaults* FindDefaults(const std::wstring& name) const;

    /// The internal names of the entries; "null" for a null one.
    static Kinds KindsIn(const Defaults& defaults);
    static size_t CountEntriesIn(const DMeSegment* segment);

    static bool AreEqual(const FWxStyle* a, const FWxStyle* b) { return *a == *b; }

    /// Have the next ReopenAsStored write the class in that version.
    /// @{
    void StoreLayersAs(uint16_t version);
    void StoreDefaultsAs(uint16_t version);
    void StorePlainEntryNames();
    /// @}

    void ReopenAsStored() { Reopen(m_document, std::exchange(m_stored, {})); }

    StoredAs m_stored;
};
