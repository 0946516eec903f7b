/*
 * Reads the text of a name key back into linked keys. ReadLine finds the prefix and hands the rest
 * to Parse, which makes a parent of each leading segment and fills the key itself from the last
 * one. Fill splits off the key word and has GetValue read the value and then those of the
 * siblings. GetValue picks a reader by the word before the parenthesis, or goes back to ReadLine
 * for a nested key. The helpers pass views into the caller's text, and the keys copy what they
 * keep. The first failure ends the reading and is returned through all levels.
 */
#include "kq/currency/KQxObjectNameKey.h"
#include "kq/currency/NameKeySyntax.h"
#include "platform/util/Numbers.h"

#include <algorithm>
#include <span>

namespace
{

namespace Syntax = NameKeySyntax;
using Key = KQxObjectNameKey;

constexpr size_t kNotFound = std::wstring_view::npos;
// Nested keys are read and destroyed by recursion, so this bounds the stack that a text can use
// up.
constexpr int kMaxNesting = 256;

/// Every failure has the same code: hosts tell them apart by the line that the result names.
enum Failure : int32_t
{
    // The numbers are fixed values, so moving code about does not change what a host sees.
    kPoint2NoBlank = 523,
    kPoint2NoY = 530,
    kPoint3NoBlank = 548,
    kPoint3NoY = 555,
    kPoint3NoZ = 562,
    kLine2NoPoint = 581,
    kLine2NoDirection = 588,
    kBadCircle2 = 612,
    kBadEllipse2 = 621,
    kBadCurve2 = 631,
    kLine3NoPoint = 646,
    kLine3NoDirection = 653,
    kBadCircle3 = 677,
    kBadEllipse3 = 686,
    kBadCurve3 = 696,
    kGuidNoBlank = 713,
    kGuidNoSecondWord = 720,
    kGuidNoThirdWord = 727,
    kGuidNoFourthWord = 734,
    kStrayParenthesis = 765,
    kNoCompleteValue = 778,
    kBadInteger = 995,
    kUnknownValueWord = 1036,
    kNoPrefix = 1172
};

HNxResult Fail(Failure line)
{
    return HNxError{"currency\\KQxObjectNameKey", 0xE02F0001, line};
}

int NestingChange(wchar_t c)
{
    // Each comparison counts as 0 or 1, so "(" gives 1, ")" gives -1 and any other character 0.
    return (c == L'(') - (c == L')');
}

/// The first "/" from `start` on, before which the parentheses of the whole text balance.
size_t FindTopLevelSlash(std::wstring_view text, size_t start)
{
    // Counting begins at the front even when the search starts further on, so that parentheses
    // opened earlier are known. In "ONK.0/Name.0:STR(a/b)" the slash at 5 is found, while the
    // other is passed over because one parenthesis is open there.
    ptrdiff_t open = 0;
    for (size_t i = 0; i < text.size(); open += NestingChange(text[i++]))
    {
        if (i >= start && open == 0 && text[i] == Syntax::kSegmentSeparator)
            return i;
    }
    return kNotFound;
}

/// Where the leading parent segment ends. There is none once siblings begin: the slashes after that are theirs.
size_t FindEndOfParent(std::wstring_view text)
{
    const size_t slash = FindTopLevelSlash(text, 0);
    // Only a separator outside parentheses rules out a parent; one inside a text value belongs to
    // that value.
    ptrdiff_t open = 0;
    for (size_t i = 0; slash != kNotFound && i < slash; open += NestingChange(text[i++]))
    {
        if (open <= 0 && text.substr(i).starts_with(Syntax::kSiblingSeparator))
            return kNotFound;
    }
    return slash;
}

/// Splits "[a b ...]" into one word for each failure. Words that a short bracket lacks stay empty.
HNxResult SplitBracket(std::wstring_view text, std::span<const Failure> failures, std::span<std::wstring_view> words)
{
    // A blank at 1 or later also proves that there is a character to drop below; an empty text
    // fails here.
    if (text.find(L' ', 1) == kNotFound)
        return Fail(failures.front());
    text.remove_prefix(1);
    for (size_t i = 0; i < words.size(); ++i)
    {
        // Words end at a blank and the last one at the bracket, so "[1 2.5 3]" gives 1, 2.5 and 3.
        // Two blanks in a row make an empty word: "[1  2 3]" returns the second failure.
        const size_t end = text.find(i + 1 < words.size() ? L' ' : L']');
        words[i] = text.substr(0, end);
        if (i > 0 && words[i].empty())
            return Fail(failures[i]);
        if (end == kNotFound)
            break;
        text.remove_prefix(end + 1);
    }
    return {};
}

/// Reads a point or a vector, of two coordinates or of three.
template <typename T>
HNxResult ReadBracket(std::wstring_view text, T& value)
{
    // The number of coordinates follows from the size, which works only while the geometry types
    // hold nothing but doubles.
    std::array<std::wstring_view, sizeof(T) / sizeof(double)> words;
    const auto number = [&](size_t i) { return HNx::ScanAnyDouble(words[i]).value; };
    HNxResult result;
    if constexpr (requires { value.z; })
    {
        result = SplitBracket(text, std::array{kPoint3NoBlank, kPoint3NoY, kPoint3NoZ}, words);
        // The value is assigned even when the split failed, so callers must check the result
        // before they use it.
        value = {number(0), number(1), number(2)};
    }
    else
    {
        result = SplitBracket(text, std::array{kPoint2NoBlank, kPoint2NoY}, words);
        value = {number(0), number(1)};
    }
    return result;
}

// The setter is a template argument so that each instance has the plain signature that the table
// of readers stores.
template <typename Point, void (Key::*Set)(const Point&)>
HNxResult ReadPoint(std::wstring_view text, Key& key)
{
    Point point;
    const HNxResult result = ReadBracket(text, point);
    if (result.IsSuccess())
        (key.*Set)(point);
    return result;
}

template <typename Point, typename Vector>
HNxResult ReadStraightLine(std::wstring_view text, Key& key, void (Key::*set)(const KrGeLine<Point, Vector>&),
                           Failure noPoint, Failure noDirection)
{
    const size_t pointEnd = text.find(L']');
    if (pointEnd == kNotFound)
        return Fail(noPoint);
    Point point;
    if (const HNxResult result = ReadBracket(text.substr(0, pointEnd + 1), point); !result.IsSuccess())
        return result;

    // This skips the bracket and the one character after it: in "[1 2] [0 1]" the bracket is at 4,
    // and dropping 6 characters leaves "[0 1]". The minimum covers a text that ends with the
    // point, since a view must not be cut by more than its size.
    text.remove_prefix(std::min(pointEnd + 2, text.size()));
    if (text.empty() || text.front() == L']')
        return Fail(noDirection);
    if (const size_t directionEnd = text.find(L']'); directionEnd != kNotFound)
        text = text.substr(0, directionEnd + 1);
    Vector direction;
    const HNxResult result = ReadBracket(text, direction);
    if (result.IsSuccess())
        (key.*set)({point, direction});
    return result;
}

HNxResult ReadLine2(std::wstring_view text, Key& key)
{
    return ReadStraightLine(text, key, &Key::SetLine2, kLine2NoPoint, kLine2NoDirection);
}

HNxResult ReadLine3(std::wstring_view text, Key& key)
{
    return ReadStraightLine(text, key, &Key::SetLine3, kLine3NoPoint, kLine3NoDirection);
}

/// Reads the numbers of a layout as scanf would: "f" is a real number, "d" an integer, a blank any amount of white
/// space, and every other character itself.
/// @return the numbers up to the first thing that does not fit.
std::vector<double> Scan(std::wstring_view text, std::string_view layout)
{
    std::vector<double> numbers;
    const auto take = [&](const auto& number) {
        if (number)
            numbers.push_back(number.value);
        return number.length;
    };
    for (const char item : layout)
    {
        size_t length = 0;
        // A blank may match nothing, which is why a length of 0 ends the scan only for other
        // items. If only white space is left, the search finds no position and the minimum takes
        // the whole rest.
        if (item == ' ')
            length = std::min(text.find_first_not_of(L" \t\n\v\f\r"), text.size());
        else if (item == 'f')
            length = take(HNx::ScanAnyDouble(text));
        else if (item == 'd')
            length = take(HNx::ScanInt32(text));
        else
            length = text.starts_with(item);
        if (length == 0 && item != ' ')
            break;
        text.remove_prefix(length);
    }
    return numbers;
}

HNxResult ReadCircle2(std::wstring_view text, Key& key)
{
    // Scan reports a mismatch only through the count. "[1 2] 5" gives three numbers, whereas "[1 2
    // 5" stops at the missing bracket with two.
    const std::vector<double> n = Scan(text, "[f f] f");
    if (n.size() != 3)
        return Fail(kBadCircle2);
    key.SetCircle2Data({n[0], n[1]}, n[2]);
    return {};
}

HNxResult ReadCircle3(std::wstring_view text, Key& key)
{
    const std::vector<double> n = Scan(text, "[f f f] f");
    if (n.size() != 4)
        return Fail(kBadCircle3);
    key.SetCircle3Data({n[0], n[1], n[2]}, n[3]);
    return {};
}

HNxResult ReadEllipse2(std::wstring_view text, Key& key)
{
    // "[0 0] 4 2 [1 0]" gives the centre (0, 0), the major radius 4, the minor radius 2 and the
    // major axis (1, 0).
    const std::vector<double> n = Scan(text, "[f f] f f [f f]");
    if (n.size() != 6)
        return Fail(kBadEllipse2);
    key.SetEllipse2Data({n[0], n[1]}, n[2], n[3], {n[4], n[5]});
    return {};
}

HNxResult ReadEllipse3(std::wstring_view text, Key& key)
{
    const std::vector<double> n = Scan(text, "[f f f] f f [f f f]");
    if (n.size() != 8)
        return Fail(kBadEllipse3);
    key.SetEllipse3Data({n[0], n[1], n[2]}, n[3], n[4], {n[5], n[6], n[7]});
    return {};
}

Key::ObjectType AsType(double number)
{
    // A double holds every 32-bit integer exactly, so the type number survives its way through
    // Scan. The enumeration is based on int32_t and can hold any such number, which lets the
    // caller check it after the cast.
    return static_cast<Key::ObjectType>(static_cast<int32_t>(number));
}

HNxResult ReadCurve2(std::wstring_view text, Key& key)
{
    const std::vector<double> n = Scan(text, "d [f f] [f f] [f f]");
    // The count is tested first because n[0] exists only if something was read.
    if (n.size() != 7 || !Syntax::IsCurve2(AsType(n[0])))
        return Fail(kBadCurve2);
    key.SetCurve2Data(AsType(n[0]), {n[1], n[2]}, {n[3], n[4]}, {n[5], n[6]});
    return {};
}

HNxResult ReadCurve3(std::wstring_view text, Key& key)
{
    const std::vector<double> n = Scan(text, "d [f f f] [f f f] [f f f]");
    if (n.size() != 10 || !Syntax::IsCurve3(AsType(n[0])))
        return Fail(kBadCurve3);
    key.SetCurve3Data(AsType(n[0]), {n[1], n[2], n[3]}, {n[4], n[5], n[6]}, {n[7], n[8], n[9]});
    return {};
}

HNxResult ReadString(std::wstring_view text, Key& key)
{
    // An empty text is a valid value. GetValue has matched the parentheses, so "a(b)c" arrives
    // whole.
    key.SetString(text);
    return {};
}

HNxResult ReadInteger(std::wstring_view text, Key& key)
{
    const auto number = HNx::ScanInt32(text, HNx::kBaseFromPrefix);
    if (!number)
        return Fail(kBadInteger);
    key.SetInteger(number.value);
    return {};
}

HNxResult ReadGuid(std::wstring_view text, Key& key)
{
    // The list of failures also sets how many words are read. In "[1 2  4]" the third word is
    // empty, which gives kGuidNoThirdWord.
    constexpr std::array kFailures{kGuidNoBlank, kGuidNoSecondWord, kGuidNoThirdWord, kGuidNoFourthWord};
    std::array<std::wstring_view, kFailures.size()> words;
    if (const HNxResult result = SplitBracket(text, kFailures, words); !result.IsSuccess())
        return result;

    Syntax::GuidWords numbers;
    std::ranges::transform(words, numbers.begin(), [](std::wstring_view word) { return HNx::ScanUInt32(word).value; });
    // The bytes are those of the words in memory, so their order within each word is the
    // machine's.
    key.SetGuid(HNxGUID::FromBytes(std::bit_cast<HNxGUID::StoredBytes>(numbers)));
    return {};
}

struct ValueReader
{
    std::wstring_view word;
    HNxResult (*read)(std::wstring_view inner, Key& key);
};

// GetValue compares the word together with its opening parenthesis, so each entry must end in one.
// The first match wins, which matters if one word is the end of another.
constexpr ValueReader kValueReaders[] = {
    {Syntax::kPoint2, ReadPoint<KrGePoint2d, &Key::SetPoint2>},
    {Syntax::kPoint3, ReadPoint<KrGePoint3d, &Key::SetPoint3>},
    {Syntax::kLine2, ReadLine2},
    {Syntax::kCircle2, ReadCircle2},
    {Syntax::kEllipse2, ReadEllipse2},
    {Syntax::kCurve2, ReadCurve2},
    {Syntax::kLine3, ReadLine3},
    {Syntax::kCircle3, ReadCircle3},
    {Syntax::kEllipse3, ReadEllipse3},
    {Syntax::kCurve3, ReadCurve3},
    {Syntax::kString, ReadString},
    {Syntax::kInteger, ReadInteger},
    {Syntax::kGuid, ReadGuid},
};

} // namespace

bool KQxObjectNameKey::IsOnk(std::wstring_view text)
{
    return text.find(Syntax::kPrefix) != kNotFound;
}

HNxResult KQxObjectNameKey::MakeObjectNameKey(std::wstring_view text, KQxObjectNameKey& key)
{
    // The key has to be fresh because reading adds to the parents and siblings that it already
    // has.
    return key.ReadLine(text, 0);
}

HNxResult KQxObjectNameKey::ReadLine(std::wstring_view text, int depth)
{
    const size_t prefix = text.find(Syntax::kPrefix);
    if (prefix == kNotFound)
        return Fail(kNoPrefix);
    // For "ONK.0/DocName.0:STR(a)/Name.2:INTEGER(7)" this leaves
    // "DocName.0:STR(a)/Name.2:INTEGER(7)" to parse.
    const size_t slash = FindTopLevelSlash(text, prefix);
    if (const HNxResult result = Parse(slash == kNotFound ? text : text.substr(slash + 1), depth); !result.IsSuccess())
        return result;

    // This waits until Parse has built the chain of parents. A nested key gets the revision of its
    // own line from its own ReadLine.
    const uint32_t revision = HNx::ScanUInt32(text.substr(prefix + Syntax::kPrefix.size())).value;
    for (KQxObjectNameKey* key = this; key; key = key->m_parent)
        key->SetRevisionRead(revision);
    return {};
}

HNxResult KQxObjectNameKey::Parse(std::wstring_view text, int depth)
{
    for (size_t end; (end = FindEndOfParent(text)) != kNotFound; text.remove_prefix(end + 1))
    {
        auto parent = std::make_unique<KQxObjectNameKey>();
        if (const HNxResult result = parent->Fill(text.substr(0, end), depth); !result.IsSuccess())
            return result;
        // Segments come outermost first, so each new parent goes between the key and the parents
        // found before. For segments A/B/C the key is C, its parent B and B's parent A.
        parent->SetParent(m_parent);
        SetParent(parent.release());
    }
    return Fill(text, depth);
}

HNxResult KQxObjectNameKey::Fill(std::wstring_view text, int depth)
{
    if (const size_t colon = text.find(L':'); colon != kNotFound)
    {
        // In "Name.2:INTEGER(7)" the key word is "Name" and its revision 2. Without a point the
        // whole part is the word and the revision stays as it was.
        const std::wstring_view keyPart = text.substr(0, colon);
        const size_t point = keyPart.find(L'.');
        if (point != kNotFound)
            m_keyRevision = HNx::ScanUInt32(keyPart.substr(point + 1)).value;
        m_key = keyPart.substr(0, point);
        text.remove_prefix(colon + 1);
    }
    // The first argument is a copy of the view, so GetValue can overwrite the same variable with
    // what follows the value.
    if (const HNxResult result = GetValue(text, text, depth); !result.IsSuccess())
        return result;

    // The text now begins behind the closing parenthesis, so a separator inside the value is not
    // seen. Each pass shortens the text, which ends the loop.
    for (size_t separator; (separator = text.find(Syntax::kSiblingSeparator)) != kNotFound;)
    {
        text.remove_prefix(separator + Syntax::kSiblingSeparator.size());
        auto sibling = std::make_unique<KQxObjectNameKey>();
        if (const HNxResult result = sibling->GetValue(text, text, depth); !result.IsSuccess())
            return result;
        m_siblings.push_back(std::move(sibling));
    }
    // Siblings are written last to first.
    std::ranges::reverse(m_siblings);
    return {};
}

HNxResult KQxObjectNameKey::GetValue(std::wstring_view text, std::wstring_view& remainder, int depth)
{
    const size_t opening = text.find_first_of(L"()");
    if (opening == kNotFound)
        return Fail(kNoCompleteValue);
    if (text[opening] == L')')
        return Fail(kStrayParenthesis);

    // The end comes to lie one past the matching parenthesis. In "INTEGER(7)" the opening one is
    // at 7 and the end becomes 10, so the inner text has 10 - 7 - 2 = 1 character, "7".
    size_t end = opening + 1;
    for (ptrdiff_t open = 1; open > 0; open += NestingChange(text[end++]))
    {
        if (end == text.size())
            return Fail(kNoCompleteValue);
    }
    const std::wstring_view wordPart = text.substr(0, opening + 1);
    const std::wstring_view inner = text.substr(opening + 1, end - opening - 2);
    remainder = text.substr(end);

    // Nested keys are kept out of the table because reading one needs the depth and a private
    // method.
    if (wordPart.ends_with(Syntax::kOnk))
        return ReadNestedKey(inner, depth + 1);
    for (const ValueReader& reader : kValueReaders)
    {
        if (wordPart.ends_with(reader.word))
            return reader.read(inner, *this);
    }
    return Fail(kUnknownValueWord);
}

HNxResult KQxObjectNameKey::ReadNestedKey(std::wstring_view text, int depth)
{
    // The outermost line has depth 0, and parents and siblings do not add to it, so 256 levels of
    // nesting are still read.
    if (depth > kMaxNesting)
        return Fail(kNoCompleteValue);
    auto nested = std::make_unique<KQxObjectNameKey>();
    if (const HNxResult result = nested->ReadLine(text, depth); !result.IsSuccess())
        return result;
    // SetOnk does not destroy the key that it replaces, so the old one must go first. It goes only
    // after the new one has been read, and a failure leaves it in place.
    delete m_onk;
    SetOnk(nested.release());
    return {};
}
