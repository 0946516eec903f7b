/*
 * Builds the styles, entries and stored forms that the style kind tests share. The functions that
 * add a style create it in a segment and enter it in its collection, and those that find one look
 * in the current document. The ones that store merely register a writer in m_stored, which takes
 * effect when ReopenAsStored hands it over.
 */
#include "tests/kq/stylekinds/StyleKindsFixture.h"

#include "platform/database/DMeValueData.h"

// Leaves the defaults as they are. Upgrades numbered 1 and then 3 would give "1 3".
void RecordedUpgrades::UpgradeObjectDefaults(Upgrade upgrade, KQxObjectDefaultsStyle&)
{
    m_numbers += (m_numbers.empty() ? "" : " ") + std::to_string(static_cast<uint32_t>(upgrade));
}

void StyleKindsTest::UseLibraryFiles()
{
    KQxGlobalStylesManager::DrawingManager_DisableGlobalStyles(false);
    KQxGlobalStylesManager::Unload();
}

// The settings are fixed, so layers made here differ at most by name and segment.
KQxLayerStyle* StyleKindsTest::AddLayer(const std::wstring& name, DMeSegment* segment) const
{
    return Enter(Layer::CreateStyle(segment ? segment : m_document->PrimarySegment(), name, FWxStyle::ModDel,
                                    {1, 0.5f, 0, 1}, 0.05, 28102, true, 2.0, false, true, false));
}

KQxObjectDefaultsStyle* StyleKindsTest::AddDefaults(const std::wstring& name, DMeSegment* segment) const
{
    return Enter(Defaults::CreateStyle(segment ? segment : m_document->PrimarySegment(), name, FWxStyle::ModDel));
}

KQxObjectDefaultsStyleEntry* StyleKindsTest::AddEntry(Defaults& defaults, const std::string& kind,
                                                      const DMeRef<Layer>& layer, const DMeRef<FWxStyle>& objectStyle,
                                                      uint32_t category)
{
    // Created in the segment of the defaults, which may be the library's and not the document's.
    auto* entry =
        new (defaults.GetSegment()) Entry(HNxTranslatingString(kind, 0, {}), kind, layer, objectStyle, category);
    defaults.AddEntry(entry);
    return entry;
}

// Null if the document has no layer of that name.
KQxLayerStyle* StyleKindsTest::FindLayer(const std::wstring& name) const
{
    return dynamic_cast<Layer*>(DocumentStyles(kLayers).FindOwnStyle(name));
}

KQxObjectDefaultsStyle* StyleKindsTest::FindDefaults(const std::wstring& name) const
{
    return dynamic_cast<Defaults*>(DocumentStyles(kDefaults).FindOwnStyle(name));
}

StyleKindsTest::Kinds StyleKindsTest::KindsIn(const Defaults& defaults)
{
    Kinds kinds;
    for (uint32_t i = 0; i < defaults.ObjectDefaultsEntries(); ++i)
        kinds.push_back(defaults.ObjectDefaultsEntry(i) ? defaults.ObjectDefaultsEntry(i)->InternalName() : "null");
    return kinds;
}

// Goes through the objects of the segment and not through any defaults, so an entry that no
// defaults list any more is counted as well.
size_t StyleKindsTest::CountEntriesIn(const DMeSegment* segment)
{
    return std::ranges::count(segment->Objects(), _GetMeta<Entry>(), &DMeVMeta::GetMeta);
}

void StyleKindsTest::StoreLayersAs(uint16_t version)
{
    // The order is that of the stored layout. Version 3 adds the printable flag and version 4 the
    // XRef flag, so version 2 ends with ScaleByLineWeight.
    m_stored.Version<Layer>(version, [=](DMeStream& stream, const Layer& layer) {
        stream.Write(layer.LineThickness(), layer.LinePattern());
        WriteEmbedded(stream, layer.Color());
        stream.Write(layer.Visible(), layer.LineTypeScale(), layer.ScaleByLineWeight());
        if (version >= 3)
            stream.Write(layer.Printable());
        if (version >= 4)
            stream.Write(layer.XRef());
    });
}

void StyleKindsTest::StoreDefaultsAs(uint16_t version)
{
    // The contents are the same whatever the version; the number given to Version is all that
    // differs.
    m_stored.Version<Defaults>(version, [](DMeStream& stream, const Defaults& defaults) {
        std::vector<Entry*> entries;
        for (uint32_t i = 0; i < defaults.ObjectDefaultsEntries(); ++i)
            entries.push_back(defaults.ObjectDefaultsEntry(i));
        WriteVector(stream, entries);
    });
}

void StyleKindsTest::StorePlainEntryNames()
{
    m_stored.Version<Entry>(0, [](DMeStream& stream, const Entry& entry) {
        // The prefix marks names that were read from this form: "Note" is stored as "Old Note".
        stream.Write(L"Old " + entry.Name(), entry.InternalName(), entry.Layer(), entry.ObjectStyle(),
                     entry.Category());
    });
}
