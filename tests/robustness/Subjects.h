#pragma once

// The readers that are tried with bad input. Each function makes its good sample in the sample host's folder.

#include "platform/storage/CompoundFile.h"
#include "tests/robustness/Mutator.h"
#include "tests/robustness/Trial.h"
#include "tests/support/TempFolder.h"

class KQxLocalStylesManager;
class KQxStylesManager;

Subject DocumentFile(const TempFolder& folder);
Subject SegmentStream(const TempFolder& folder);
Subject PropertySet(const TempFolder& folder);
Subject Formula(const TempFolder& folder);
Subject NamingKey(const TempFolder& folder);

Subject StyleLibrary(const TempFolder& folder);
Subject ExportFile(const TempFolder& folder);
Subject PatternFile(const TempFolder& folder);
Subject FinishFile(const TempFolder& folder);

Subject PropertyMapFile(const TempFolder& folder);
Subject AssetLibraryFile(const TempFolder& folder);
Subject AssetBlob(const TempFolder& folder);
Subject AssetText(const TempFolder& folder);
Subject SnapshotXml(const TempFolder& folder);
Subject ImageHeader(const TempFolder& folder);

Subject XmlWorkbook(const TempFolder& folder);
Subject BinaryWorkbook(const TempFolder& folder);

/// Writes a sound compound file in which one of the streams is damaged.
/// @param wanted chooses, by name, the streams that may be; without it, all.
void WriteWithDamagedStream(const std::wstring& path, CompoundStorage root, Mutator& mutator,
                            const CompoundEntryFilter& wanted = {});

/// Copies in a library style of every kind, with those that they use.
void CopySampleStyles(KQxLocalStylesManager& document);

/// Asks of every style what a host would ask.
void UseStyles(const KQxStylesManager& manager);
