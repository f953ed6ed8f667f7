/*
 * Checks the HotKey shortcut codec against a fixed keyboard map. Each packing case ties one stored
 * integer to a Qt key combination and to the X keycode and modifier mask needed to grab it, and
 * the test converts in both directions between all three. Separate tests cover inputs that must
 * give 0, Qt::Key_unknown or no XKey, and the text shown for a stored value.
 */
#include "shortcuts/HotKey.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A keyboard of a US layout, as an X server maps it: two symbols per key.
KeyboardMap usKeyboard()
{
    const uint8_t first = 8;
    // One pair of slots for each keycode from 8 through 255, 496 entries in all. A slot stays 0
    // where a key has no symbol; keycode 10 fills slots 4 and 5.
    std::vector<uint32_t> keysyms(2 * (255 - first + 1), 0);
    const auto put = [&](uint8_t keycode, uint32_t plain, uint32_t shifted) {
        keysyms[2 * (keycode - first)] = plain;
        keysyms[2 * (keycode - first) + 1] = shifted;
    };
    put(10, '1', '!');
    put(24, 'q', 'Q');
    put(55, 'v', 'V');
    put(61, '/', '?');
    put(65, ' ', ' ');
    put(76, 0xffc7, 0xffc7); // F10
    put(95, 0xffc8, 0xffc8); // F11
    put(110, 0xff50, 0xff50); // Home
    put(119, 0xffff, 0xffff); // Delete
    return KeyboardMap(first, 2, keysyms);
}

// One shortcut seen three ways. xKey is a keycode and then an X modifier mask; the cases use Shift
// 1, Control 4, Mod1 8 and Mod4 64.
struct PackingCase
{
    const char *name;
    int packed;
    QKeyCombination combination;
    XKey xKey;
};

std::ostream &operator<<(std::ostream &out, const PackingCase &c)
{
    return out << c.name;
}

class HotKeyPackingTest : public ::testing::TestWithParam<PackingCase>
{
};

TEST_P(HotKeyPackingTest, StoredValueKeyFieldAndXKeyAgree)
{
    const PackingCase &c = GetParam();
    const KeyboardMap keyboard = usKeyboard();
    EXPECT_EQ(HotKey::toKeyCombination(c.packed), c.combination);
    EXPECT_EQ(HotKey::fromKeyCombination(c.combination), c.packed);
    const std::optional<XKey> xKey = HotKey::toXKey(c.packed, keyboard);
    ASSERT_TRUE(xKey.has_value());
    EXPECT_EQ(*xKey, c.xKey);
    // A press of that key, with Caps Lock (2) and Num Lock (16) on, is the same shortcut.
    EXPECT_EQ(HotKey::fromXKey(c.xKey.keycode, c.xKey.modifiers | 2 | 16, keyboard), c.packed);
}

// A stored value keeps a key code from bit 16 up and modifier bits below it (Alt 1, Ctrl 2, Shift
// 4, Meta 8). For example, 7929858 is 0x79 << 16 plus 2 for Ctrl, which is Ctrl+F10 in the first
// case.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotKeyPackingTest,
    ::testing::Values(
        // The five shortcuts notes.cfg holds by default.
        PackingCase{"NewNoteCtrlF10", 7929858, Qt::ControlModifier | Qt::Key_F10, {76, 4}},
        PackingCase{"EditorShiftF11", 7995396, Qt::ShiftModifier | Qt::Key_F11, {95, 1}},
        PackingCase{"OptionsCtrlF11", 7995394, Qt::ControlModifier | Qt::Key_F11, {95, 4}},
        PackingCase{"QuickNoteF10", 7929856, QKeyCombination(Qt::Key_F10), {76, 0}},
        PackingCase{"ClipboardCtrlShiftV", 5636102, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_V, {55, 5}},
        PackingCase{"AltDigit", (0x31 << 16) | 1, Qt::AltModifier | Qt::Key_1, {10, 8}},
        PackingCase{"SuperQ", (0x51 << 16) | 8, Qt::MetaModifier | Qt::Key_Q, {24, 64}},
        PackingCase{"CtrlAltDelete", (0x2E << 16) | 3, Qt::ControlModifier | Qt::AltModifier | Qt::Key_Delete, {119, 12}},
        PackingCase{"CtrlSlash", (0xBF << 16) | 2, Qt::ControlModifier | Qt::Key_Slash, {61, 4}},
        PackingCase{"CtrlSpace", (0x20 << 16) | 2, Qt::ControlModifier | Qt::Key_Space, {65, 4}},
        PackingCase{"ShiftHome", (0x24 << 16) | 4, Qt::ShiftModifier | Qt::Key_Home, {110, 1}}),
    [](const ::testing::TestParamInfo<PackingCase> &info) { return std::string(info.param.name); });

// Some combinations have no stored form and encode to 0. Stored values with an unknown key or
// modifier bit decode to Qt::Key_unknown, and a key the map lacks has no XKey.
TEST(HotKeyTest, KeysThatCannotBeStoredOrGrabbedAreRefused)
{
    const KeyboardMap keyboard = usKeyboard();
    EXPECT_EQ(HotKey::fromKeyCombination(Qt::ShiftModifier | Qt::Key_Exclam), 0); // only reached with Shift
    EXPECT_EQ(HotKey::fromKeyCombination(Qt::KeypadModifier | Qt::Key_5), 0);
    EXPECT_EQ(HotKey::fromKeyCombination(QKeyCombination(Qt::Key_VolumeUp)), 0);
    EXPECT_EQ(HotKey::toKeyCombination(0).key(), Qt::Key_unknown);
    EXPECT_EQ(HotKey::toKeyCombination((0xFF << 16) | 2).key(), Qt::Key_unknown); // no such virtual key
    EXPECT_EQ(HotKey::toKeyCombination((0x41 << 16) | 0x40).key(), Qt::Key_unknown); // unknown modifier bit
    EXPECT_FALSE(HotKey::toXKey(0, keyboard).has_value());
    // A key this keyboard has not got: F24.
    EXPECT_FALSE(HotKey::toXKey((0x87 << 16) | 2, keyboard).has_value());
    // Keycode 200 holds only zero symbols in this map, so no shortcut comes back.
    EXPECT_EQ(HotKey::fromXKey(200, 4, keyboard), 0);
    // Shift+Backtab is not refused: it is stored as Shift with the Tab code 0x09.
    EXPECT_EQ(HotKey::fromKeyCombination(Qt::ShiftModifier | Qt::Key_Backtab), (0x09 << 16) | 4);
}

TEST(HotKeyTest, TextNamesTheKeysAsTheKeyFieldShowsThem)
{
    EXPECT_EQ(HotKey::text(5636102), QStringLiteral("Ctrl+Shift+V"));
    EXPECT_EQ(HotKey::text(7929856), QStringLiteral("F10"));
    EXPECT_EQ(HotKey::text(0), QString());
}

} // namespace
