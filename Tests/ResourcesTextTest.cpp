/*
 * Checks how text files are turned into UTF-8 and how they are found by name. The decoder cases
 * pair raw bytes with the expected UTF-8, covering byte order marks, surrogates and broken input.
 * The fixture gives each test its own runtime and temporary root, where a name stands for a .txt
 * file in the Text folder. The last test sets no root and expects a logins file that is already
 * there.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Resources/TextDecoder.h"
#include "Engine/Resources/TextResources.h"
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Engine::TextDecoder;
using Engine::TextResources;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string utf8;
};
// Cases print by name in test names and failures, not as raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class ResourcesDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ResourcesDecodeTest, ByteOrderMarkNamesTheEncoding) {
    const std::string& b = GetParam().bytes;
    // The size goes along with the pointer because UTF-16 text contains zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ(TextDecoder::ToUtf8({reinterpret_cast<const uint8_t*>(b.data()), b.size()}), GetParam().utf8);
}

using namespace std::string_literals;
// The s suffix keeps embedded zero bytes, which would otherwise end the string early. Literals are
// split after an escape such as \xBF where the next letter would be read as another hex digit.
// Input that cannot be decoded becomes the replacement character, bytes EF BF BD, instead of an
// error: the overlong pair gives two of them, one for each byte. A mark with nothing after it
// decodes to empty text, as does empty input.
INSTANTIATE_TEST_SUITE_P(Bytes, ResourcesDecodeTest,
                         ::testing::Values(DecodeCase{"plain_utf8", "ann\r\nbob\n", "ann\r\nbob\n"},
                                           DecodeCase{"utf8_without_mark", "Jos\xC3\xA9", "Jos\xC3\xA9"},
                                           DecodeCase{"utf8_mark_dropped",
                                                      "\xEF\xBB\xBF"
                                                      "ann\nbob",
                                                      "ann\nbob"},
                                           DecodeCase{"utf16_le",
                                                      "\xFF\xFE"
                                                      "a\0\xE9\0\n\0"s,
                                                      "a\xC3\xA9\n"},
                                           DecodeCase{"utf16_be",
                                                      "\xFE\xFF"
                                                      "\0a\x04\x10\0\n"s,
                                                      "a\xD0\x90\n"},
                                           DecodeCase{"utf16_le_surrogate_pair", "\xFF\xFE\x3D\xD8\x00\xDE"s,
                                                      "\xF0\x9F\x98\x80"},
                                           DecodeCase{"utf16_lone_surrogate",
                                                      "\xFF\xFE\x3D\xD8"
                                                      "a\0"s,
                                                      "\xEF\xBF\xBD"
                                                      "a"},
                                           DecodeCase{"utf16_odd_byte",
                                                      "\xFF\xFE"
                                                      "a\0b"s,
                                                      "a\xEF\xBF\xBD"},
                                           DecodeCase{"broken_utf8",
                                                      "a\xFF"
                                                      "b\xC3",
                                                      "a\xEF\xBF\xBD"
                                                      "b\xEF\xBF\xBD"},
                                           DecodeCase{"overlong_utf8", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                                           DecodeCase{"mark_only", "\xFF\xFE", ""}, DecodeCase{"empty", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class ResourcesTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt.MakeCurrent();
        // Capturing the log lets the tests count what the loader reports.
        rt.log.Capture(true);
        std::string pattern = (fs::temp_directory_path() / "skysalvo-assets-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer, and it creates a
        // new folder with a unique name for each test.
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "Text");
        TextResources::Current().SetRoot(root);
    }
    void TearDown() override { fs::remove_all(root); }
    Engine::Runtime rt;
    fs::path root;
};

TEST_F(ResourcesTextTest, LoadsBytesByNameFromTheTextFolder) {
    const std::string bytes = "\xFF\xFE"
                              "a\0\n\0"s;
    // Binary mode writes the bytes unchanged, and the temporary stream is closed before the load
    // on the next line.
    std::ofstream(root / "Text" / "logins.txt", std::ios::binary) << bytes;
    auto loaded = TextResources::Current().LoadBytes("logins");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(std::string(loaded->begin(), loaded->end()), bytes);
    // LoadBytes gives the file as stored, mark included, while LoadText drops the mark and decodes
    // the rest.
    EXPECT_EQ(TextResources::Current().LoadText("logins"), "a\n");
    EXPECT_FALSE(TextResources::Current().LoadBytes("missing"));
    // A missing file is an ordinary empty result and logs nothing, unlike the rejected names in
    // the next test.
    EXPECT_TRUE(rt.log.Captured().empty());
}

TEST_F(ResourcesTextTest, NamesCannotReachOutsideTheTextFolder) {
    // The file sits one level above Text, so "../secret" would reach it if names were simply
    // joined to the folder.
    std::ofstream(root / "secret.txt") << "no";
    for (const char* name : {"../secret", "..", "", "a/b", "..\\secret"}) {
        EXPECT_FALSE(TextResources::Current().LoadBytes(name)) << name;
    }
    // Each of the five rejected names logs exactly one entry, so a caller's mistake can be told
    // from a missing file.
    EXPECT_EQ(rt.log.Captured().size(), 5u);
}

TEST(ResourcesAssets, ShippedLoginsHaveNames) {
    Engine::Runtime rt;
    rt.MakeCurrent();
    auto text = TextResources::Current().LoadText("logins");
    ASSERT_TRUE(text);
    // Text made only of line breaks would load but hold no names; the search then finds nothing,
    // as it would in an empty file.
    EXPECT_NE(text->find_first_not_of("\r\n"), std::string::npos);
}

} // namespace
