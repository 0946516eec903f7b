#pragma once

#include <string>

/// Writes a compound file whose three standard OLE sets come from the metadata writer of libgsf, in code page 1252:
/// - summary: title "Équerre", author "Ada";
/// - document summary: company "Acme", and the vector of the document's parts, "Body" and "Rib";
/// - user-defined: "Colour" = "Grün", "Count" = 12, "Weight" = 2.5 and "Checked" = true.
void WriteStandardSets(const std::wstring& path);
