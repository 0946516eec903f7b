#pragma once

#include "platform/com/Variant.h"

/// Replaces `destination`, which may be the source, with the source's value as another kind. Only `VT_BSTR` can be
/// asked for, of what a spreadsheet's cell can hold: nothing, a text, a boolean ("-1" or "0"), a date (without its
/// time), money or a number. A number has at most 15 significant digits and the user's decimal mark: "10", "0.3",
/// "1E-05".
/// @return `DISP_E_TYPEMISMATCH`, leaving the destination as it was, for any other conversion.
KQ_API HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, VARTYPE kind);
