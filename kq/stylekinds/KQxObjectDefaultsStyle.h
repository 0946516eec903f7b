#pragma once

#include "kq/stylekinds/KQxObjectDefaultsStyleEntry.h"

/// Which layer and which object style a new object of each kind gets: an ordered list of entries, which the style owns.
/// The list of a loaded style may hold null.
class KQ_API KQxObjectDefaultsStyle : public FWxStyle
{
public:
    using Entry = KQxObjectDefaultsStyleEntry;

    /// A style without entries, in that very segment.
    static KQxObjectDefaultsStyle* CreateStyle(DMeSegment* segment, const std::wstring& name,
                                               FWxStyleEditFlag editFlag);

    /// A nameless library style from a "Style" element, with the entries that a file of that version lacks.
    /// @throws HNxResult when an entry names a style that cannot be found, or has no layer element.
    static FWxStyle* CreateStyle(const KQxXmlElement& element, int32_t fileVersion);

    /// The current version, in documents and in files alike.
    static int32_t GetVersion();
    static const std::string& GetInternalStylesCollectionNameStatic();

    /// Takes the entries, each of which must be listed only once.
    KQxObjectDefaultsStyle(const std::wstring& name, FWxStyleEditFlag editFlag, const std::vector<Entry*>& entries);
    explicit KQxObjectDefaultsStyle(const DMeStream* stream) : FWxStyle(stream) {}
    ~KQxObjectDefaultsStyle() override;

    const DMeMetaType* GetMeta() const override;

    /// Does nothing for a style of another kind.
    FWxStyle& operator=(const FWxStyle& other) override;
    KQxObjectDefaultsStyle& operator=(const KQxObjectDefaultsStyle& other);

    /// The entries must be equal in their order. Nothing equals a style that lies in no segment.
    bool operator==(const FWxStyle& other) const override;

    void UpdateDependents() override { NotifyOfEdits(); }

    using FWxStyle::GetReferencedStyles;
    void GetReferencedStyles(FWxStyleRefs& styles, Paths* paths, const std::wstring& prefix,
                             EGetReferencedStylesOptions options) const override;
    int32_t SaveAttributes(KQxXmlElement& element) const override;
    std::wstring GetStylesCollectionName() const override;
    const std::string& GetInternalStylesCollectionName() const override;

    /// Takes the entry, even when its internal name is taken.
    /// @return false for null and for an entry that is listed already.
    bool AddEntry(Entry* entry);

    /// Takes the entry of that name off the list; the caller, who has looked it up before, owns it then. A second entry
    /// of that name cannot be found by name until the style is loaded again.
    bool RemoveEntry(const std::string& internalName);

    /// How many there are.
    uint32_t ObjectDefaultsEntries() const { return static_cast<uint32_t>(m_entries.size()); }
    Entry* ObjectDefaultsEntry(uint32_t index) const { return m_entries.at(index); }

    /// The first entry of exactly that name, or null.
    Entry* ObjectDefaultsEntry(const std::string& internalName) const;

    /// Adds the entries for the geometry and the text of symbols, borders and title blocks, which start out like those
    /// of sketches.
    void AddSketchEnvironmentEntries();

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context) { FixPtrs(context); }
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult PostRestoreMigrate(DMeMetaContext& context);
    HNxResult Clone(KQxObjectDefaultsStyle* destination, DMeCloneCommander* commander) const;

protected:
    void PostLoadStyle(int32_t fileVersion) override;
    void DoReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle) override;

private:
    void RebuildIndex();
    void DeleteEntries();
    void DropObsoleteEntries(uint16_t storedVersion);

    DMeVector<Entry*> m_entries;
    DMeMap<std::string, Entry*> m_entriesByName;
};

KQ_API const DMeMetaType& _InitMeta(const KQxObjectDefaultsStyle*);
