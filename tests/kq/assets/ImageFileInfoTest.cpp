#include "kq/assets/ImageFileInfo.h"

#include "platform/os/Paths.h"
#include "tests/support/Images.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace
{

constexpr uint32_t kUntouched = 7;

/// Answer, size, width and height.
std::tuple<bool, int32_t, uint32_t, uint32_t> InfoOf(const std::wstring& path)
{
    int32_t size = kUntouched;
    uint32_t width = kUntouched;
    uint32_t height = kUntouched;
    const bool found = ReadImageFileInfo(path, size, width, height);
    return {found, size, width, height};
}

std::string Segment(uint8_t marker, std::string content)
{
    return BigEndian(0xFF00 | marker, 2) + BigEndian(content.size() + 2, 2) + content;
}

std::string Frame(uint8_t marker, uint32_t width, uint32_t height)
{
    return Segment(marker, "\x08" + BigEndian(height, 2) + BigEndian(width, 2) + "\x01\x01\x11" + '\0');
}

class ImageFileInfoTest : public testing::Test
{
protected:
    TempFolder m_folder;
    const std::string m_padding = std::string(30, 'x');
    const std::string m_jpeg = "\xFF\xD8";
    const std::string m_jfif = m_jpeg + Segment(0xE0, "JFIF" + std::string(10, '\0'));
};

TEST_F(ImageFileInfoTest, EachFormatGivesItsDimensions)
{
    const std::string thumbnail = m_jpeg + Frame(0xC0, 16, 12);
    const std::pair<const char*, std::string> images[] = {
        {"PNG", PngHeader(640, 480)},
        {"GIF", "GIF89a\x80\x02\xE0\x01" + m_padding},
        {"baseline", m_jfif + Segment(0xDB, std::string(60'000, '\xFF')) + Frame(0xC0, 640, 480)},
        {"progressive", m_jfif + Segment(0xC4, m_padding) + Frame(0xC8, 1, 1) + Frame(0xC2, 640, 480)},
        {"with a thumbnail", m_jpeg + Segment(0xE1, "Exif" + thumbnail) + Frame(0xCB, 640, 480)},
        {"no application segment", m_jpeg + Segment(0xDB, m_padding) + Frame(0xC1, 640, 480)},
        {"frame first", m_jpeg + Frame(0xC0, 640, 480) + m_padding},
    };
    for (const auto& [name, image] : images)
        EXPECT_EQ(InfoOf(m_folder.Write(L"Maß", image)), std::tuple(true, image.size(), 640, 480)) << name;
    EXPECT_EQ(InfoOf(m_folder.Write(L"Wide", PngHeader(0x7F80'9001, 70'000))),
              std::tuple(true, 24, 0x7F80'9001, 70'000));
}

TEST_F(ImageFileInfoTest, AFileWithoutAHeaderGivesOnlyItsSize)
{
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"23 bytes", PngHeader(640, 480).substr(0, 23)},
        {"another first chunk", PngHeader(640, 480).replace(12, 4, "IDAT")},
        {"text", "Grain" + m_padding},
        {"no start of image", "\xFF\xD9" + Frame(0xC0, 640, 480) + m_padding},
        {"no marker", m_jfif + "x" + Frame(0xC0, 640, 480)},
        {"no frame", m_jfif + Segment(0xDB, m_padding)},
        {"cut in the frame", m_jfif + Frame(0xC0, 640, 480).substr(0, 11)},
        {"segment of no length", m_jfif + "\xFF\xDB" + std::string(20, '\0')},
    };
    for (const auto& [name, file] : files)
        EXPECT_EQ(InfoOf(m_folder.Write(L"File", file)), std::tuple(false, file.size(), kUntouched, kUntouched))
            << name;
}

TEST_F(ImageFileInfoTest, OnlyRegularFilesAreRead)
{
    ASSERT_EQ(mkfifo(HNx::NativePath(m_folder.Path(L"Pipe")).c_str(), 0600), 0);
    for (const std::wstring& path : {m_folder.Path(L"Pipe"), m_folder.Path(), m_folder.Path(L"None"), std::wstring()})
        EXPECT_EQ(InfoOf(path), std::tuple(false, kUntouched, kUntouched, kUntouched));
}

TEST_F(ImageFileInfoTest, TheSizeOfAHugeFileDoesNotWrap)
{
    const std::wstring path = m_folder.Write(L"Huge", m_jfif + Frame(0xC0, 640, 480));
    std::filesystem::resize_file(HNx::NativePath(path), (uint64_t(1) << 32) + 5);
    EXPECT_EQ(InfoOf(path), std::tuple(true, INT32_MAX, 640, 480));
}

} // namespace
