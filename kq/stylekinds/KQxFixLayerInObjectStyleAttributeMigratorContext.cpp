#include "kq/stylekinds/KQxFixLayerInObjectStyleAttributeMigratorContext.h"

#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/database/DMeMetaType.h"
#include "platform/interfaces/IFxDocument.h"
#include "platform/interfaces/IFxSegments.h"

bool KQxFixLayerInObjectStyleAttributeMigratorContext::IsInDrawing(const void* object)
{
    const auto* document = DMe::InterfaceOf<IFxDocument>(object);
    return document && document->DocumentType() == IFxDocument::kDrawing;
}

DMeSegment* KQxFixLayerInObjectStyleAttributeMigratorContext::GetLastSegment(const void* object)
{
    const auto* segments = IsInDrawing(object) ? DMe::InterfaceOf<IFxSegments>(object) : nullptr;
    return segments ? segments->GetLastSegment() : nullptr;
}

KQxFixLayerInObjectStyleAttributeMigratorContext*
KQxFixLayerInObjectStyleAttributeMigratorContext::Of(const void* object)
{
    return dynamic_cast<KQxFixLayerInObjectStyleAttributeMigratorContext*>(
        DMe::SegmentMigrationContext(GetLastSegment(object), _GetMeta<KQxObjectDefaultsStyle>(), kStep));
}
