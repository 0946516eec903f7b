#pragma once

#include "kq/stylekinds/KQxStylesStandard.h"

/// The style assignment of one of the host's objects, which owns it: the object's layer and object style are those that
/// its standard gives to its kind of object, unless they are overridden. It holds its styles as a KQxStyleRef does.
class KQ_API KQxObjectStyleRef : public DMeVMeta
{
public:
    /// Without a standard these take the one that the document's IFxStandardUtil names.
    /// @{
    KQxObjectStyleRef();
    KQxObjectStyleRef(const DMeRef<KQxStylesStandard>& standard, const std::string& objectTypeName,
                      const DMeRef<KQxLayerStyle>& layer, const DMeRef<FWxStyle>& objectStyle);
    /// @}

    explicit KQxObjectStyleRef(const DMeStream* stream) : DMeVMeta(stream) {}

    /// A missing standard stays missing.
    /// @{
    KQxObjectStyleRef(const KQxObjectStyleRef&) = default;
    KQxObjectStyleRef& operator=(const KQxObjectStyleRef&) = default;
    /// @}

    void Dump_Name(DMeDumpNames& names) const override;
    void Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const override;
    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    /// The override, even one whose style is gone; else the standard's default; else null.
    /// @{
    DMeRef<KQxLayerStyle> Layer() const;
    DMeRef<FWxStyle> ObjectStyle() const;
    /// @}

    /// Null takes the override away.
    /// @{
    void Layer(const DMeRef<KQxLayerStyle>& layer) { m_layer = layer; }
    void ObjectStyle(const DMeRef<FWxStyle>& style) { m_objectStyle = style; }
    /// @}

    bool IsLayerOverriden() const { return m_layer.IsSet(); }
    bool IsObjectStyleOverriden() const { return m_objectStyle.IsSet(); }

    /// The internal name of the object defaults' entry.
    std::string ObjectTypeName() const { return m_objectTypeName; }
    void ObjectTypeName(const std::string& name) { m_objectTypeName = name; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult Clone(KQxObjectStyleRef* destination, DMeCloneCommander* commander) const;
    HNxResult PostClone(const KQxObjectStyleRef* source, DMeCloneCommander* commander);

private:
    void EnsureValidStandard();
    const KQxObjectDefaultsStyleEntry* GetObjectDefaultsEntry() const;

    KQxStyleRef<KQxStylesStandard> m_standard;
    KQxStyleRef<KQxLayerStyle> m_layer;
    KQxStyleRef<FWxStyle> m_objectStyle;
    std::string m_objectTypeName;
};

KQ_API const DMeMetaType& _InitMeta(const KQxObjectStyleRef*);
