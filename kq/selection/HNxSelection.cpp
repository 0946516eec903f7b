#include "kq/selection/HNxSelection.h"

#include "kq/currency/KQxPathedObject.h"
#include "kq/selection/KQxExpressSelectionSupport.h"
#include "kq/selection/KQxSelectionGenerator.h"
#include "platform/database/DMeGuards.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/os/Process.h"
#include "platform/util/Format.h"
#include "platform/util/HNxString.h"

#include <optional>

namespace
{

/// Reached through a path, an object of this type is selected as part of the assembly, wherever it lies.
constexpr auto kOccurrenceObjectType = static_cast<KQx::ObjectTypeEnum>(0x05000200);

std::optional<IFxDocument::EType> DocumentTypeOf(const KQxPathedObject& object)
{
    if (!object.Path()->IsEmpty() && object.Type() == kOccurrenceObjectType)
        return IFxDocument::kAssembly;
    if (const auto* document = DMe::InterfaceOf<IFxDocument>(object.Database()))
        return document->DocumentType();
    return std::nullopt;
}

} // namespace

SmartPtr<HNxSelection> HNxSelection::Generate(KQxPathedObject object)
{
    if (object.IsNull())
        return nullptr;
    const auto documentType = DocumentTypeOf(object);
    if (!documentType)
        return nullptr;
    const auto generate = KQxSelectionGenerator::Find(*documentType, object.Type());
    return generate ? generate(object) : nullptr;
}

void HNxSelection::GetAllHierPaths(std::vector<const HNxHierPath*>& paths, const std::type_info& type, bool exactType)
{
    paths.push_back(GetHierPath(type, exactType));
}

KQxPathedObject HNxSelection::Target() const
{
    if (KQxExpressSelectionSupport::TranslateExpressSelections())
        return OnTarget();
    const DMePreventSegmentLoad guard(L"Converting a selection to a target should not load any segments!");
    return OnTarget();
}

KQxPathedObject HNxSelection::OnTarget() const
{
    return {};
}

void HNxSelection::Dump_Name(DMeDumpNames& names) const
{
    IDumpObj::Dump_Name(names);
    names.push_back(HNx::MakeWideString(HNx::TypeName(typeid(*this))));
    names.push_back(HNx::FormatString16(L"0x{:016X}", reinterpret_cast<uintptr_t>(this)));
}
