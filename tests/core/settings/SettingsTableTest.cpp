// The table of stored settings against the settings record and notes.cfg:
// a fresh record holds every row's default, and each row carries a value of
// its own through a save and a load without touching any other row.

#include "settings/Config.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

const QString Resources = QStringLiteral("/opt/pinvale/");

std::string nameOf(const StoredSetting &row)
{
    return '[' + row.section.toStdString() + "] " + row.key.toStdString();
}

std::string describe(const SettingValue &value)
{
    return std::visit(
        [](const auto &v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                return '"' + v.toStdString() + '"';
            else if constexpr (std::is_same_v<T, std::optional<int>>)
                return v ? std::to_string(*v) : std::string("not set");
            else
                return std::to_string(v);
        },
        value);
}

// A value of the row's type other than its default, and one the row keeps:
// a number above its minimum, within a byte for a byte; a place on a screen
// left of the primary one.
SettingValue otherValue(const StoredSetting &row, const SettingValue &defaultValue)
{
    return std::visit(
        [&row](const auto &v) -> SettingValue {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return !v;
            else if constexpr (std::is_same_v<T, int>)
                return row.type == StoredType::Byte ? (v + 1) & 0xFF : v + 1;
            else if constexpr (std::is_same_v<T, float>)
                return v + 0.5f;
            else if constexpr (std::is_same_v<T, QString>)
                return v + QStringLiteral(" ä✓");
            else
                return std::optional<int>(v ? *v + 1 : -25);
        },
        defaultValue);
}

class SettingsTableTest : public ::testing::Test
{
protected:
    TempFolder data;
};

TEST_F(SettingsTableTest, AFreshRecordHoldsEveryRowsDefault)
{
    const Settings fresh(Resources, data.path());
    for (const StoredSetting &row : storedSettings()) {
        const SettingValue expected = row.defaultFor(Resources);
        EXPECT_TRUE(row.get(fresh) == expected)
            << nameOf(row) << " holds " << describe(row.get(fresh)) << ", not " << describe(expected);
    }
}

// One row at a time away from its default: after a save and a load into a
// fresh record that row has its value back and every other row its default,
// so no two rows share a key or a field and none is left out of either walk.
TEST_F(SettingsTableTest, EachRowCarriesItsOwnValueThroughTheFile)
{
    const std::vector<StoredSetting> &table = storedSettings();
    for (size_t changed = 0; changed < table.size(); ++changed) {
        SCOPED_TRACE(nameOf(table[changed]));
        Settings saved(Resources, data.path());
        const SettingValue value = otherValue(table[changed], table[changed].get(saved));
        table[changed].set(saved, value);
        QFile::remove(saved.configPath);
        ASSERT_EQ(saveConfig(saved, saved.configPath, {}), QString());

        Settings loaded(Resources, data.path());
        loadConfig(loaded, loaded.configPath, {});
        for (size_t row = 0; row < table.size(); ++row) {
            const SettingValue expected = row == changed ? value : table[row].defaultFor(Resources);
            EXPECT_TRUE(table[row].get(loaded) == expected) << nameOf(table[row]) << " reads "
                                                            << describe(table[row].get(loaded)) << ", not "
                                                            << describe(expected);
        }
    }
}

} // namespace
