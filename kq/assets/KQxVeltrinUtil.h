#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "kq/styles/KQxStyleTypes.h"
#include "platform/units/IDesignPropertyUnits.h"
#include "platform/util/Bytes.h"
#include "platform/util/ScopeGuards.h"

class DMeDatabase;
class FWxStylesCollection;
class FWxVeltrinStyleBase;
struct HNxGUID;
class KQxAssetPropDataSet;
class KQxLocalStylesManager;
class KQxXmlElement;
struct PLxColor;

/// Reads and changes asset instances, so that nobody else needs the asset platform's interfaces.
///
/// Unless a member says otherwise, a null asset, or a property that is missing or of another kind, gives false, an
/// empty text or a null handle, and leaves the outputs and the asset alone.
class KQ_API KQxVeltrinUtil
{
public:
    KQxVeltrinUtil() = delete;

    /// @name The asset locale
    /// @{
    /// The platform's code for the language, "eng" for one without its own. 0 means the asset language.
    static std::wstring GetVeltrinLocale(uint32_t languageId = 0);
    /// The asset language, under which all texts are read. Unless one was set, the running language becomes it.
    static uint32_t GetVeltrinLocaleID();
    /// 0 has the next query take the running language again.
    static void SetVeltrinLocale(uint32_t languageId);
    /// @}

    /// @name Identity
    /// @{
    /// What follows the first colon; the whole id when it has none.
    static std::wstring GetAssetSharingKey(const std::wstring& id);
    /// The sharing key of the definition's id.
    static std::wstring GetAssetInstanceId(const KQxVeltrinAssetPtr& asset);
    static std::wstring GetAssetInstanceLibId(const KQxVeltrinAssetPtr& asset);
    static std::wstring GetAssetInstanceStrGUID(const KQxVeltrinAssetPtr& asset);
    /// @return false also for a text that is no GUID.
    static bool SetAssetInstanceStrGUID(const KQxVeltrinAssetPtr& asset, const std::wstring& guid);
    static HNxGUID GetAssetInstanceGUID(const KQxVeltrinAssetPtr& asset);
    static std::wstring GetAssetInstanceLibraryPath(const KQxVeltrinAssetPtr& asset);
    /// "1:", the English name and a line feed.
    static std::wstring GetInternalName(const KQxVeltrinAssetPtr& asset);
    /// @}

    /// @name Descriptive texts
    /// A list travels as one text with a comma before every item, the first included; items are not escaped, and empty
    /// ones are ignored.
    /// @{
    static std::wstring GetAssetInstanceUIName(const KQxVeltrinAssetPtr& asset);
    static std::wstring GetAssetInstanceDescrip(const KQxVeltrinAssetPtr& asset);
    static bool SetAssetInstanceDescrip(const KQxVeltrinAssetPtr& asset, const std::wstring& description);
    static std::wstring GetAssetInstanceKeywords(const KQxVeltrinAssetPtr& asset);
    static bool SetAssetInstanceKeywords(const KQxVeltrinAssetPtr& asset, const std::wstring& keywords);
    static std::wstring GetAssetInstanceCategories(const KQxVeltrinAssetPtr& asset);
    static bool SetAssetInstanceCategories(const KQxVeltrinAssetPtr& asset, const std::wstring& categories);
    /// The first category.
    static std::wstring GetAssetInstanceCategory(const KQxVeltrinAssetPtr& asset);
    static std::wstring FirstCategory(const IAssetDefinition& definition, std::wstring_view locale);
    /// Makes it the first category.
    /// @return false when it is empty or present.
    static bool AddCategoryToAsset(IAssetInstance* instance, const std::wstring& category);
    /// Keeps the position.
    /// @return false unless the old category is present, and the new one absent and not empty.
    static bool ChangeAssetCategory(IAssetInstance* instance, const std::wstring& oldCategory,
                                    const std::wstring& newCategory);
    static bool DeleteAssetCategories(IAssetInstance* instance);
    static std::wstring GetAssetInstanceThumbnail(const KQxVeltrinAssetPtr& asset);
    static bool SetAssetInstanceThumbnail(const KQxVeltrinAssetPtr& asset, const std::wstring& thumbnail);
    static std::wstring GetAssetInstanceThumbnailType(const KQxVeltrinAssetPtr& asset);
    static bool SetAssetInstanceThumbnailType(const KQxVeltrinAssetPtr& asset, const std::wstring& type);
    /// The texts of a library's asset in that language, without making an instance.
    static bool GetAssetInfo(const std::wstring& libraryId, const std::wstring& assetId, uint32_t languageId,
                             std::wstring& uiName, std::wstring& description, std::wstring& category);
    /// @}

    /// @name Properties
    /// An integer is also the value of a choice list, and a text that of a URI.
    /// @{
    /// These read the first item.
    static bool GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, int32_t& value);
    static bool GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, double& value);
    static bool GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& value);
    static bool GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, PLxColor& value);
    static bool GetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& value);

    /// These replace the vector's content.
    static bool GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  std::vector<int32_t>& values);
    static bool GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  std::vector<double>& values);
    static bool GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  std::vector<std::wstring>& values);
    static bool GetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  std::vector<PLxColor>& values);

    /// These write the first item. Colour components are brought into 0 to 1, and a double into its limits.
    static bool SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, const std::wstring& value);
    static bool SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, const PLxColor& value);
    static bool SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, int32_t value);
    static bool SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, double value);
    static bool SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool value);
    /// Keeps a literal from being taken for a truth value.
    static bool SetPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, const wchar_t* value)
    {
        return SetPropertyValue(asset, name, std::wstring(value));
    }

    /// These replace all items of an array property, and write just the first element to any other. An empty vector
    /// fails, and so does a number outside the limits.
    static bool SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  const std::vector<int32_t>& values);
    static bool SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  const std::vector<double>& values);
    static bool SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  const std::vector<std::wstring>& values);
    static bool SetPropertyValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  const std::vector<PLxColor>& values);

    static bool GetPropertyUILable(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& label);
    static bool GetPropertyUnits(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                 zfl::IDesignPropertyUnits::teType& units);
    /// Always answers true; the units' name is empty when it cannot be had.
    static bool GetPropertyUnits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& unitsName);
    /// Always answers true; units of different quantities leave the number as it is.
    static bool ConvertToUnits(double value, double& result, zfl::IDesignPropertyUnits::teType from,
                               zfl::IDesignPropertyUnits::teType to);

    /// Fails for a property that is no number.
    static bool GetPropertyHasLimitFlag(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLimits);
    /// Succeeds for any property. Without limits, and with `percentageOnly`, only the three questions are answered.
    static bool GetPropertyLimits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLower,
                                  bool& lowerInclusive, double& lower, bool& hasUpper, bool& upperInclusive,
                                  double& upper, bool& isPercentage, bool percentageOnly);
    /// False for a property that is no scalar.
    static bool IsValidPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, double value);
    /// Appends to the vectors.
    static bool GetPropertyChoices(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                   std::vector<std::wstring>& ids, std::vector<std::wstring>& labels,
                                   std::vector<int32_t>& values);
    /// The full path of a texture's file when that is found, else the text as it is stored.
    static bool GetTextureUrlPropertyValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                           std::wstring& url);
    /// What the asset's schema calls one of the host's properties, according to "PropertyMap.xml".
    static std::wstring FindVeltrinPropertyName(const KQxVeltrinAssetPtr& asset, const std::wstring& hostName);
    /// Has the next lookup read "PropertyMap.xml" again.
    static void ForgetVeltrinPropertyNameMap();
    /// @}

    /// @name Connected assets, copies and names
    /// @{
    /// Finds nothing while the property's connections are disabled.
    static KQxVeltrinAssetPtr GetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                                const std::wstring& assetType);
    /// The first connected asset, even while connections are disabled.
    static bool GetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                  KQxVeltrinAssetPtr& connected);
    /// Empty while the property's connections are disabled.
    static std::vector<KQxVeltrinAssetPtr> GetConnectedAssets(const KQxVeltrinAssetPtr& asset,
                                                              const std::wstring& property);
    /// Connects it in place of the asset of the same type, and enables the property's connections.
    static bool SetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                  const KQxVeltrinAssetPtr& connected);
    /// Removing the last one disables the property's connections.
    static bool RemoveConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& property,
                                     const std::wstring& assetType);
    /// A material is judged by its appearance.
    static bool IsKestraOrTilingAsset(const IAssetDefinition* definition);

    static KQxVeltrinAssetPtr CloneAssetInstance(const KQxVeltrinAssetPtr& asset);
    /// Whether it is the unchanged asset of a library, which must be cloned before it is changed.
    static bool IsGlobalAssetInstance(const KQxVeltrinAssetPtr& asset);
    static bool IsGlobalAssetInstance(const std::wstring& assetId, const std::wstring& libraryId, const HNxGUID& guid);
    /// Clones a library's asset under a new GUID.
    /// @return false for any other asset.
    static bool CloneGlobalAssetInstance(const KQxVeltrinAssetPtr& asset, KQxVeltrinAssetPtr& clone);
    /// @return the renamed asset: a clone for a library's asset, else the same instance.
    static KQxVeltrinAssetPtr RenameAssetInstance(const KQxVeltrinAssetPtr& asset, const std::wstring& name);
    /// Numbers a taken name: "Oak(1)", "Oak(2)" and so on.
    /// @return false when it was not taken, and, with "(1)" appended, when its own brackets stand in the way.
    static bool ReGenerateInstanceName(std::wstring& name, const std::vector<std::wstring>& takenNames);
    /// Whether both exist and have the same content, whatever their GUIDs.
    static bool CompareVeltrinAssets(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second);
    /// The generic counterpart of an appearance that its library has handed out.
    static KQxVeltrinAssetPtr GetGenericInstance(const KQxVeltrinAssetPtr& asset);
    /// @}

    /// @name Styles
    /// @{
    /// The library's instance of the style's asset; null when the style has a version of its own.
    static KQxVeltrinAssetPtr GetAssetInsByStyle(const DMeRef<FWxVeltrinStyleBase>& style);
    /// The style that is named like the asset.
    static DMeRef<FWxStyle> GetStyleByAssetInstance(const KQxVeltrinAssetPtr& asset,
                                                    const DMeRef<KQxLocalStylesManager>& stylesManager,
                                                    const std::string& collectionName,
                                                    KQxStyleTypes::EKQxStyleFilter filter);
    /// The style library's style of the library asset that this one came from, whatever it is called now.
    static DMeRef<FWxStyle> GetStyleByAssetInstanceID(const KQxVeltrinAssetPtr& asset,
                                                      const DMeRef<KQxLocalStylesManager>& stylesManager,
                                                      const std::string& collectionName);
    /// Whether the style library has a style of equal value as "Name", "Name-1" and so on, up to the first gap.
    static bool ContainVeltrinStyle(FWxStylesCollection* collection, const DMeRef<FWxVeltrinStyleBase>& style);
    /// Appends the names of a document collection's styles.
    static void GetCollectionAppInstName(FWxStylesCollection* collection, std::vector<std::wstring>& names);
    /// Appends the names of the structural assets of a document collection's materials that are resolved already.
    static void GetCollectionStructuralInstNames(FWxStylesCollection* collection, std::vector<std::wstring>& names);
    /// Finds out whether several of a document's materials have aspects named like this one's.
    /// @return `appearanceShared`.
    static bool ExistSharedAssetInLocal(FWxStylesCollection* collection, const KQxVeltrinAssetPtr& material,
                                        bool& appearanceShared, bool& structuralShared);
    /// Adds the names of the material's aspects that the library has too.
    /// @return whether there are any names; but true for a library that does not open, and false for an asset without
    /// a structural asset.
    static bool ExistSharedAsset(const std::wstring& libraryPath, const KQxVeltrinAssetPtr& material,
                                 std::vector<std::wstring>& names);
    /// @}

    /// @name Comparison and validation
    /// @{
    /// Gives two new snapshots, each with its version's side of everything that differs. If anything does, they hold
    /// the GUIDs too, and a second version that has the first's GUID is given a new one.
    ///
    /// A material's appearances are compared in nested snapshots; but `replaceAppearance` records their styles, and
    /// else `independentAppearance` the appearances themselves, even when they are equal. For any other connected asset
    /// that has changed, `independentOthers`, or else `replaceOthers`, chooses the kind of the second record.
    /// @return false, with empty snapshots, unless there is a manager and both are versions of one asset.
    static bool GetAssetPropDataSet(KQxVeltrinAssetPtr first, KQxVeltrinAssetPtr second,
                                    std::shared_ptr<KQxAssetPropDataSet>& firstSet,
                                    std::shared_ptr<KQxAssetPropDataSet>& secondSet,
                                    const DMeRef<KQxLocalStylesManager>& stylesManager, bool independentAppearance,
                                    bool independentOthers, bool replaceAppearance, bool replaceOthers);

    /// What ValidateMaterialAsset finds.
    enum MaterialCode : int32_t
    {
        kValidMaterial = 0,
        kNoAppearance = 2,
        kNoAspectsProperty = 3, ///< cannot be repaired
        kNoStructuralAsset = 4,
        kNeitherAspect = 6,
    };

    /// Checks that the material has both aspects. A repair takes those that are missing from the document's "Generic"
    /// styles, or else from the libraries.
    /// @param stylesManager, code may be null.
    /// @return whether it was valid as handed in, and so false after a repair too.
    static bool ValidateMaterialAsset(KQxVeltrinAssetPtr& material, KQxLocalStylesManager* stylesManager, bool repair,
                                      int32_t* code);
    /// @}

    /// @name Text and binary forms
    /// A material travels without its appearance.
    /// @{
    /// Gives a blob of this one asset, and its id in it.
    static bool ConvertAssetInstanceToBinary(const KQxVeltrinAssetPtr& asset, Bytes& bytes, std::wstring& id);
    /// Appends the id, a colon and the blob in base64. A null asset succeeds, and empties the text.
    static bool ConvertAssetInstanceToString(const KQxVeltrinAssetPtr& asset, std::wstring& text);
    /// An empty text succeeds with a null asset. A text with a colon that does not load gives a null asset too.
    static bool ConvertStringToAssetInstance(const std::wstring& text, KQxVeltrinAssetPtr& asset);
    /// Unless the bytes or the id are empty, a failure makes the asset null.
    static bool ResolveAssetInstanceFromBlob(const Bytes& bytes, const std::wstring& id, KQxVeltrinAssetPtr& asset);
    /// @param lineLength 0 for one line.
    static std::wstring Base64Encode(const Bytes& bytes, uint64_t lineLength);
    /// @return whether there are any bytes; a text that is not base64 gives none.
    static bool Base64Decode(const std::wstring& text, Bytes& bytes);
    /// The asset blob of a document file.
    /// @return false when it has none.
    static bool GetVeltrinBlob(const std::wstring& documentPath, Bytes& bytes);
    /// @}

    /// @name Forms that are not read back
    /// These include a material's appearance.
    /// @{
    static void SerializeMaterialX(const IAssetInstance* instance, UTF8String& document);
    /// Appends the name and the first item of every value, run together, and so for every connected asset. Numbers keep
    /// six significant digits.
    static void GetIAssetInstAttr(std::wstring& text, const KQxVeltrinAssetPtr& asset);
    /// A hash of that text, the same in every process.
    static HNxGUID HashCode(const KQxVeltrinAssetPtr& asset);
    /// Writes name and id as attributes, after the prefix and a point if there is one, and a child for every property.
    static void SaveIAssetInstAttr(KQxXmlElement& element, const KQxVeltrinAssetPtr& asset, const std::wstring& prefix);
    /// @}

    /// @name Libraries
    /// @{
    /// Sets the synchronising flag for its lifetime.
    class KQ_API SyncFlagGuard : ScopedValue<bool>
    {
    public:
        explicit SyncFlagGuard(bool synchronizing);
    };

    /// True while styles are being taken out after a library edit. Libraries load no assets meanwhile.
    static bool IsSynchronizing();

    /// Brings the style library's materials or appearances in step with an edited asset library: with `reloadAll` all
    /// of them, and otherwise by taking out the style of the deleted asset. A material's appearances follow too. Styles
    /// that are taken out are not destroyed.
    static void SynchronizeAssetAndStyleCollection(const std::wstring& libraryPath, const std::wstring& assetId,
                                                   bool isMaterial, bool reloadAll);
    /// Unloads the deleted assets, and takes the styles of the materials and appearances out of the style library.
    static void SynchronizeAssetAndStyleCollectionForAssetsDelete(const std::wstring& libraryPath,
                                                                  const std::vector<std::wstring>& materialIds,
                                                                  const std::vector<std::wstring>& appearanceIds,
                                                                  const std::vector<std::wstring>& otherIds);
    /// Gives each of the document's materials that is resolved already the thumbnail of its appearance.
    static void SynchronizeMaterialThumbnails(DMeDatabase* document);
    /// Makes the style library follow a material or an appearance that has been renamed in its library.
    static void RenameAsset(const std::wstring& libraryPath, const std::wstring& assetId, const std::wstring& oldName,
                            const std::wstring& newName, const std::string& assetType);

    /// Removes just this definition from a library that is open for writing.
    static bool DeleteAsset(IAssetLibrary* library, const std::wstring& id);
    /// @return null when there is none. The definition is good until the library is next changed.
    static const IAssetDefinition* GetAssetByIdentifier(const IAssetLibrary* library, const std::wstring& id);

    /// @return whether the library opens.
    static bool HasMaterialOrAppearanceInVeltrinLibrary(const std::wstring& libraryPath, bool& hasMaterial,
                                                        bool& hasAppearance);
    /// Does not open the library.
    static bool IsVeltrinLibraryReadOnly(const std::wstring& libraryPath);
    static bool DoesSystemAppearanceLibraryExist();
    /// The host's own material library.
    static bool DoesSystemPhysicalLibraryExist();

    /// Finds a texture or an environment by its name, also in the numbered folders of the texture library.
    static bool ResolveVeltrinFilePath(const std::wstring& fileName, std::wstring& fullPath);
    /// A bitmap texture of the file or, when none is given, a texture of the schema; null when that is unknown.
    static KQxVeltrinAssetPtr CreateTexture(const std::wstring& schemaName, const std::wstring& bitmapFile);

    static bool MigrateColorStylesToGeneric();
    /// Saves the preference when it changes.
    static void SetMigrateColorStylesToGeneric(bool migrate);
    /// @}

private:
    static void LoadVeltrinPropertyNameMap();
};
