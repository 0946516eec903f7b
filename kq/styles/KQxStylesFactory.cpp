#include "kq/styles/KQxStylesFactory.h"

#include "kq/assets/KQxVeltrinLibManager.h"
#include "platform/os/HostModes.h"
#include "platform/util/Immortal.h"
#include "platform/util/Lookup.h"
#include "platform/util/ScopeGuards.h"

#include <map>

namespace
{

constexpr int32_t kDefaultVersion = 1;

struct Kind
{
    KQxStylesFactory::CreateFromXml createFromXml = nullptr;
    KQxStylesFactory::GetVersion version = nullptr;
    KQxStylesFactory::GetVersion secondVersion = nullptr;
    KQxStylesFactory::CreateByName createByName = nullptr;
    KQxStylesFactory::CreateFromXmlWithAsset createFromXmlWithAsset = nullptr;
};

std::map<std::string, Kind>& Kinds()
{
    // The host application's libraries may still ask for their kinds while the process ends.
    static Immortal<std::map<std::string, Kind>> kinds;
    static const ScopeExit release([] {
        if (HNxUtil::IsOutSideOfMorvelin())
            kinds->clear();
    });
    return *kinds;
}

/// An unknown kind has no functions.
Kind KindOf(const std::string& collectionName)
{
    return HNx::ValueOr(Kinds(), collectionName, Kind());
}

} // namespace

KQxStylesFactory::KQxStylesFactory(const std::string& collectionName, CreateFromXml createFromXml, GetVersion version,
                                   GetVersion secondVersion, CreateByName createByName,
                                   CreateFromXmlWithAsset createFromXmlWithAsset)
{
    Kinds()[collectionName] = {createFromXml, version, secondVersion, createByName, createFromXmlWithAsset};
}

void KQxStylesFactory::ResetVeltrinLibManagerAllLoaded()
{
    KQxVeltrinLibManager::Get().ResetAllLoadedFlag();
}

FWxStyle* StyleKinds::CreateByName(const std::string& collectionName, const std::wstring& name,
                                   const std::wstring& libraryId)
{
    const auto create = KindOf(collectionName).createByName;
    return create ? create(name, libraryId) : nullptr;
}

FWxStyle* StyleKinds::CreateFromXml(const std::string& collectionName, const KQxXmlElement& element,
                                    int32_t fileVersion)
{
    const auto create = KindOf(collectionName).createFromXml;
    return create ? create(element, fileVersion) : nullptr;
}

int32_t StyleKinds::Version(const std::string& collectionName)
{
    const auto version = KindOf(collectionName).version;
    return version ? version() : kDefaultVersion;
}

bool StyleKinds::IsRegistered(const std::string& collectionName)
{
    return Kinds().contains(collectionName);
}

bool StyleKinds::CanCreateFromXml(const std::string& collectionName)
{
    return KindOf(collectionName).createFromXml != nullptr;
}

std::vector<std::string> StyleKinds::RegisteredNames()
{
    std::vector<std::string> names;
    for (const auto& [name, kind] : Kinds())
        names.push_back(name);
    return names;
}

void StyleKinds::Unregister(const std::string& collectionName)
{
    Kinds().erase(collectionName);
}
