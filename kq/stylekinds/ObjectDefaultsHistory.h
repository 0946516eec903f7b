#pragma once

#include <cstdint>
#include <string_view>

class KQxObjectDefaultsStyle;

/// How object defaults have changed from version to version. The host makes the changes, through its
/// IFxObjectStyleSupportStatic; without that they are skipped. Files and documents have taken slightly different paths.
namespace ObjectDefaultsHistory
{

/// Whether the kind of object is no more.
bool IsRetiredKind(std::string_view internalName);

/// Whether only a drawing has objects of the kind, although other documents once got an entry for it.
bool IsDrawingOnlyKind(std::string_view internalName);

/// Adds the entries that a style just read from a library or export file lacks.
void UpgradeFromFile(KQxObjectDefaultsStyle& style, int32_t fileVersion);

/// For the same style, once it is in its collection.
void RepairFromFile(KQxObjectDefaultsStyle& style, int32_t fileVersion);

/// For a style of a drawing that is being restored. One whose table entries are still wrong afterwards is left to
/// KQxChangeObjectDefaultStyleEntryMigrator.
void UpgradeInDrawing(KQxObjectDefaultsStyle& style, uint16_t storedVersion);

/// Mends the hole table and revision entries, which once used dimension and text styles.
void RepairTableEntries(KQxObjectDefaultsStyle& style);

} // namespace ObjectDefaultsHistory
