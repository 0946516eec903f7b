#pragma once

#include "kq/KQxListEntry.h"
#include "kq/stylekinds/KQxLayerStyle.h"
#include "kq/styles/KQxStyleRef.h"
#include "platform/database/HNxTranslatingString.h"
#include "platform/util/HNxResult.h"

class HNxMorvelinStringTranslator;

/// The layer and the object style that a new object of one kind gets. An entry is made in the segment of the
/// KQxObjectDefaultsStyle that is to own it, and holds its styles as a KQxStyleRef does.
class KQ_API KQxObjectDefaultsStyleEntry : public DMeVMeta, public KQxListEntry
{
public:
    /// Neither asks whether the object style suits the kind of object.
    /// @{
    KQxObjectDefaultsStyleEntry(const HNxTranslatingString& visibleName, const std::string& internalName,
                                const DMeRef<KQxLayerStyle>& layer, const DMeRef<FWxStyle>& objectStyle,
                                uint32_t category);
    KQxObjectDefaultsStyleEntry(const HNxMorvelinStringTranslator* translator, const std::string& internalName,
                                const DMeRef<KQxLayerStyle>& layer, const DMeRef<FWxStyle>& objectStyle,
                                uint32_t category);
    /// @}

    explicit KQxObjectDefaultsStyleEntry(const DMeStream* stream) : DMeVMeta(stream) {}
    KQxObjectDefaultsStyleEntry(const KQxObjectDefaultsStyleEntry& other);
    KQxObjectDefaultsStyleEntry& operator=(const KQxObjectDefaultsStyleEntry&) = delete;

    const DMeMetaType* GetMeta() const override;

    /// The styles are compared by name, without regard to case. The visible name takes no part.
    bool operator==(const KQxObjectDefaultsStyleEntry& other) const;

    /// What the user calls the kind of object.
    std::wstring Name() const { return m_visibleName.GetString(); }
    const HNxTranslatingString& VisibleName() const { return m_visibleName; }

    /// The name of the kind of object in every language, such as "HoleTable".
    const std::string& InternalName() const { return m_internalName; }

    /// A number by which the host groups the entries.
    uint32_t Category() const { return m_category; }

    DMeRef<KQxLayerStyle> Layer() const { return m_layer.Get(); }
    void Layer(const DMeRef<KQxLayerStyle>& layer) { m_layer = layer; }

    DMeRef<FWxStyle> ObjectStyle() const { return m_objectStyle.Get(); }

    /// Refuses, with a developer alert, a style that is not of the collection which the host's IFxStyleStaticUtil names
    /// for the kind of object.
    void ObjectStyle(const DMeRef<FWxStyle>& style);

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream) { Load(stream); }
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context) { FixPtrs(context); }
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult PostRestoreMigrate(DMeMetaContext& context) { return PostRestore(context); }
    HNxResult Clone(KQxObjectDefaultsStyleEntry* destination, DMeCloneCommander* commander) const;
    HNxResult PostClone(const KQxObjectDefaultsStyleEntry* source, DMeCloneCommander* commander);

private:
    friend class KQxObjectDefaultsStyle;

    bool Suits(const FWxStyle& style) const;

    /// Counts once, however often it is called.
    void CountRestoredUses();

    HNxTranslatingString m_visibleName;
    std::string m_internalName;
    KQxStyleRef<KQxLayerStyle> m_layer;
    KQxStyleRef<FWxStyle> m_objectStyle;
    uint32_t m_category = 0;
    bool m_hasUncountedUses = false;
};

KQ_API const DMeMetaType& _InitMeta(const KQxObjectDefaultsStyleEntry*);
