#pragma once

#include "kq/assets/AssetEnums.h"
#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "platform/util/Bytes.h"

class IFxStyles;
class KQxAssetPropDataSet;
class KQxLocalStylesManager;
struct PLxColor;

/// The host's door to assets and asset libraries. It deals in plain values, so the host needs neither the asset
/// platform nor the library objects.
///
/// Nothing here throws or reports. Unless a member says otherwise, a null asset, or a property that is missing or of
/// another kind, gives false or an empty text and leaves the outputs alone.
class KQ_API KQxVeltrinAPIUtils
{
public:
    KQxVeltrinAPIUtils() = delete;

    /// @name Names
    /// Texts are compared exactly; a value that has no text gives the empty one.
    /// @{
    static std::wstring AssetTypeEnumToString(AssetTypeEnum type);
    static AssetTypeEnum AssetTypeStringToEnum(const std::wstring& type);
    static std::wstring AssetTypeStringForTexture();
    /// The text of a texture type is the id of its schema.
    static std::wstring TextureTypeEnumToString(AssetTextureTypeEnum type);
    static AssetTextureTypeEnum TextureTypeStringToEnum(const std::wstring& schemaId);
    /// The names are English, such as "Metallic Paint".
    static bool GetAssetLocalTypeFromName(const std::wstring& name, AssetLocalTypeEnum& type);
    /// These give the id to pass to GetTemplateAppearance.
    static std::wstring GetTemplateAppearanceAssetId(const std::wstring& localTypeName);
    static std::wstring GetTemplateAppearanceAssetId(AssetLocalTypeEnum type);
    static std::wstring PropertyNameForPhysicalAspects();
    static std::wstring PropertyNameForSharedAsset();
    /// @}

    /// @name Assets
    /// @{
    static std::wstring GetAssetTypeString(const KQxVeltrinAssetPtr& asset);
    static AssetTypeEnum GetAssetTypeEnum(const KQxVeltrinAssetPtr& asset);
    /// The full id of the definition, prefix and all.
    static std::wstring GetAssetIdentifier(const KQxVeltrinAssetPtr& asset);
    static AssetTextureTypeEnum GetTextureType(const KQxVeltrinAssetPtr& asset);
    static bool GetAssetLocalName(const KQxVeltrinAssetPtr& asset, std::wstring& name);
    static std::wstring GetAssetInstanceUIName(const KQxVeltrinAssetPtr& asset);
    /// @return false also for an empty name.
    static bool SetAssetUIName(const KQxVeltrinAssetPtr& asset, const std::wstring& name);
    /// The first category.
    static std::wstring GetAssetInstanceCategory(const KQxVeltrinAssetPtr& asset);
    static bool DeleteAssetInstanceCategories(const KQxVeltrinAssetPtr& asset);
    static void RegenerateAssetVersionGUID(KQxVeltrinAssetPtr& asset);

    /// These two make the output null when they fail. A bitmap file gives a bitmap texture, whatever the type.
    static bool CloneAssetInstance(const KQxVeltrinAssetPtr& asset, KQxVeltrinAssetPtr& clone);
    static bool CreateTexture(AssetTextureTypeEnum type, const std::wstring& bitmapFile, KQxVeltrinAssetPtr& texture);

    /// The MaterialX document of an appearance, or of a material's appearance. False for any other asset.
    static bool GetMaterialXFromAsset(const KQxVeltrinAssetPtr& asset, std::wstring& document);
    /// Gives a blob of this one asset, a material without its appearance, and its id in it.
    static bool ConvertAssetInstanceToBinary(const KQxVeltrinAssetPtr& asset, Bytes& bytes, std::wstring& id);
    /// See KQxVeltrinUtil::ValidateMaterialAsset.
    static bool ValidateMaterialAsset(KQxVeltrinAssetPtr& material, KQxLocalStylesManager* stylesManager, bool repair,
                                      int32_t* code);
    /// Records how two versions of one asset differ; see KQxVeltrinUtil::GetAssetPropDataSet. No connected asset is
    /// recorded as independent.
    static bool GetAssetPropDataSets(const KQxVeltrinAssetPtr& first, const KQxVeltrinAssetPtr& second,
                                     IFxStyles* styles, std::shared_ptr<KQxAssetPropDataSet>& firstSet,
                                     std::shared_ptr<KQxAssetPropDataSet>& secondSet, bool replaceAppearance,
                                     bool replaceOthers);
    /// @}

    /// @name Properties
    /// @{
    /// Replaces the vectors' content, pair by pair in the order of the schema.
    static bool GetAllProperties(const KQxVeltrinAssetPtr& asset, std::vector<std::wstring>& names,
                                 std::vector<AssetValueTypeEnum>& kinds);
    /// Whether the property is an array or connects several assets.
    static bool IsPropertyAllowMultipleValues(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& allows);
    static bool IsPropertyReadonly(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& readOnly);
    static bool GetPropertyUILabel(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& label);
    /// Always answers true; the units' name is empty when it cannot be had.
    static bool GetUnits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::wstring& unitsName);
    /// Appends to the vectors.
    static bool GetChoices(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::vector<std::wstring>& ids,
                           std::vector<std::wstring>& labels, std::vector<int32_t>& values);
    /// Fails for a property that is no number.
    static bool GetHasLimitFlag(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLimits);
    /// These two succeed for any property.
    static bool GetLimits(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& hasLower,
                          bool& lowerInclusive, double& lower, bool& hasUpper, bool& upperInclusive, double& upper);
    static bool GetIsPercentageFlag(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& isPercentage);

    static bool GetBooleanValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool& value);
    static bool SetBooleanValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool value);

    /// These replace the vector's content by all items.
    static bool GetIntegerValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                std::vector<int32_t>& values);
    static bool GetFloatValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::vector<double>& values);
    static bool GetStringValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                               std::vector<std::wstring>& values);
    static bool GetColorValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name, std::vector<PLxColor>& values);

    /// These replace all items or, with `firstOnly`, the first item by the first element. An empty vector fails. A
    /// double outside the limits fails too, except with `firstOnly`, which brings it into them.
    static bool SetIntegerValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                const std::vector<int32_t>& values, bool firstOnly);
    static bool SetFloatValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                              const std::vector<double>& values, bool firstOnly);
    static bool SetStringValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                               const std::vector<std::wstring>& values, bool firstOnly);
    static bool SetColorValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                              const std::vector<PLxColor>& values, bool firstOnly);
    /// @}

    /// @name Connected assets
    /// @{
    /// With a type, the output is null on failure. An empty type gives the first connected asset, even while the
    /// property's connections are disabled.
    static bool GetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  const std::wstring& assetType, KQxVeltrinAssetPtr& connected);
    /// Replaces the vector's content.
    /// @return whether there are any.
    static bool GetReferenceValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  std::vector<KQxVeltrinAssetPtr>& connected);
    /// Both connect it in place of the asset of the same type.
    static bool SetConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  const KQxVeltrinAssetPtr& connected);
    static bool SetReferenceValue(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                  const KQxVeltrinAssetPtr& connected);
    static bool RemoveConnectedAsset(const KQxVeltrinAssetPtr& asset, const std::wstring& name,
                                     const std::wstring& assetType);
    /// @}

    /// @name Libraries
    /// @{
    static std::wstring GetSystemAppearanceVeltrinLibraryFullPath();
    static std::wstring GetSystemAppearanceAdvancedLibraryFullPath();
    static std::wstring GetQuorvanePhysicalVeltrinLibraryFullPath();
    static std::wstring GetQuorvanePhysicalAdvancedLibraryFullPath();
    static std::wstring GetSystemPhysicalVeltrinLibraryFullPath();
    static std::wstring GetFavoriteLibraryPath();

    /// Makes an empty library with a new id. A path that is loaded already succeeds; any other file there fails.
    static bool CreateVeltrinLibrary(const std::wstring& path);
    static bool OpenVeltrinLibrary(const std::wstring& path);
    /// Unloads the library; its file stays.
    static void RemoveLibrary(const std::wstring& path);
    /// The number of loaded libraries.
    static int32_t GetLibsCount();
    /// Loads the project's libraries, then lists all that are loaded. The paths are replaced, but the ids appended.
    static void GetLibsNames(std::vector<std::wstring>& paths, std::vector<std::wstring>& ids);
    /// The path of a loaded library, found without regard to case; empty when there is none.
    static std::wstring FindCaseSensitiveLibPath(const std::wstring& path);

    /// A separate instance of an asset of the system appearance library. An unknown id makes the output null.
    static bool GetTemplateAppearance(const std::wstring& assetId, KQxVeltrinAssetPtr& appearance);
    /// A new material of the host's own material library, without a name and without aspects.
    static bool GetTemplatePhysicalMaterial(KQxVeltrinAssetPtr& material);
    /// @}

    /// @name Loaded libraries
    /// These open nothing and take the path exactly as GetLibsNames gives it; any other path gives false or an empty
    /// text.
    /// @{
    /// True also for a library that is not loaded.
    static bool IsLibReadOnly(const std::wstring& path);
    static std::wstring GetLibId(const std::wstring& path);
    /// The display name of a built-in library or of the favourites, loaded or not; else the file's name without its
    /// extension. Never the name that SetLibUIName has set.
    static std::wstring GetLibUIName(const std::wstring& path);
    /// An empty name is ignored.
    static void SetLibUIName(const std::wstring& path, const std::wstring& name);

    /// Appends the ids and first categories, in the order of the assets' names.
    static bool GetAssetsOnType(const std::wstring& path, AssetTypeEnum type, std::vector<std::wstring>& ids,
                                std::vector<std::wstring>& categories);
    static std::wstring GetAssetUIName(const std::wstring& path, const std::wstring& assetId);
    /// These two take an id as GetAssetsOnType gives it, without its prefix.
    static bool GetAssetCategory(const std::wstring& path, AssetTypeEnum type, const std::wstring& assetId,
                                 std::wstring& category);
    static bool IsAssetIdOrUINameUsedInLibrary(const std::wstring& path, AssetTypeEnum type,
                                               const std::wstring& idOrName, bool byName);
    /// Makes a separate instance. An unknown id still gives the library's id, and makes the asset null.
    static bool GetAssetInstanceInLib(const std::wstring& path, const std::wstring& assetId, std::wstring& libraryId,
                                      KQxVeltrinAssetPtr& asset);
    /// Whether materials can share one of the assets, even if none does now. Always false for the material type.
    static bool ContainSharedAsset(const std::wstring& path, AssetTypeEnum type, const std::vector<std::wstring>& ids);
    /// @}

    /// @name Edits
    /// Each opens the library if need be, takes write access, and commits or aborts before it returns. After the first
    /// three, when they are of materials or appearances, the style library follows, and the host is told if the library
    /// is active.
    /// @{
    /// Adds a copy, with its aspects when it is a material, under a new id.
    /// @param replaceShared whether an asset or aspect whose name is taken overwrites its namesake, whose id it then
    /// has, or is renamed.
    static bool AddAssetToLibrary(KQxVeltrinAssetPtr& asset, const std::wstring& path, AssetTypeEnum type,
                                  std::wstring& id, bool replaceShared);
    /// Deletes all of them or none. A material takes along the aspects that only it uses; an aspect in use is refused.
    static bool DeleteAssets(const std::wstring& path, AssetTypeEnum type, const std::vector<std::wstring>& ids);
    /// @return false also when the library is loaded and an asset of the type has the name, be it this one.
    static bool RenameAsset(const std::wstring& path, const std::wstring& assetId, const std::wstring& newName,
                            AssetTypeEnum type);
    /// Overwrites the asset of the same UI name, whatever the id says: an asset that was renamed is added instead.
    /// @param id on success, the id under which the asset is found.
    static bool CommitChangeToLibrary(const std::wstring& path, std::wstring& id, KQxVeltrinAssetPtr asset);
    /// An empty old category adds the new one, and an empty new category deletes all. Unknown ids are skipped.
    /// @return false when an asset could not be written; the others are committed all the same.
    static bool ChangeAssetsCategory(const std::wstring& path, const std::vector<std::wstring>& ids,
                                     const std::wstring& oldCategory, const std::wstring& newCategory);
    /// @}

    /// @name The host's settings
    /// It offers them through IFxStyleUtil.
    /// @{
    /// The path of the active appearance library or material library; empty when there is none or it is not loaded.
    static std::wstring GetActiveLibPath(bool appearance);
    /// @return false only when the system appearance library is to be the material library.
    static bool SetActiveLibrary(bool appearance, const std::wstring& path, const std::wstring& name);
    static bool GetMaterialDisplayUnits(int32_t& units);
    static bool SetMaterialDisplayUnits(int32_t units);
    /// @}
};
