#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "kq/styles/FWxStyle.h"
#include "platform/graphics/PLxStyleAssetProxy.h"
#include "platform/util/HNxGUID.h"

class KQxAssetPropDataSet;
class KQxVeltrinBlobWriter;
class KQxVeltrinLib;

/// The base of the styles whose whole definition is one asset: materials and appearances. The kinds are the host's.
///
/// The style only names its asset, and finds the instance on first use: an unchanged library asset in its library, any
/// other in the document's blob. All users of a library asset share one instance, so whoever means to change the asset
/// takes GetEditVeltrinAssetInstance first.
class KQ_API FWxVeltrinStyleBase : public FWxStyle, public PLxStyleAssetProxy
{
public:
    enum KQxVeltrinStyleFlags : uint32_t
    {
        Blank = 0,
        AtrributeDirty = 1, ///< What the kind derives from the asset is out of date. Only the kind clears it.
        CustomizedBeforeR17 = 2,
        SerializeRequired = 4, ///< The document's blob must be written anew. A library asset keeps it for ever.
        UpdatedBeforeR18 = 8,
        EmbedExternalResource = 16
    };

    explicit FWxVeltrinStyleBase(const DMeStream* stream);

    void Dump_Attributes(DMeDumpAttrs& attributes) const override;
    const DMeMetaType* GetMeta() const override;

    /// An override calls this body, which ignores a style that no asset backs.
    FWxStyle& operator=(const FWxStyle& other) override = 0;

    /// Shares a library asset and clones any other. An asset that is not named like this style becomes a copy that is.
    FWxVeltrinStyleBase& operator=(const FWxVeltrinStyleBase& other);

    /// An override calls this body, which compares the descriptions and the assets' GUIDs.
    bool operator==(const FWxStyle& other) const override = 0;

    /// Also renames the instance, if the style holds one, be it a library's.
    void SetStyleName(const std::wstring& name) override;
    bool Delete() override;

    /// Writes the ids and, if the style holds an instance, its values.
    int32_t SaveAttributes(KQxXmlElement& element) const override;

    /// Empty means the system appearance library.
    const std::wstring& GetVeltrinLibraryId() const override { return m_binding.libraryId; }

    /// Adds the asset to the document's next blob, and takes its id there as the reference label.
    /// @return false, changing neither label nor flags, when the asset does not belong in the blob or cannot be added.
    virtual bool SaveVeltrinAssetInstance(KQxVeltrinBlobWriter& writer);

    /// Lets the kind complete an instance that has come out of the blob.
    /// @return whether taking it on belongs to the open transaction.
    virtual bool PostResolve(KQxVeltrinAssetPtr& /*instance*/) const { return true; }

    /// Takes the instance and its GUID; null only lets go of the instance. One with the GUID and the definition of the
    /// instance held is ignored.
    virtual void SetVeltrinAssetInstance(const KQxVeltrinAssetPtr& instance, bool recordUndo) const;

    /// @param load whether to look for the instance when the style holds none, which the server variant never does.
    /// When the asset is not found the kind's default takes its place, GUID and all.
    virtual KQxVeltrinAssetPtr GetVeltrinAssetInstance(bool load) const;

    /// An instance that may be changed: a library asset is first swapped for a copy with a new GUID.
    virtual KQxVeltrinAssetPtr GetEditVeltrinAssetInstance(bool load) const;

    /// Restores the snapshot into the editable instance, under a new GUID. False without either.
    virtual bool SetVeltrinData(KQxAssetPropDataSet* data);

    /// @name Styles of earlier releases
    /// @{

    /// The name that the style had, and the one that it is to have now.
    virtual void GetMigratedNames(std::wstring& oldName, std::wstring& newName) = 0;
    virtual bool IsLibraryDefinition() = 0;
    virtual bool IsCustomizedDefinition() = 0;
    virtual bool LegacyValueEqual(const DMeRef<FWxVeltrinStyleBase>& /*other*/) { return true; }
    /// @}

    virtual void SetAttributeDirty() { SetFlag(AtrributeDirty); }

    /// Called before an editable instance is handed out, for as long as AtrributeDirty is set.
    virtual void OnEditDirtyAttributes() const = 0;

    /// For the host's editors to call; the library never does.
    virtual void OnEditFinished() = 0;

    /// Called when a library asset has just been swapped for its editable copy.
    virtual void OnEditCopyCreated() const = 0;

    /// Each translates a text from that language into the current style language. False keeps the text.
    /// @{
    virtual bool GetTranslatedName(const std::wstring& text, LANGID from, std::wstring& translated) = 0;
    virtual bool GetTranslatedDescription(const std::wstring& text, LANGID from, std::wstring& translated) = 0;
    virtual bool GetTranslatedCategory(const std::wstring& text, LANGID from, std::wstring& translated) = 0;
    /// @}

    /// Supplies the instance, or none, when neither the library nor the blob has the asset.
    virtual void CreateDefaultAssetInstance(KQxVeltrinAssetPtr& instance, bool& serializeRequired) const = 0;

    IAssetInstance* GetStyleAssetInstance(HNxGUID& guid) const override;

    uint32_t GetFlags() const { return m_binding.flags; }
    bool IsFlagOn(uint32_t mask) const { return (m_binding.flags & mask) != 0; }
    void SetFlag(uint32_t mask) const { m_binding.flags |= mask; }
    void UnsetFlag(uint32_t mask) const { m_binding.flags &= ~mask; }
    void ClearFlags() { m_binding.flags = Blank; }

    /// The asset's id in the document's blob; empty until it is first written there.
    std::wstring GetReferenceLabel() const { return m_binding.referenceLabel; }
    bool IsPersistedInBlob() const { return !m_binding.referenceLabel.empty(); }

    /// The asset's id in its library.
    const std::wstring& GetVeltrinMaterialId() const { return m_binding.materialId; }
    void SetVeltrinMaterialId(const std::wstring& id) { m_binding.materialId = id; }
    void SetVeltrinLibraryId(const std::wstring& id) { m_binding.libraryId = id; }

    /// Looks for the instance when the GUID is not known yet.
    HNxGUID GetVeltrinAssetGUID() const;
    void SetVeltrinAssetGUID(const HNxGUID& guid) { m_binding.guid = guid; }

    /// Marks the asset as a new version, in place: take the editable instance first.
    void RegenerateVeltrinAssetGUID();

    /// Whether the style holds an instance now.
    bool IsVeltrinInstanceValid() const { return m_instance.IsNotNull(); }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);

    /// The clone shares a library asset, and gets a copy of any other.
    HNxResult Clone(FWxVeltrinStyleBase* destination, DMeCloneCommander* commander) const;

protected:
    FWxVeltrinStyleBase(const std::wstring& name, FWxStyleEditFlag editFlag, const std::wstring& materialId,
                        const std::wstring& libraryId);
    FWxVeltrinStyleBase(const std::wstring& name, FWxStyleEditFlag editFlag);
    ~FWxVeltrinStyleBase() override;

    /// Takes both ids from the instance.
    /// @return the material id; empty, changing nothing, for no instance.
    std::wstring SetupVeltrinId(const KQxVeltrinAssetPtr& instance);

    /// Takes both ids, the description and the category from a library's asset, but not its GUID.
    void SetupVeltrinInfo(KQxVeltrinLib* library, const std::wstring& assetId);

private:
    friend class KQxLocalStylesManager;

    class UndoRecord;

    /// Which asset the style stands for: all that it stores.
    struct Binding
    {
        std::wstring referenceLabel;
        std::wstring materialId;
        std::wstring libraryId;
        mutable uint32_t flags = AtrributeDirty;
        mutable HNxGUID guid;
    };

    bool IsLibraryAsset() const;
    bool BelongsInBlob() const;
    bool HoldsUnsavedAsset() const;
    KQxVeltrinAssetPtr FindInLibrary() const;
    KQxVeltrinAssetPtr FindInBlob() const;

    /// Takes the instance without marking the attributes dirty.
    void Adopt(const KQxVeltrinAssetPtr& instance, bool recordUndo) const;

    /// Each returns the instance that the style then holds.
    /// @{
    KQxVeltrinAssetPtr AssignLibraryAsset();
    KQxVeltrinAssetPtr AssignCloneOf(const FWxVeltrinStyleBase& other);
    /// @}

    /// Call it before a change of the binding or the instance, which then belongs to the open transaction, if any.
    void RecordUndo(const KQxVeltrinAssetPtr& newInstance) const;

    Binding m_binding;
    mutable KQxVeltrinAssetPtr m_instance;
    uint32_t m_blobGeneration = 0; ///< How often writing the document's blob anew has been tried.
};

KQ_API const DMeMetaType& _InitMeta(const FWxVeltrinStyleBase*);
