#pragma once

#include "kq/stylekinds/KQxSceneOptions.h"
#include "kq/stylekinds/KQxViewOrientation.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/util/Bytes.h"
#include "platform/util/HNxGUID.h"

class FWxVeltrinStyleBase;
class KQxOutgoingStyleReferencesFromSeg;
class KQxVeltrinAssetPtr;
class KQxVeltrinBlobData;
class KQxVeltrinBlobReader;
class UFRxDocument;
class UFRxRep;

/// The styles of one document, with its home view and its scene options. The host makes one for every document, and
/// names it through IFxStyles.
class KQ_API KQxLocalStylesManager : public KQxStylesManager
{
public:
    enum class PurgeType : int32_t
    {
        kEqualToLibrary = 0,
        kAllUnused = 1 ///< Asks no permission, and takes the styles whose purge policy is manual too.
    };

    enum class VeltrinBasedStypeUpdateOption : int32_t
    {
        kFromActiveLibrary = 1,
        kFromOwnLibrary = 2
    };

    using OutgoingRefs = DMeRef<KQxOutgoingStyleReferencesFromSeg>;

    KQxLocalStylesManager() = default;
    explicit KQxLocalStylesManager(const DMeStream* stream) : KQxStylesManager(stream), m_view(stream) {}
    ~KQxLocalStylesManager() override;

    /// The manager that the database's IFxStyles names; null when there is none.
    static KQxLocalStylesManager* Of(const DMeDatabase* database);

    const DMeMetaType* GetMeta() const override;

    /// Never null.
    FWxStylesCollection* GetStylesCollection(const std::string& name, const std::wstring& libraryId) const override;
    bool IsGlobal() const override { return false; }
    void CopyStyle(const FWxStyleRefs& styles) override;
    DMeRef<FWxStyle> CopyStyle(const DMeRef<FWxStyle>& style) override;

    /// A document has one collection of a kind, whatever the id.
    /// @param create whether to make a missing one, and to load the library's of that name and id.
    FWxStylesCollection* GetLocalStylesCollection(const std::string& name, const std::wstring& libraryId,
                                                  bool create) const;

    /// Replaces an asset-backed style's name of an earlier release by its current one.
    /// @param collectionName empty to ask the collections of all asset-backed kinds.
    /// @return whether the name has changed.
    bool GetMigratedStyleName(std::wstring& name, const std::string& collectionName,
                              KQxStyleTypes::EKQxStyleFilter filter);

    /// @name All styles at once
    /// @{

    /// Overwrites every style that differs from its library copy, local edits too, and appends it to `updated`.
    void UpdateStyles(DMeVector<FWxStyle*>& updated, bool setAutomaticPurge, VeltrinBasedStypeUpdateOption option);

    /// Deletes unused styles.
    /// @param repeat whether to go on with those that only the deleted ones used.
    /// @param keep may be null.
    /// @return whether any was deleted.
    bool PurgeStyles(PurgeType type, bool repeat, const FWxStyleRefs* keep, bool leaveAssetKinds);
    bool CanPurgeStyles() const;

    /// Copies to the library the styles of those collections that it lacks and the host allows, and saves the library.
    void HarvestStyles(const std::vector<std::string>& collectionNames);

    void CleanAllStyleEdits();

    /// Copies in the library styles that the document's collection lacks; nothing when there is no such collection.
    void CacheAllStylesInCollection(const std::string& collectionName);
    /// @}

    /// @name The uses of styles by each segment
    /// @{

    /// Made when it is missing, provided that the host calls the segment a document segment; null otherwise.
    OutgoingRefs GetOutgoingStyleRefsForSegment(DMeSegment* segment);
    void SetOutgoingStyleRefsForSegment(DMeSegment* segment, const OutgoingRefs& record);

    /// Takes the recorded uses of the style off its count.
    void ClearOutgoingStyleReferences(const DMeRef<FWxStyle>& style);

    /// For a segment that goes away: gives back all its uses and deletes its record.
    void ClearKQxStyleRefsFromSegMap(DMeSegment* segment);

    /// Forgets the recorded uses of the style, and leaves its count alone.
    void ResetUseCount(FWxStyle* style);
    /// @}

    /// @name Export files
    /// @{

    /// Copies the styles of an export file into the document, overwriting those of the same name.
    /// @param imported may be null; otherwise replaced by the document styles that were made or overwritten.
    HNxResult ImportStyle(const std::wstring& path, std::vector<FWxStyle*>* imported = nullptr);

    /// Resolves the text of FWxStyle::GetStyleReference in the document, else in the library; null when it cannot.
    DMeRef<FWxStyle> GetStyleByReference(const std::wstring& reference);
    /// @}

    /// @name The document's assets
    /// The reader of the asset blob is made once, by whichever call comes first.
    /// @{

    /// True also for a file without a blob; false for a path that names no file of its own, or one that the host
    /// refuses.
    bool InitVeltrinBlobReader(const std::wstring& path);
    bool InitVeltrinBlobReader(UFRxDocument* document);

    /// The asset of that id in the blob; null when there is none.
    KQxVeltrinAssetPtr ResolveAssetInstance(const std::wstring& assetId, bool resolveEmbeddedResources);

    /// Hands the document its blob, written anew when a style asks for that; nothing without asset-backed styles. When
    /// an asset cannot be written the old blob stays, and the styles go on asking.
    /// @return false when a style holds a version of its asset that the blob lacks: saving the document would lose it.
    bool SaveVeltrinBlob(UFRxRep* rep);

    /// Makes the styles let go of their assets, and so of edits that were not saved.
    void ReleaseVeltrinReferences();

    /// Appends the material and appearance styles, and sorts the whole vector.
    void GetAllLocalVeltrinStyles(DMeVector<FWxStyle*>& styles) const;
    /// @}

    /// @name Scene options
    /// @{
    const KQxSceneOptions& GetSceneOptions() const { return m_scene; }
    void SetSceneOptions(const KQxSceneOptions& options) { m_scene = options; }
    void SetSceneOptionsGroundPlane(double minor, int32_t major);
    /// @}

    /// @name The home view
    /// @{
    void GetHomeView(KQxViewOrientation& view) const { view = m_view; }
    void SetHomeView(const KQxViewOrientation& view) { m_view = view; }
    bool IsHomeViewSetByUser() const { return m_view.GetHomeViewSetByUser(); }
    bool GetIsHomeViewIsometricOverride() const { return m_view.IsIsometricOverride(); }
    void SetIsHomeViewIsometricOverride(bool isometric) { m_view.SetIsometricOverride(isometric); }
    KrGeVector3d GetIsoVec() const { return m_view.GetViewDirectionVec(); }
    KrGeVector3d GetIsoUpVec() const { return m_view.GetViewDirectionUpVec(); }
    KrGeVector3d GetDefaultIso() const { return m_view.GetFloatingCameraDirectionVector(); }
    void SetDefaultIso(const KrGeVector3d& direction) { m_view.SetFloatingCameraDirectionVector(direction); }
    KrGeVector3d GetDefaultIsoUpVec() const { return m_view.GetFloatingCameraUpVector(); }
    void SetDefaultIsoUpVec(const KrGeVector3d& up) { m_view.SetFloatingCameraUpVector(up); }
    void ClearDefaultDesignView() { m_view.ClearDefaultDesignView(); }
    /// @}

    /// @name The navigation cube
    /// @{
    KrGeVector3d GetFrontView() const { return m_view.GetGlovikFrontVector(); }
    KrGeVector3d GetDefaultFrontView() const { return GetFrontView(); }
    void SetDefaultFrontView(const KrGeVector3d& front) { m_view.SetGlovikFrontVector(front); }
    KrGeVector3d GetUpView() const { return m_view.GetGlovikUpVector(); }
    KrGeVector3d GetDefaultUpView() const { return GetUpView(); }
    void SetDefaultUpView(const KrGeVector3d& up) { m_view.SetGlovikUpVector(up); }
    void SetFrontAndUpViews(const KrGeVector3d& front, const KrGeVector3d& up);
    void SetFrontAndUpViewOverrides(const KrGeVector3d& front, const KrGeVector3d& up);
    void SetUseFUOverrides(bool use) { m_view.SetUseGlovikOverrides(use); }
    bool IsGlovikFrontUpSetByUser() const { return m_view.GetGlovikFrontUpSetByUser(); }
    void SetGlovikFrontUpSetByUser(bool setByUser) { m_view.SetGlovikFrontUpSetByUser(setByUser); }
    void OnResetFrontCmd() { m_view.ResetGlovik(); }
    float GetCompassAngle() const { return m_view.GetGlovikCompassAngle(); }
    void SetCompassAngle(float angle) { m_view.SetGlovikCompassAngle(angle); }
    bool GetCompassOn() const { return m_view.GetGlovikCompassOn(); }
    void SetCompassOn(bool on) { m_view.SetGlovikCompassOn(on); }
    static void SetSystemDefaultFrontAndUpViews(const KrGeVector3d& front, const KrGeVector3d& up);
    /// @}

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    void FixPtrsMigrate(DMeMetaContext& context) { FixPtrs(context); }
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult PostRestoreMigrate(DMeMetaContext& context);
    HNxResult Clone(KQxLocalStylesManager* destination, DMeCloneCommander* commander) const;
    HNxResult PostClone(const KQxLocalStylesManager* source, DMeCloneCommander* commander);

protected:
    /// Files a segment's record anew when the segment's GUID has changed since the record was made.
    void ReinitializeStyleRefsMap(DMeSegment* segment);

    /// The bytes are not used when there is a reader already.
    bool CreateVeltrinBlobReader(const Bytes& blob);

private:
    DMeRef<FWxStyle> CloneIntoDocument(const FWxStyle& style, const FWxStylesCollection& collection);
    bool PurgeOnce(PurgeType type, const FWxStyleRefs& sortedKeep, bool leaveAssetKinds);
    void LoadCollections(DMeStream& stream);
    void RewriteBlob(const std::vector<FWxVeltrinStyleBase*>& styles);

    /// @return whether the blob has every asset that belongs in it.
    static bool WriteAssets(const std::vector<FWxVeltrinStyleBase*>& styles, KQxVeltrinBlobData& blob);

    KQxViewOrientation m_view;
    KQxSceneOptions m_scene;
    DMeMap<HNxGUID, OutgoingRefs> m_outgoingRefs;           ///< By the GUID of the segment.
    DMeMap<const DMeSegment*, HNxGUID> m_filedSegmentGuids; ///< Under which GUID each record was made.
    KQxVeltrinBlobReader* m_blobReader = nullptr;           ///< Owned; in the manager's segment.
};

KQ_API const DMeMetaType& _InitMeta(const KQxLocalStylesManager*);

/// Whether the file is a document that the host does not allow to be read.
KQ_API bool CannotReadVeltrinBlob(const std::wstring& path);
