#pragma once

#include "platform/assets/AssetTypes.h"

#include <cstdint>

/// Owns one reference to an asset instance. A null handle means that there is no asset.
class KQ_API KQxVeltrinAssetPtr
{
public:
    enum class EMStringType : int32_t
    {
        kSchemaLabel = 1, ///< wide: the schema's English label, else its id; narrow: the asset's English name
        kMaterialX = 2,   ///< wide: a MaterialX document; narrow: the name that the asset has in it
    };

    KQxVeltrinAssetPtr() = default;
    /// Takes a reference of its own; the caller keeps theirs.
    KQxVeltrinAssetPtr(IAssetInstance* instance);
    /// Adopts what the platform made.
    KQxVeltrinAssetPtr(assets::InstanceRef instance);
    KQxVeltrinAssetPtr(std::nullptr_t) {}
    KQxVeltrinAssetPtr(const KQxVeltrinAssetPtr& other);
    KQxVeltrinAssetPtr(KQxVeltrinAssetPtr&& other) noexcept;
    ~KQxVeltrinAssetPtr();

    KQxVeltrinAssetPtr& operator=(KQxVeltrinAssetPtr other) noexcept;

    /// Adopts the caller's reference.
    void attach(IAssetInstance* instance);
    /// Becomes null, and leaves its reference to the caller.
    void detach() { m_instance = nullptr; }
    void swap(KQxVeltrinAssetPtr& other) noexcept;

    IAssetInstance* GetTarget() const { return m_instance; }
    IAssetInstance* operator->() const { return m_instance; }
    IAssetInstance& operator*() const { return *m_instance; }
    bool IsNull() const { return m_instance == nullptr; }
    bool IsNotNull() const { return m_instance != nullptr; }

    /// Compares GUIDs, not pointers: a clone equals its original until one of them gets a new GUID.
    bool operator==(const KQxVeltrinAssetPtr& other) const { return Equal(m_instance, other.m_instance); }

    KQxVeltrinAssetPtr Clone() const;

    /// @return whether the wide text is non-empty afterwards, even for a kind that sets nothing; false when null.
    bool GetMaterialString(EMStringType kind, std::wstring& wideText, std::string& narrowText) const;

protected:
    /// These accept null.
    static IAssetInstance* ShareObject(IAssetInstance* instance);
    static void DestroyObject(IAssetInstance* instance);
    static IAssetInstance* CloneObject(const IAssetInstance* instance);
    static bool Equal(const IAssetInstance* first, const IAssetInstance* second);

private:
    IAssetInstance* m_instance = nullptr;
};
