#include "kq/properties/KQxProperty.h"
#include "kq/properties/KQxPropertyDates.h"
#include "kq/properties/KQxPropertyEvaluator.h"
#include "kq/properties/KQxPropertySpecifics.h"
#include "kq/properties/KQxPropertyUtil.h"
#include "platform/os/LocaleFormat.h"
#include "platform/os/Process.h"
#include "platform/util/HNxPref_Reg.h"
#include "platform/util/Numbers.h"

namespace
{

constexpr HNxStringResource kNoValue = 0x602F02FD;
constexpr HNxStringResource kValueWithoutText = 0x602F02FE;

struct FixedDate
{
    std::optional<bool> isUsed;
    std::optional<std::wstring> text;
};

FixedDate& TheFixedDate()
{
    static FixedDate date;
    return date;
}

std::wstring ReadFixedDate()
{
    using namespace HNxPref_Reg;
    HKEY preferences;
    HKEY transcript;
    std::wstring text;
    if (OpenKey(HNxUtil::GetSystemKey(), HNxUtil::GetSystemPreferencesKeyString(), preferences) == kSuccess &&
        OpenKey(preferences, L"Transcript", transcript) == kSuccess)
        Read(transcript, L"MorvelinDateString", text);
    return text;
}

std::wstring DateText(FILETIME time)
{
    if (time.dwLowDateTime == 0 || time.dwHighDateTime == 0)
        return {};
    if (KQxProperty::UseMorvelinDateString() && !KQxProperty::GetMorvelinDateString().empty())
        return KQxProperty::GetMorvelinDateString();

    const SYSTEMTIME date = FileTimeToSystemTime(time);
    const bool isUtc = KQP::GetPreTuvoDatePropertyBehavior();
    return HNx::FormatShortDate(isUtc ? SystemTimeToTzSpecificLocalTime(date).value_or(date) : date);
}

std::wstring TextOf(const KQxPropVariant& holder)
{
    const PROPVARIANT& value = holder.Get();
    wchar_t number[KQxPropertyUtil::kNumberTextSize] = {};
    switch (holder.PropertyValueType())
    {
    case PT_String:
        return std::wstring(holder.Text());
    case PT_Integer:
        return HNxConvertor::AsString16(value.lVal);
    case PT_Boolean:
        return KQxPropertySpecifics::BooleanBoolToString(value.boolVal != VARIANT_FALSE);
    case PT_Double:
        KQxPropertyUtil::PropDouble2String(number, std::size(number), value.dblVal);
        return number;
    case PT_Date:
        return DateText(value.filetime);
    case PT_Currency:
        KQxPropertyUtil::CurrencyToString(value.cyVal, number, std::size(number));
        return number;
    case PT_Clsid:
        return value.puuid ? value.puuid->ToBracedString() : std::wstring();
    default:
        return {};
    }
}

CY AmountIn(std::wstring_view text, CY fallback)
{
    KQxPropertyUtil::StringToCurrency(std::wstring(text).c_str(), &fallback);
    return fallback;
}

GUID GuidIn(std::wstring_view text)
{
    return text.starts_with(L'{') ? GUID::Parse(text).value_or(GUID()) : GUID();
}

} // namespace

bool KQxProperty::Formula(std::wstring& text, EProptyFlag selector) const
{
    const KQxPropVariant& holder = Current(selector);
    if (!TextualGet())
        text = HNx::LoadHNxMessage(HoldsNull() ? kNoValue : kValueWithoutText);
    else if (holder.HasKind())
        text = TextOf(holder);
    else
        return false;
    return true;
}

std::wstring KQxProperty::Formula() const
{
    std::wstring text;
    Formula(text, Preferred());
    return text;
}

bool KQxProperty::GetValue(std::wstring& text, EProptyFlag selector) const
{
    if (!Formula(text, selector))
        return false;
    if (KQxPropertyEvaluatorFormula::NeedEvaluation(text, Selected(selector).PropertyValueType()))
        text = Evaluate(std::move(text));
    return true;
}

std::wstring KQxProperty::Value() const
{
    std::wstring text;
    GetValue(text, Preferred());
    return text;
}

const PROPVARIANT& KQxProperty::PropVariant(EProptyFlag selector) const
{
    const KQxPropVariant& holder = Current(selector);
    if (!KQxPropertyEvaluatorFormula::NeedEvaluation(holder.Text(), holder.PropertyValueType()))
        return holder.Get();

    const std::wstring result = Evaluate(std::wstring(holder.Text()));
    m_evaluated.Clear();
    if (!result.empty())
        m_evaluated = ScopedVariant::FromText(result);
    return m_evaluated.Get();
}

std::wstring KQxProperty::Evaluate(std::wstring text) const
{
    return KQxPropertyEvaluatorFormula(InternalName(), std::move(text), m_set).Value();
}

void KQxProperty::SetValue(std::wstring_view text, EProptyFlag selector)
{
    // The type of a custom property with an override is known only once the value is in.
    PrepareToWrite();
    if (TextualSet())
        ParseValue(text, selector);
    else
        SetPlaceholder(text, selector);
}

void KQxProperty::ParseValue(std::wstring_view text, EProptyFlag selector)
{
    const KQxPropVariant& holder = ForWriting(selector);
    switch (holder.PropertyValueType())
    {
    case PT_String:
        return RawDataStringSet(text, selector);
    case PT_Integer:
        return SetRawDataInt(HNx::ToInt32(text), selector);
    case PT_Double:
        return SetRawDataDouble(HNx::ToDouble(text), selector);
    case PT_Boolean:
        return SetRawDataBool(KQxPropertySpecifics::BooleanStringToBool(text), selector);
    case PT_Currency:
        return SetRawDataCurrency(AmountIn(text, holder.Get().cyVal), selector);
    case PT_Clsid:
        return PropVariant(ScopedVariant::FromGuid(GuidIn(text)), selector);
    default:
        return;
    }
}

void KQxProperty::SetPlaceholder(std::wstring_view text, EProptyFlag selector)
{
    ForWriting(selector).Init(PT_String);
    RawDataStringSet(HNx::LoadHNxMessage(text.empty() ? kNoValue : kValueWithoutText), selector);
}

bool KQxProperty::UseMorvelinDateString()
{
    std::optional<bool>& isUsed = TheFixedDate().isUsed;
    if (!isUsed)
        isUsed = HNxUtil::IsEnvVarDefined(L"MORVELIN_USECUSTOMDATE");
    return *isUsed;
}

std::wstring KQxProperty::GetMorvelinDateString()
{
    std::optional<std::wstring>& text = TheFixedDate().text;
    if (!text)
        text = ReadFixedDate();
    return *text;
}

void KQxProperty::ResetMorvelinDateString()
{
    TheFixedDate() = {};
}
