#pragma once

#include "platform/com/HResult.h"
#include "platform/storage/PropertyIds.h"

#include <string>
#include <vector>

class KQxPropertyManager;
class KQxPropertySet;

/// Brings the properties of older files up to date.
namespace KQxPropertyMigrationUtil
{

/// Reads the three standard OLE sets into the library's own, and marks everything to be written.
KQ_API HRESULT MigrateProperties(KQxPropertyManager* manager);

/// Deletes the standard OLE sets, for after the manager has been written. When it could not read everything, nothing
/// is deleted and the answer is that failure.
KQ_API HRESULT SaveMigratedProperties(KQxPropertyManager* manager);

/// Moves and rewrites the content-library values of releases before 11. Fails when the release is unknown.
KQ_API HRESULT MigrateR8Properties(KQxPropertyManager* manager);

/// Turns the dates of a set from moments in UTC into local calendar days, unless the file says that this was done.
KQ_API HRESULT MigrateDateProperties(KQxPropertyManager* manager, const GUID& fmtid);

/// Copies a property's text, unless it is empty or the target has been given one already.
KQ_API void MovePropertyValue(KQxPropertySet* sourceSet, PROPID sourceId, KQxPropertySet* targetSet, PROPID targetId,
                              bool removeSource);

/// The old and the new FMTIDs, and internal names, of the three sets.
/// @{
KQ_API const std::vector<std::pair<GUID, GUID>>& PropertySetMigrations();
KQ_API const std::vector<std::pair<std::wstring, std::wstring>>& PropertySetNameMigrations();
KQ_API bool Remaps(const GUID& oldFmtid, GUID& newFmtid);
KQ_API bool Remaps(std::wstring_view oldName, std::wstring& newName);
/// @}

} // namespace KQxPropertyMigrationUtil
