#include "tests/windows/TopDownBitmap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <windows.h>

namespace tombreli {
namespace {

// The faces a Japanese program asks for, drawn at the window's 12 px. Under
// wine they are the IPA fonts, through the substitutes wine-run.sh gives the
// prefix; IPA Gothic itself draws no underscore at most sizes near 12 px, so
// a name such as "a_b" would read "a b" in the window.
struct Face
{
    const wchar_t* name;
    const char* testName;
};

void PrintTo(const Face& face, std::ostream* out)
{
    *out << face.testName;
}

class JapaneseFaces : public testing::TestWithParam<Face>
{};

TEST_P(JapaneseFaces, DrawUnderscoresAt12Pixels)
{
    constexpr int Width = 64;
    constexpr int Height = 32;
    const HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    const HBITMAP bitmap = topDownBitmap(dc, Width, Height, bits);
    ASSERT_NE(bitmap, nullptr);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const RECT all{0, 0, Width, Height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HFONT font =
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, GetParam().name);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    TextOutW(dc, 2, 2, L"___", 3);
    GdiFlush();

    int inked = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < Width * Height; ++i) {
        inked += (pixels[i] & 0xFF) < 0x80 ? 1 : 0;
    }
    EXPECT_GE(inked, 12) << "three underscores left " << inked << " dark pixels";

    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, JapaneseFaces,
    testing::Values(Face{L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", "MS_PGothic_FullWidth"},
                    Face{L"MS PGothic", "MS_PGothic"}, Face{L"MS UI Gothic", "MS_UI_Gothic"},
                    Face{L"MS Shell Dlg", "MS_Shell_Dlg"}, Face{L"MS Shell Dlg 2", "MS_Shell_Dlg_2"}),
    [](const testing::TestParamInfo<Face>& face) { return std::string(face.param.testName); });

} // namespace
} // namespace tombreli
