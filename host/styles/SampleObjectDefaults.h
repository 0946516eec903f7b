#pragma once

#include "host/SampleHost.h"
#include "kq/stylekinds/KQxFixLayerInObjectStyleAttributeMigratorContext.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxObjectStyleSupportStatic.h"

/// A kind of object that a release has brought starts out with the layer and the object style of an older, similar
/// kind. Nothing outside the style is looked at, so this works during a load and an import too.
class SampleObjectDefaultsUpgrades : public SampleHostService, public IFxObjectStyleSupportStatic
{
public:
    void UpgradeObjectDefaults(Upgrade upgrade, KQxObjectDefaultsStyle& style) override;

private:
    DMeStaticInterface m_offer{kId, *this};
};

/// Puts the kinds of object that an early drawing left without a layer on the layer of its sketches.
class SampleLayerFixMigrator : public SampleHostService, public DMeSegmentMigrator
{
public:
    using Context = KQxFixLayerInObjectStyleAttributeMigratorContext;

    static constexpr const wchar_t* kName = L"SampleLayerFixMigrator";
    static constexpr uint32_t kStep = Context::kStep;

    SampleLayerFixMigrator() : DMeSegmentMigrator(kName) {}

    void Migrate(DMeSegmentMigrationContext& context) override;
    DMeSegmentMigrationContext* AllocateContext(DMeSegment* segment) override { return new (segment) Context(segment); }
};
