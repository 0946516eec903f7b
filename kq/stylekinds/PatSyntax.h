#pragma once

// The lines of .pat text. A header is "*name, description"; a data line is "angle, x, y, dash offset, spacing" and
// then any number of dash lengths. Numbers have a decimal point whatever the locale.

#include "kq/stylekinds/KQxHatchPattern.h"

#include <string_view>

namespace PatSyntax
{

inline constexpr char kHeaderMark = '*';
inline constexpr char kCommentMark = ';';

/// Without the blanks and tabs at both ends.
std::string_view Trim(std::string_view text);

/// Takes the first line off the text, and gives it without its LF or CR LF.
std::string_view TakeLine(std::string_view& text);

/// The text up to the end-of-file character that old editors append.
std::string_view UpToEndMark(std::string_view text);

/// Sets the pattern's name and description. Each is read as UTF-8 or, failing that, as one character a byte.
/// @param header the line after its mark.
/// @return false, leaving the pattern alone, unless the name has 1 to 31 characters, the first an ASCII letter or
/// digit.
bool ParsePatternHeader(std::string_view header, KQxHatchPattern& pattern);

/// A field that is no number counts as 0.
/// @return false, leaving the family alone, for too few fields, an empty one, white space inside one, a number too
/// large to hold, or lines that are closer than 0.0001.
bool ParsePatternLine(std::string_view line, KQxHatchPatternLine& family);

/// Always one line: whatever would end it is written as a blank.
std::wstring FormatPatternHeader(const KQxHatchPattern& pattern);

/// To six significant digits.
std::wstring FormatPatternLine(const KQxHatchPatternLine& family, std::wstring_view separator);

} // namespace PatSyntax
