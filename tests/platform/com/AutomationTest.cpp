#include "platform/com/ClassRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/com/VariantConversion.h"
#include "platform/os/Settings.h"
#include "platform/util/ScopeGuards.h"

#include <gtest/gtest.h>

namespace
{

std::wstring AsText(ScopedVariant value)
{
    return Succeeded(VariantChangeType(&value, &value, VT_BSTR)) ? value.bstrVal : L"refused";
}

ScopedVariant Date(double days)
{
    ScopedVariant date = ScopedVariant::FromDouble(days);
    date.vt = VT_DATE;
    return date;
}

TEST(VariantChangeTypeTest, NumbersHaveFifteenDigitsAndNoTrailingZeros)
{
    const std::pair<double, const wchar_t*> cases[] = {{10, L"10"},
                                                       {0.1 + 0.2, L"0.3"},
                                                       {1e-5, L"1E-05"},
                                                       {-0.0, L"0"},
                                                       {0.0001, L"0.0001"},
                                                       {1.5e15, L"1.5E+15"},
                                                       {-2.0 / 3, L"-0.666666666666667"},
                                                       {1e15, L"1E+15"},
                                                       {-1.0 / 3e300, L"-3.33333333333333E-301"},
                                                       {1e14, L"100000000000000"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(AsText(ScopedVariant::FromDouble(number)), text);
}

TEST(VariantChangeTypeTest, FollowsTheUsersLocale)
{
    const ScopedValue german(HNx::Settings().userLocale, 0x0407);
    EXPECT_EQ(AsText(ScopedVariant::FromDouble(1234.5)), L"1234,5");
    EXPECT_EQ(AsText(ScopedVariant::FromCurrency({12'500})), L"1,25");
    EXPECT_EQ(AsText(Date(36'891.75)), L"31.12.2000");
    EXPECT_EQ(AsText(Date(1e300)), L"refused");
    EXPECT_EQ(AsText(ScopedVariant::FromBstr(L"1.5")), L"1.5");
}

TEST(ClassRegistryTest, AClassCanBeCreatedOnlyAsItWasRegisteredAndWhileItIs)
{
    HNxGUID classId;
    ComPtr<IUnknown> object;
    {
        const ComClassRegistration registration(L"Sample.Thing", HNxGUID::Random(), CLSCTX_INPROC_SERVER,
                                                [] { return MakeCom<ComObject<IUnknown>>(); });
        ASSERT_EQ(CLSIDFromProgID(L"Sample.Thing", classId), S_OK);
        EXPECT_EQ(CoCreateInstance(classId, CLSCTX_LOCAL_SERVER, object), REGDB_E_CLASSNOTREG);
        EXPECT_EQ(CoCreateInstance(classId, CLSCTX_INPROC_SERVER, object), S_OK);

        ComPtr<IDispatch> dispatch;
        EXPECT_EQ(CoCreateInstance(classId, CLSCTX_INPROC_SERVER, dispatch), E_NOINTERFACE);
    }
    EXPECT_EQ(CoCreateInstance(classId, CLSCTX_INPROC_SERVER, object), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(object);
    EXPECT_EQ(CLSIDFromProgID(L"Sample.Thing", classId), CO_E_CLASSSTRING);
}

} // namespace
